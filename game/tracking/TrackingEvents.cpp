/*
 * Listens to the game's static events and turns them into analytics events with flat, lower-case
 * property names. Awake starts the SDK through KTAnalytics, Start hooks the handlers and OnDestroy
 * unhooks them. A handler clears the shared `_parameters`, fills it through the Add helpers and
 * ends in Send. Because that one map is reused, a handler has to reach its Send before another one
 * begins. The race-end handlers first collect their sources and put neutral values in place of a
 * missing one, so the event still goes out.
 */
#include "game/tracking/TrackingEvents.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "game/flow/GameManager.h"
#include "game/core/GameMode.h"
#include "game/flow/PlaybackSystem.h"
#include "game/racing/RaceTimeManager.h"
#include "game/menus/UIManager.h"
#include "game/debug/FPSCounter.h"
#include "game/online/MatchSystem.h"
#include "game/progression/BattlePass.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/tracking/KTAnalytics.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iterator>

namespace Tracking {

ENGINE_REFLECT_BASES(TrackingEvents, "Tracking.TrackingEvents", BASES(Engine::Component), FIELD(iOSAppId),
                     FIELD(androidAppId), FIELD(debugAppId));

using Tamsol::KTA::KTAnalytics;

namespace {

// The screens by number; a number without a name is sent as digits.
constexpr std::string_view InterfaceNames[] = {
    "MainMenu", "Lobby",   "Shop",           "Cars",     "Club",       "League",        "Settings",
    "Gameplay", "Modify",  "FullCarPreview", "Modes",    "License",    "LicenseChapter", "Chapters",
    "Tournament", "RealtimeRooms", "RealtimeRoom", "RaceSummary", "Ranks", "BattlePass", "Languages"};

// The table is indexed by the enum's number, so its order has to follow the enum: 9 gives
// "FullCarPreview". A negative number, or one past the end (21 or more), gives an empty view,
// which AddEnumValue takes as the cue to send digits.
std::string_view InterfaceName(Game::InterfaceType type) {
    const auto index = static_cast<long long>(type);
    return index >= 0 && index < static_cast<long long>(std::size(InterfaceNames))
               ? InterfaceNames[static_cast<std::size_t>(index)]
               : std::string_view();
}

// The top of the screen history; the main menu while it is empty.
Game::InterfaceType CurrentInterface() {
    // Without a UIManager the value starts as None and so ends as the main menu, just as with an
    // empty history.
    const Game::UIManager* ui = Game::UIManager::Instance();
    const Game::InterfaceType current = ui ? ui->CurrentInterface() : Game::InterfaceType::None;
    return current == Game::InterfaceType::None ? Game::InterfaceType::MainMenu : current;
}

int GamingDays() {
    using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;
    // Whole periods of 24 hours, not calendar days: duration_cast truncates, so 47 hours count as
    // 1.
    return static_cast<int>(std::chrono::duration_cast<Days>(Game::GameManager::TimeSinceFirstLaunch()).count());
}
std::uint32_t RaceCounter() {
    return Game::GameManager::RaceCounter();
}
Game::GameMode CurrentMode() {
    return Game::GameManager::CurrentMode();
}
int CurrentMap() {
    return Game::GameManager::CurrentMap();
}
int CurrentTrack() {
    return Game::GameManager::CurrentTrack();
}

// Changes ASCII capitals only, so the result does not depend on the locale; other bytes, UTF-8
// sequences included, pass unchanged.
std::string LowerCase(std::string_view name) {
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// One warning for each source a race-end event had to do without.
void WarnMissing(std::string_view eventName, std::string_view source) {
    Engine::Debug::LogWarning("Tracking: " + std::string(eventName) + " without " + std::string(source) +
                              "; its values are sent as 0");
}

} // namespace

void TrackingEvents::Awake() {
    // Init keeps the first start, so this id changes nothing when the SDK is already running.
    // Doing it here, with the hooks left to Start, puts the SDK's start ahead of the first handled
    // event.
    KTAnalytics::Init(androidAppId);
}

void TrackingEvents::Start() {
    Subscribe(true);
}

void TrackingEvents::OnDestroy() {
    // The events are static and can outlive this component; a delegate left behind would point to
    // a destroyed object.
    Subscribe(false);
}

// One list serves both directions, so whatever is added is also removed. A new event needs a
// single `hook` line here, with no second list to keep in step.
void TrackingEvents::Subscribe(bool add) {
    // Removal passes a newly built delegate, not the one that was added. It therefore relies on
    // delegates being matched by their object and method.
    auto hook = [add](auto& event, auto handler) {
        if (add)
            event.Add(handler);
        else
            event.Remove(handler);
    };
    using Engine::Delegate;
    hook(Game::UIManager::OnInterfaceShow,
         Delegate<void(Game::InterfaceType)>(this, &TrackingEvents::OnInterfaceShow));
    hook(Game::UIManager::OnPopupChange, Delegate<void(Game::PopupType)>(this, &TrackingEvents::OnPopupChange));
    hook(Game::UIManager::OnElementClick,
         Delegate<void(const std::string&, const std::string&, const std::string&)>(this,
                                                                                    &TrackingEvents::OnElementClick));
    hook(Game::GameManager::OnGameLoaded, Delegate<void()>(this, &TrackingEvents::OnGameLoaded));
    hook(Game::TutorialSystem::OnTutorialChange,
         Delegate<void(Game::TutorialStep, const std::string&)>(this, &TrackingEvents::OnTutorialChange));
    hook(Game::BoxSystem::OnBoxOpen,
         Delegate<void(Game::BoxType, const std::string&)>(this, &TrackingEvents::OnBoxOpen));
    hook(Game::ShopSystem::OnPurchaseStatusChange,
         Delegate<void(const Game::ShopSystem::ShopItem&, const std::string&)>(
             this, &TrackingEvents::OnPurchaseStatusChange));
    hook(Game::ShopSystem::OnCurrencyChange,
         Delegate<void(Game::CurrencyType, const std::string&, int)>(this, &TrackingEvents::OnCurrencyChange));
    hook(Game::CarSystem::OnCarStatusChange,
         Delegate<void(const Game::CarModel&, int, Game::CarStatusSource)>(this, &TrackingEvents::OnCarStatusChange));
    hook(Game::PartSystem::OnPartStatusChange,
         Delegate<void(const Game::CarPart&, Game::PartStatusSource)>(this, &TrackingEvents::OnPartStatusChange));
    hook(Game::ExpSystem::OnLevelChange, Delegate<void()>(this, &TrackingEvents::OnExpLevelChange));
    hook(Game::QuestSystem::OnQuestChange,
         Delegate<void(const Game::QuestSystem::Quest&)>(this, &TrackingEvents::OnQuestChange));
    hook(Game::BattlePass::OnLevelChange, Delegate<void()>(this, &TrackingEvents::OnBattlePassLevelChange));
    hook(Game::LevelSystem::OnLevelEnd, Delegate<void()>(this, &TrackingEvents::OnLevelEnd));
    hook(Game::ChapterSystem::OnChapterEnd, Delegate<void()>(this, &TrackingEvents::OnChapterEnd));
    hook(Game::MatchSystem::OnMatchEnd, Delegate<void()>(this, &TrackingEvents::OnMatchEnd));
    hook(Game::EncryptedClient::OnRequestFinish,
         Delegate<void(const Game::EncryptedClient::RequestFinishEvent&)>(this, &TrackingEvents::OnRequestFinish));
}

// Serves callers that bring their own map: `_parameters` is not touched and the Add rules are not
// applied, so names and texts reach KTAnalytics as given. The common properties are written into
// the caller's map.
void TrackingEvents::Track(const std::string& eventName, Sdk::Analytics::Properties* parameters) {
    KTAnalytics::Track(eventName, parameters);
}

// ----- parameter rules

void TrackingEvents::Add(std::string_view name, Sdk::Analytics::Value value) {
    // Callers may use any ASCII case, and names that differ only in case mean the same property.
    _parameters.Set(LowerCase(name), std::move(value));
}

void TrackingEvents::AddText(std::string_view name, std::string_view text) {
    // An empty text is sent as an empty property and not left out, which keeps the set of
    // properties of an event the same. Other texts take the analytics form: "FullCarPreview"
    // becomes "full_car_preview".
    Add(name, text.empty() ? std::string() : KTAnalytics::FormatField(text));
}

// The digits go out as text too, so the property has one type whether or not the value has a name:
// an unnamed 21 is sent as "21".
void TrackingEvents::AddEnumValue(std::string_view name, std::string_view valueName, long long number) {
    if (valueName.empty())
        Add(name, std::to_string(number));
    else
        AddText(name, valueName);
}

void TrackingEvents::AddInterface() {
    AddInterface(CurrentInterface());
}

void TrackingEvents::AddInterface(Game::InterfaceType type) {
    AddEnumValue("interface", InterfaceName(type), static_cast<long long>(type));
}

void TrackingEvents::AddExpLevel() {
    // The casts to fixed-width types, here and in the handlers, settle which type Value receives,
    // whatever integer type the source has.
    Add("exp_level", static_cast<std::int32_t>(Game::ExpSystem::CurrentId()));
}

// The block shared by the car, part, level, quest and battle-pass events. The race-end events add
// the level and the race count by themselves, as they send neither the interface nor the gaming
// days.
void TrackingEvents::AddProgress() {
    AddInterface();
    AddExpLevel();
    Add("gaming_days", static_cast<std::int32_t>(GamingDays()));
    Add("race_count", RaceCounter());
}

// Reads the values that are current at the call, so for a finished race it has to run before
// another one is selected.
void TrackingEvents::AddPlace() {
    AddEnum("mode", CurrentMode());
    Add("map", static_cast<std::int32_t>(CurrentMap()));
    Add("track", static_cast<std::int32_t>(CurrentTrack()));
}

// Without a car the property is still sent, as an empty text.
void TrackingEvents::AddCarType(const Game::CarModel* car) {
    if (car)
        AddEnum("type", car->Type());
    else
        Add("type", std::string());
}

// `known` is separate because callers pass Lose as a filler when they have no summary. An unknown
// result is sent as an empty text with "win" false, so it can be told from a real loss.
void TrackingEvents::AddResult(bool known, Game::GameResult result) {
    if (known)
        AddEnum("result", result);
    else
        Add("result", std::string());
    Add("win", known && result == Game::GameResult::Win);
}

// KTAnalytics adds the common properties into `_parameters` itself, so afterwards the map holds
// more than the handler put there. The Clear in the next handler removes them along with the old
// values.
void TrackingEvents::Send(const std::string& eventName) {
    KTAnalytics::Track(eventName, &_parameters);
}

// ----- handlers

void TrackingEvents::OnInterfaceShow(Game::InterfaceType type) {
    _parameters.Clear();
    // The screen comes from the event, so the value does not depend on whether the history already
    // has it on top.
    AddInterface(type);
    Send("interface_show");
}

void TrackingEvents::OnPopupChange(Game::PopupType popup) {
    // None is no popup to report: nothing is sent and `_parameters` stays as it was.
    if (popup == Game::PopupType::None) return;
    _parameters.Clear();
    AddInterface();
    AddEnum("name", popup);
    Send("popup_show");
}

void TrackingEvents::OnElementClick(const std::string& label, const std::string& category, const std::string& value) {
    _parameters.Clear();
    AddInterface();
    // There is no test for None here, unlike in OnPopupChange, so a click without an open popup
    // still carries the property.
    AddEnum("popup", Game::UIManager::CurrentPopup());
    AddText("label", label);
    AddText("category", category);
    AddText("value", value);
    Send("element_click");
}

void TrackingEvents::OnGameLoaded() {
    // While PlaybackSystem reports a playback nothing is sent, which keeps such loads out of the
    // figures.
    if (Game::PlaybackSystem::Playback()) return;
    _parameters.Clear();
    AddPlace();
    // Outside level mode the event has no "level" at all; in level mode without a current level it
    // has 0 and a warning is logged. The two cases can thus be told apart.
    if (Game::GameManager::IsLevelMode()) {
        const auto level = Game::LevelSystem::CurrentLevel();
        if (!level) WarnMissing("game_load", "the current level");
        Add("level", static_cast<std::int32_t>(level ? level->id : 0));
    }
    Add("duration", Game::GameManager::LoadingTime());
    Send("game_load");
}

void TrackingEvents::OnTutorialChange(Game::TutorialStep step, const std::string& status) {
    _parameters.Clear();
    AddInterface();
    AddEnum("step", step);
    AddText("status", status);
    Send("ftux_change");
}

void TrackingEvents::OnBoxOpen(Game::BoxType type, const std::string& source) {
    _parameters.Clear();
    AddInterface();
    AddExpLevel();
    AddText("source", source);
    AddEnum("type", type);
    Send("box_open");
}

void TrackingEvents::OnPurchaseStatusChange(const Game::ShopSystem::ShopItem& item, const std::string& status) {
    _parameters.Clear();
    AddInterface();
    AddText("name", item.id);
    AddEnum("type", item.type);
    AddEnum("payment", item.Payment());
    AddText("status", status);
    Send("purchase");
}

void TrackingEvents::OnCurrencyChange(Game::CurrencyType type, const std::string& source, int amount) {
    _parameters.Clear();
    AddInterface();
    AddExpLevel();
    AddEnum("type", type);
    AddText("source", source);
    Add("amount", static_cast<std::int32_t>(amount));
    // The balance as ShopSystem gives it while the event is being raised, next to the change
    // itself in "amount".
    Add("total", static_cast<std::int32_t>(Game::ShopSystem::GetCurrency(type)));
    Send("currency_change");
}

void TrackingEvents::OnCarStatusChange(const Game::CarModel& car, int amount, Game::CarStatusSource source) {
    _parameters.Clear();
    AddProgress();
    Add("car_id", static_cast<std::int32_t>(car.configId));
    AddEnum("type", car.Type());
    AddEnum("rarity", car.Rarity());
    Add("stars", static_cast<std::int32_t>(car.stars));
    Add("potential", static_cast<std::int32_t>(car.Potential()));
    // "bp_amount" is the number passed with the event, "bp_total" the one the car model holds now.
    Add("bp_amount", static_cast<std::int32_t>(amount));
    Add("bp_total", static_cast<std::int32_t>(car.bpAmount));
    const auto& cars = Game::CarSystem::Cars();
    // Counts the unlocked cars only. The pointer is tested first, so an empty entry is skipped and
    // not dereferenced.
    Add("total", static_cast<std::int32_t>(std::count_if(cars.begin(), cars.end(),
                                                         [](const auto& c) { return c && c->unlocked; })));
    AddEnum("source", source);
    Send("car_change");
}

void TrackingEvents::OnPartStatusChange(const Game::CarPart& part, Game::PartStatusSource source) {
    _parameters.Clear();
    AddProgress();
    // Taken from CarSystem and not from the part, so it names the car that is current when the
    // event arrives.
    Add("car_id", static_cast<std::int32_t>(Game::CarSystem::CurrentCarId()));
    AddEnum("type", part.Type());
    AddEnum("rarity", part.Rarity());
    Add("stage", static_cast<std::int32_t>(part.Stage()));
    AddEnum("source", source);
    Send("part_change");
}

void TrackingEvents::OnExpLevelChange() {
    _parameters.Clear();
    AddProgress();
    Send("exp_level_change");
}

void TrackingEvents::OnQuestChange(const Game::QuestSystem::Quest& quest) {
    _parameters.Clear();
    AddProgress();
    AddEnum("type", quest.type);
    // Claimed is tested first because a claimed quest may be completed as well; such a quest
    // reports "claimed", not "completed".
    AddText("status", quest.claimed ? "claimed" : quest.Completed() ? "completed" : "in_progress");
    Send("quest_change");
}

void TrackingEvents::OnBattlePassLevelChange() {
    _parameters.Clear();
    AddProgress();
    // "level" is the battle pass's own; the player's goes out as "exp_level" from AddProgress.
    Add("level", static_cast<std::int32_t>(Game::BattlePass::CurrentId()));
    Add("season", static_cast<std::int32_t>(Game::BattlePass::CurrentSeason()));
    Send("battle_pass_change");
}

namespace {

// What every race end reads of the race, with 0 for what is missing (one warning per missing source).
struct RaceEnd {
    // A view and not a copy: the handlers pass string literals, which outlive the struct.
    std::string_view eventName;
    // Looked up once, when the struct is made, and then used by all the readers below. The raw
    // pointers are meant for a single handler call and must not be kept.
    Game::PlayerCar* car = Game::PlayerCar::Instance();
    Game::FPSCounter* fps = Game::FPSCounter::Instance();
    // Shared ownership keeps the car model alive until the handler has finished with it.
    std::shared_ptr<Game::CarModel> currentCar = Game::CarSystem::CurrentCarModel();

