#pragma once

#include "engine/core/Component.h"
#include "game/core/Hook.h"
#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "game/core/ActionTime.h"

#include <memory>
#include <string>
#include <string_view>

namespace Game {

// The trusted clock of the game's timed features (quest refresh, seasons, limited offers): the match
// service's time, asked for once per run and extrapolated on the real-time counter; until the service
// has answered, the device's UTC time. Also the named timestamps of the game storage and the duration
// texts of the menus and the HUD.
class DateTimeManager final : public Engine::Component {
public:
    // Asks the match service for its time: the answer's text, or an error (filled by the match client).
    static inline constinit Hook<void(std::function<void(const std::string&)>, std::function<void()>)> RequestServerTime;

    // The container of general-purpose actions.
    static constexpr std::string_view TimeActionsContainer = "TimeActions";
    // Seconds of real time between two requests that brought no time.
    static constexpr double RetryDelaySeconds = 10.0;

    static Engine::DateTime CurrentTime();
    static bool ServerResponded();
    // The counter the clock extrapolates on: the engine's real time since start-up (0 with no world).
    static double RealtimeSinceStartup();

    static bool HasAction(std::string_view name, std::string_view dataContainerKey);
    // A record of now replaces the stored one and is saved.
    static std::shared_ptr<ActionTime> CreateAction(std::string_view name, std::string_view dataContainerKey);
    // The stored record, or a new one of now when there is none.
    static std::shared_ptr<ActionTime> GetAction(std::string_view name, std::string_view dataContainerKey);
    static void DeleteAction(std::string_view name, std::string_view dataContainerKey);
    // Clears the whole container of general-purpose actions.
    static void ResetData();

    // "mm:ss" under an hour, "hh:mm:ss" under two days (24 to 47 hours on the second day), else the
    // localized "DAYS" text with the day count.
    static std::string GetTimeString(int seconds);
    // The same with milliseconds: "mm:ss.fff", "hh:mm:ss.fff".
    static std::string GetTimeString(float seconds);
    // "s.fff", whole seconds without leading zeros.
    static std::string GetTimeStringShort(float seconds);

    // Forgets the server's time, as at the start of a run (tests).
    static void ResetServerTime();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RequestTime();
    Engine::Routine RetryLater();
    // Takes the server's answer; false when it is no date-time.
    static bool AcceptServerTime(const std::string& answer);

    bool _requesting = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Game
