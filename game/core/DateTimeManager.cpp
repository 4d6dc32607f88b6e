/*
 * Runs the shared game clock, the stored action records and the duration texts. Start sends a
 * request for the server's time; a readable answer fills the static ServerClock, from which
 * CurrentTime counts on, and an error or unreadable answer leads to another request after a delay.
 * The clock is shared by all callers and outlives the component that asked. Action records are
 * read and written through storage properties, found by name and container.
 */
#include "game/core/DateTimeManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "game/core/storage/Storage.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace Game {

namespace {

struct ServerClock {
    bool responded = false;
    Engine::DateTime serverTime;   // UTC, as the server answered
    double receivedRealtime = 0.0; // real time since start-up when it answered
};

ServerClock& Clock() {
    static ServerClock clock;
    return clock;
}

using ActionProperty = Tamsol::Storage::StorageProperty<std::shared_ptr<ActionTime>>;

// The default is null, so a missing record can be told from a stored one; HasAction and GetAction
// rely on that.
std::shared_ptr<ActionProperty> ActionOf(std::string_view name, std::string_view container) {
    return Tamsol::Storage::Storage::GetProperty<std::shared_ptr<ActionTime>>(name, nullptr, container);
}

std::string DaysText(int days) {
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    // Without a localization service the bare key is shown, without the day count.
    if (localization == nullptr) return "DAYS";
    return localization->GetStringFormat("DAYS", std::vector<std::string>{std::to_string(days)});
}

} // namespace

double DateTimeManager::RealtimeSinceStartup() {
    return Engine::World::HasCurrent() ? Engine::Time::realtimeSinceStartupAsDouble() : 0.0;
}

Engine::DateTime DateTimeManager::CurrentTime() {
    const ServerClock& clock = Clock();
    if (!clock.responded) return Engine::WallClock::UtcNow();
    // Only the real-time counter moves the clock on, so changing the device's time after the
    // answer has no effect. An answer of 12:00:00 received at counter 8 reads 12:00:30 at counter
    // 38.
    const double elapsed = RealtimeSinceStartup() - clock.receivedRealtime;
    return clock.serverTime + std::chrono::round<Engine::Ticks>(std::chrono::duration<double>(elapsed));
}

bool DateTimeManager::ServerResponded() {
    return Clock().responded;
}

void DateTimeManager::ResetServerTime() {
    Clock() = {};
}

bool DateTimeManager::AcceptServerTime(const std::string& answer) {
    Engine::DateTime parsed;
    // Parsed into a local first, so an unreadable answer leaves the shared clock untouched.
    if (!Engine::TryParseDateTime(answer, parsed)) return false;
    ServerClock& clock = Clock();
    clock.serverTime = parsed.ToUniversalTime();
    clock.receivedRealtime = RealtimeSinceStartup();
    clock.responded = true;
    return true;
}

void DateTimeManager::Start() {
    RequestTime();
}

// The callbacks of a pending request may outlive this component. They hold the flag weakly: it
// reads false once the component is destroyed, and the lock fails once its memory is gone.
void DateTimeManager::OnDestroy() {
    *_alive = false;
}

void DateTimeManager::RequestTime() {
    // At most one request per component is under way, and none is sent once the time is known.
    if (ServerResponded() || _requesting) return;
    _requesting = true;
    std::weak_ptr<bool> alive = _alive;
    auto finished = [this, alive](bool retry) {
        const auto living = alive.lock();
        if (!living || !*living) return;
        // Cleared before the retry is started, otherwise RequestTime would return at its guard
        // when the delay is over.
        _requesting = false;
        if (retry) StartRoutine("RetryTime", RetryLater());
    };
    RequestServerTime(
        [finished](const std::string& answer) {
            // Another request may have set the shared clock in the meantime; the first accepted
            // answer stays. This part touches only static state, so it works even when the
            // component is gone.
            if (ServerResponded()) return finished(false);
            if (AcceptServerTime(answer)) return finished(false);
            // An unexpected answer can be a whole page of text, so the log gets its first 64
            // characters at most.
            const std::string shown = answer.size() > 64 ? answer.substr(0, 64) + "..." : answer;
            Engine::Debug::LogWarning("[time] The match service's time '" + shown +
                                      "' is no date-time; asking again in 10 s");
            finished(true);
        },
        [finished] { finished(true); });
}

Engine::Routine DateTimeManager::RetryLater() {
    // Real time, so a paused game still gets the server's time.
    co_yield Engine::Wait::SecondsRealtime(RetryDelaySeconds);
    RequestTime();
}

bool DateTimeManager::HasAction(std::string_view name, std::string_view dataContainerKey) {
    return ActionOf(name, dataContainerKey)->Value() != nullptr;
}

std::shared_ptr<ActionTime> DateTimeManager::CreateAction(std::string_view name,
                                                          std::string_view dataContainerKey) {
    auto property = ActionOf(name, dataContainerKey);
    // The new record takes the current time in its default constructor, replacing whatever was
    // stored under the name.
    property->SetValue(std::make_shared<ActionTime>());
    property->Save();
    return property->Value();
}

std::shared_ptr<ActionTime> DateTimeManager::GetAction(std::string_view name,
                                                       std::string_view dataContainerKey) {
    auto property = ActionOf(name, dataContainerKey);
    // Reading an absent action therefore also writes to the storage; HasAction asks without
    // creating one.
    if (property->Value()) return property->Value();
    return CreateAction(name, dataContainerKey);
}

void DateTimeManager::DeleteAction(std::string_view name, std::string_view dataContainerKey) {
    Tamsol::Storage::Storage::DeleteProperty(name, dataContainerKey);
}

void DateTimeManager::ResetData() {
    Tamsol::Storage::Storage::Clear(TimeActionsContainer);
}

std::string DateTimeManager::GetTimeString(int seconds) {
    // 172799 s is 47:59:59, the last time shown with hours; 172800 s gives 2 days. Whole days are
    // counted, the remainder is dropped.
    if (seconds > 172799) return DaysText(seconds / 86400);
    const int hours = seconds / 3600;
    // 3725 s gives 1 hour, 62 - 60 = 2 minutes and 5 seconds: "01:02:05".
    const int minutes = seconds / 60 - hours * 60;
    const int rest = seconds % 60;
    if (hours == 0) return Engine::Format("{0:D2}:{1:D2}", minutes, rest);
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, rest);
}

std::string DateTimeManager::GetTimeString(float seconds) {
    const int whole = static_cast<int>(seconds);
    // The fraction is cut, not rounded, so it cannot reach 1000 and need a carry into the seconds.
    // 65.25 s gives "01:05.250".
    const int milliseconds = static_cast<int>((seconds - static_cast<float>(whole)) * 1000.0f);
    if (whole > 172799) return DaysText(whole / 86400);
    const int hours = whole / 3600;
    const int minutes = whole / 60 - hours * 60;
    const int rest = whole % 60;
    if (hours == 0) return Engine::Format("{0:D2}:{1:D2}.{2:D3}", minutes, rest, milliseconds);
    return Engine::Format("{0:D2}:{1:D2}:{2:D2}.{3:D3}", hours, minutes, rest, milliseconds);
}

std::string DateTimeManager::GetTimeStringShort(float seconds) {
    const int whole = static_cast<int>(seconds);
    const int milliseconds = static_cast<int>((seconds - static_cast<float>(whole)) * 1000.0f);
    return Engine::Format("{0}.{1:D3}", whole, milliseconds);
}

ENGINE_REFLECT_BASES(DateTimeManager, "Game.DateTimeManager", BASES(Engine::Component));

} // namespace Game