    // The members above are initialised before this body runs, so the tests see the finished
    // lookups.
    explicit RaceEnd(std::string_view name) : eventName(name) {
        if (!car) WarnMissing(eventName, "the player car");
        if (!fps) WarnMissing(eventName, "the frame-rate statistics");
    }
    float RaceTime() const { return car ? car->RaceTime() : 0.0f; }
    float Hp() const { return car ? car->CurrentHp() : 0.0f; }
    std::int32_t Crashes() const { return car ? car->CrashesCount() : 0; }
    std::int32_t MinFps() const { return fps ? fps->MinFps() : 0; }
    std::int32_t AvgFps() const { return fps ? fps->AvgFps() : 0; }
    std::int32_t Stars() const { return currentCar ? currentCar->stars : 0; }
};

} // namespace

// Each source is fetched and tested before the map is filled, so a missing one gives a single
// warning and neutral values in every property that depends on it. Without a summary, for example,
// the goals and the rating are 0 and the result is empty.
void TrackingEvents::OnLevelEnd() {
    const RaceEnd race("level_end");
    const auto level = Game::LevelSystem::CurrentLevel();
    const auto summary = Game::LevelSystem::SummaryData();
    if (!level) WarnMissing(race.eventName, "the current level");
    if (!summary) WarnMissing(race.eventName, "the level summary");
    // Lose is only a filler here: AddResult ignores it when told that there is no summary.
    const Game::GameResult result = summary ? summary->result : Game::GameResult::Lose;
    _parameters.Clear();
    AddExpLevel();
    Add("race_count", RaceCounter());
    Add("chapter", static_cast<std::int32_t>(level ? level->chapter : 0));
    Add("level", static_cast<std::int32_t>(level ? level->id : 0));
    AddPlace();
    Add("car_id", static_cast<std::int32_t>(Game::CarSystem::CurrentCarId()));
    AddCarType(race.currentCar.get());
    // "stars" belongs to the car; the stars earned in the level go out as "rating".
    Add("stars", race.Stars());
    AddResult(summary != nullptr, result);
    Add("duration", race.RaceTime());
    Add("crash_times", race.Crashes());
    // A static counter, read as it stands, so it describes this race only if it is reset between
    // races.
    Add("nitro_times", static_cast<std::int32_t>(Game::NitroManager::UseCount));
    // The indexes 0 to 2 become "goal_1" to "goal_3", so goalValues has to hold at least three
    // entries.
    for (int i = 0; i < 3; ++i)
        Add("goal_" + std::to_string(i + 1), summary ? summary->goalValues[static_cast<std::size_t>(i)] : 0.0f);
    Add("rating", static_cast<std::int32_t>(summary ? summary->stars : 0));
    Add("attempts", static_cast<std::int32_t>(level ? level->Attempts() : 0));
    Add("failures", static_cast<std::int32_t>(level ? level->Failures() : 0));
    Add("min_fps", race.MinFps());
    Add("avg_fps", race.AvgFps());
    Send("level_end");
}

// Built like OnLevelEnd on the chapter's own sources. The stages come from the summary, hp and
// duration from the player car, so when one of the two is missing the values of the other are
// still sent.
void TrackingEvents::OnChapterEnd() {
    const RaceEnd race("chapter_end");
    const auto chapter = Game::ChapterSystem::CurrentChapter();
    const auto summary = Game::ChapterSystem::SummaryData();
    if (!chapter) WarnMissing(race.eventName, "the current chapter");
    if (!summary) WarnMissing(race.eventName, "the chapter summary");
    const Game::GameResult result = summary ? summary->result : Game::GameResult::Lose;
    _parameters.Clear();
    AddExpLevel();
    Add("race_count", RaceCounter());
    Add("chapter", static_cast<std::int32_t>(chapter ? chapter->id : 0));
    AddPlace();
    Add("car_id", static_cast<std::int32_t>(Game::CarSystem::CurrentCarId()));
    AddCarType(race.currentCar.get());
    Add("stars", race.Stars());
    AddResult(summary != nullptr, result);
    Add("stages", static_cast<std::int32_t>(summary ? summary->reachedStages : 0));
    Add("hp", race.Hp());
    Add("duration", race.RaceTime());
    Add("crash_times", race.Crashes());
    Add("nitro_times", static_cast<std::int32_t>(Game::NitroManager::UseCount));
    Add("attempts", static_cast<std::int32_t>(chapter ? chapter->Attempts() : 0));
    Add("failures", static_cast<std::int32_t>(chapter ? chapter->Failures() : 0));
    Add("min_fps", race.MinFps());
    Add("avg_fps", race.AvgFps());
    Send("chapter_end");
}

// Describes the car by type, stars and potential and sends no car id, unlike the level and chapter
// events.
void TrackingEvents::OnMatchEnd() {
    const RaceEnd race("match_end");
    const auto summary = Game::MatchSystem::SummaryData();
    if (!summary) WarnMissing(race.eventName, "the match summary");
    const Game::GameResult result = summary ? summary->result : Game::GameResult::Lose;
    _parameters.Clear();
    AddExpLevel();
    Add("race_count", RaceCounter());
    AddPlace();
    AddCarType(race.currentCar.get());
    Add("stars", race.Stars());
    Add("potential", static_cast<std::int32_t>(race.currentCar ? race.currentCar->Potential() : 0));
    // Comes from the match summary, where the level and chapter events use the player car's race
    // time. A missing car therefore leaves it intact, while a missing summary makes it 0.
    Add("duration", summary ? summary->playerTime : 0.0f);
    // The owner returned by CurrentMatch lasts at least until the end of this statement, so the
    // raw pointer is good for the call but must not be stored by it.
    Add("estimated_time", Game::RaceTimeManager::GetEstimatedTime(Game::MatchSystem::CurrentMatch().get()));
    Add("crash_times", race.Crashes());
    Add("nitro_times", static_cast<std::int32_t>(Game::NitroManager::UseCount));
    AddResult(summary != nullptr, result);
    Add("ranking", static_cast<std::int32_t>(summary ? summary->ranking : 0));
    Add("min_fps", race.MinFps());
    Add("avg_fps", race.AvgFps());
    Send("match_end");
}

void TrackingEvents::OnRequestFinish(const Game::EncryptedClient::RequestFinishEvent& request) {
    _parameters.Clear();
    AddText("method", request.method);
    // The address without its query, through the text rule like every other text.
    const std::string_view address = request.uri;
    // "race/start?id=5" is cut to "race/start" before it is formatted, so requests that differ
    // only in their query share one name. Without a question mark find returns npos, and substr
    // then takes the whole address.
    AddText("name", address.substr(0, address.find('?')));
    Add("code", static_cast<std::int64_t>(request.code));
    AddEnum("result", request.result);
    Add("duration", request.duration);
    Add("attempts", static_cast<std::int32_t>(request.attempts));
    Send("request_finish");
}

} // namespace Tracking
