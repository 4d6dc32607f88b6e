#include "app/RaceRun.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "framework/kernel/Core.h"
#include "game/flow/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/GameRule.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/flow/RaceManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/racing/TrackSegment.h"
#include "game/menus/RaceSummaryWindow.h"
#include "game/menus/RealtimeRoomWindow.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LicenseSystem.h"
#include "game/progression/Qualifying.h"
#include "game/progression/Tournament.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/online/MatchClient.h"
#include "game/online/RealtimeMatch.h"
#include "game/core/RaceFlow.h"
#include "game/core/types/InterfaceType.h"
#include "game/race/controls/GameControls.h"
#include "game/race/controls/TouchController.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/racing/MapInfo.h"
#include "game/track/MapManager.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceRoute.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace App {

namespace {

// The race-event types by number, as the events line names them.
constexpr std::array<const char*, static_cast<size_t>(Game::RaceEvent::Type::Count)> kEventNames = {
    "Race",          "EarlyStart",  "PerfectStart",    "LateStart",    "Handbrake",      "Drift",
    "SpeedyDrift",   "ThrillingDrift", "Nitro",        "FullNitro",    "Jump",           "SpeedyJump",
    "SpeedyLanding", "Loop",        "Spin",            "Roll",         "UpsideDown",     "UseBooster",
    "UseBouncer",    "Crash",       "Reset",           "DirectionChange", "DestroyObstacle", "DestroyEnemy",
    "DestroyElite",  "Beat",        "NewLap",          "CollectBuff"};

struct Run {
    int map = 0;
    int track = 0;
    int chapter = -1;
    int license = -1;
    bool match = false;   // a match race: its line waits for the match's result
    int tour = -1;        // the tournament board's slot raced; -1 for none
    bool realtime = false; // a realtime room's race
    bool active = false;
    bool menu = false;    // follows the menu's races: the run's end is not the race's
    bool tutorial = false; // follows the first-run tutorial's race, which the command line did not ask for
    bool ended = false;   // the race reached its end and the lines are printed
    bool failed = false;  // the race was never loaded
    bool quitting = false;
    bool won = false;
    int position = 1;
    int cars = 1;
    float time = 0.0f;
    float distance = 0.0f; // the player car's metres along the road
    float speed = 0.0f;    // km/h
    float offset = 0.0f;   // metres to the right of the road's line
    int destroyed = 0;     // enemies destroyed by the player
    int coins = 0;         // paid for the race
    int exp = 0;
    std::uint64_t state = 0; // the hash of the cars' motion at the end
    int stars = 0;           // a licence level's stars
    std::array<bool, 3> goals{}; // and which of its goals were reached
    bool printed = false;  // the result line is out
    std::string opponents; // a match race's opponents as a JSON array, in place order
};

// A chapter or licence race: its result line waits for the rewards, its summary for its OK button.
bool Scored(const Run& run) {
    return run.chapter >= 0 || run.license >= 0 || run.match;
}

// FNV-1a, 64 bits, over the bytes of each value.
struct StateHash {
    std::uint64_t value = 14695981039346656037ull;
    void Add(float number) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void Add(const Engine::Vector3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

// Every car's position, rotation and velocity, in race order (the player car alone when the race has
// no ranking).
std::uint64_t CarsState() {
    StateHash hash;
    auto add = [&hash](Engine::Transform* trans, const Engine::Vector3& velocity) {
        if (!trans) return;
        hash.Add(trans->position());
        const Engine::Quaternion rotation = trans->rotation();
        hash.Add(rotation.x);
        hash.Add(rotation.y);
        hash.Add(rotation.z);
        hash.Add(rotation.w);
        hash.Add(velocity);
    };
    auto velocityOf = [](Game::IRaceCar* car) {
        if (auto* player = dynamic_cast<Game::PlayerCar*>(car)) return player->Velocity();
        if (auto* ghost = dynamic_cast<Game::GhostCar*>(car)) return ghost->Velocity();
        return Engine::Vector3();
    };
    Game::MapInfo* info = Game::RaceManager::GetMapInfo();
    if (info && !info->rankedCars.empty()) {
        for (const Game::RankedCar& car : info->rankedCars)
            if (Game::IRaceCar* raced = car.get()) add(raced->Trans(), velocityOf(raced));
    } else if (Game::PlayerCar* car = Game::PlayerCar::Instance()) {
        add(car->transform(), car->Velocity());
    }
    return hash.value;
}

Run& R() {
    static Run run;
    return run;
}

// Takes the race's outcome as it stands now.
void Capture(Run& run) {
    Game::GameManager* manager = Game::GameManager::Instance();
    run.won = manager && manager->isWin;
    run.time = Game::RaceTimeManager::CurrentTime();
    run.destroyed = Game::Enemy::DestroyedByPlayer();
    run.cars = 1;
    run.position = 1;
    if (Game::MapInfo* info = Game::RaceManager::GetMapInfo())
        run.cars = std::max(1, static_cast<int>(info->rankedCars.size()));
    run.state = CarsState();
    Game::PlayerCar* car = Game::PlayerCar::Instance();
    if (!car) return;
    run.position = std::max(1, car->RacePosition());
    run.speed = car->CurrentSpeed();
    const Game::RaceRoute route = Game::RaceRoute::OfLoadedRace();
    if (route.Empty()) return;
    const Game::RaceRoute::Place place = route.Locate(car->transform()->position());
    run.distance = place.distance;
    run.offset = place.offset;
}

// "stars=2 goals=110 " for a licence level's run; nothing for any other.
std::string LevelFields(const Run& run) {
    if (run.license < 0) return {};
    std::string goals;
    for (bool reached : run.goals) goals += reached ? '1' : '0';
    return "stars=" + std::to_string(run.stars) + " goals=" + goals + " ";
}

void PrintFields(const char* head, const Run& run) {
    std::printf("%s map=%d track=%d won=%d position=%d/%d time=%.3f distance=%.1f speed=%.1f offset=%.2f destroyed=%d "
                "coins=%d exp=%d %sstate=%016llx\n",
                head, run.map, run.track, run.won ? 1 : 0, run.position, run.cars, static_cast<double>(run.time),
                static_cast<double>(run.distance), static_cast<double>(run.speed), static_cast<double>(run.offset),
                run.destroyed, run.coins, run.exp, LevelFields(run).c_str(), static_cast<unsigned long long>(run.state));
}

// What a race that was never loaded is called in the loading lines.
std::string RaceName(const Run& run) {
    if (run.license >= 0) return "license " + std::to_string(run.license);
    if (run.match && run.tour >= 0)
        return "tour " + std::to_string(run.tour) + " map " + std::to_string(run.map) + " track " +
               std::to_string(run.track);
 if (run.realtime) return "realtime map " + std::to_string(run.map) + " track " + std::to_string(run.track);
    if (run.match) return "qualifying map " + std::to_string(run.map) + " track " + std::to_string(run.track);
    return run.chapter >= 0 ? "chapter " + std::to_string(run.chapter) : "map " + std::to_string(run.map);
}

void PrintEvents();

// Seconds on the wall clock: a realtime room's players run in processes of their own, and a headless
// one steps its game clock faster than the wall's, so their waits for each other count wall time.
double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The result line and the race's events, once.
void PrintResult(Run& run) {
    run.printed = true;
    PrintFields("Race result:", run);
    PrintEvents();
    // The names are the players' own: they stay inside the JSON text.
    if (run.match) std::printf("Race opponents: %s\n", run.opponents.c_str());
    std::fflush(stdout);
}

void PrintEvents() {
    std::string line = "Race events:";
    for (size_t type = 0; type < kEventNames.size(); ++type) {
        const int times = Game::RaceEventManager::GetStatus(static_cast<Game::RaceEvent::Type>(type)).times;
        if (times != 0) line += std::string(" ") + kEventNames[type] + "=" + std::to_string(times);
    }
    std::printf("%s\n", line.c_str());
}

} // namespace

void RaceRun::Awake() {
    R() = Run{};
    R().active = true;
    Game::GameManager::OnAllSubscenesLoaded.Add(Engine::Delegate<void()>(this, &RaceRun::OnSubscenesLoaded));
    Game::GameManager::OnGameLoad.Add(Engine::Delegate<void()>(this, &RaceRun::OnGameLoad));
    Game::GameManager::OnGameLoaded.Add(Engine::Delegate<void()>(this, &RaceRun::OnGameLoaded));
    Game::GameManager::OnCountdownStart.Add(Engine::Delegate<void()>(this, &RaceRun::OnCountdownStart));
    Game::GameManager::OnRaceEnd.Add(Engine::Delegate<void()>(this, &RaceRun::OnRaceEnd));
    Game::GameManager::OnPostGameOver.Add(Engine::Delegate<void()>(this, &RaceRun::OnPostGameOver));
    Game::ChapterSystem::OnChapterEnd.Add(Engine::Delegate<void()>(this, &RaceRun::OnChapterEnd));
    Game::LevelSystem::OnLevelEnd.Add(Engine::Delegate<void()>(this, &RaceRun::OnLevelEnd));
    Game::MatchSystem::OnMatchEnd.Add(Engine::Delegate<void()>(this, &RaceRun::OnMatchEnd));
    Game::RealtimeMatch::OnRoomChange.Add(Engine::Delegate<void()>(this, &RaceRun::OnRoomChange));
    Game::RealtimeMatch::OnDisconnect.Add(Engine::Delegate<void()>(this, &RaceRun::OnRoomLeft));
}

void RaceRun::OnDestroy() {
    Game::GameManager::OnAllSubscenesLoaded.Remove(Engine::Delegate<void()>(this, &RaceRun::OnSubscenesLoaded));
    Game::GameManager::OnGameLoad.Remove(Engine::Delegate<void()>(this, &RaceRun::OnGameLoad));
    Game::GameManager::OnGameLoaded.Remove(Engine::Delegate<void()>(this, &RaceRun::OnGameLoaded));
    Game::GameManager::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &RaceRun::OnCountdownStart));
    Game::GameManager::OnRaceEnd.Remove(Engine::Delegate<void()>(this, &RaceRun::OnRaceEnd));
    Game::GameManager::OnPostGameOver.Remove(Engine::Delegate<void()>(this, &RaceRun::OnPostGameOver));
    Game::ChapterSystem::OnChapterEnd.Remove(Engine::Delegate<void()>(this, &RaceRun::OnChapterEnd));
    Game::LevelSystem::OnLevelEnd.Remove(Engine::Delegate<void()>(this, &RaceRun::OnLevelEnd));
    Game::MatchSystem::OnMatchEnd.Remove(Engine::Delegate<void()>(this, &RaceRun::OnMatchEnd));
    Game::RealtimeMatch::OnRoomChange.Remove(Engine::Delegate<void()>(this, &RaceRun::OnRoomChange));
    Game::RealtimeMatch::OnDisconnect.Remove(Engine::Delegate<void()>(this, &RaceRun::OnRoomLeft));
}

void RaceRun::Start() {
    if (tutorial) {
        map = Game::TutorialSystem::HandlingLevel().map;
        track = Game::TutorialSystem::HandlingLevel().track;
    }
    R().map = map;
    R().track = track;
    R().chapter = chapter;
    R().license = license;
    R().match = qualifying || tour >= 0 || !realtime.empty();
    R().realtime = !realtime.empty();
    R().tour = tour;
    R().menu = menu;
    R().tutorial = tutorial;
    if (menu) return;
    // After the game manager's start-up (which asks for 60): headless, each frame is one fixed step, so
    // the countdown starts on a step boundary however long the start-up took.
    if (Engine::Application::isBatchMode()) Engine::Application::SetTargetFrameRate(50);
}

void RaceRun::Update() {
    // Headless, a realtime run keeps its 50 frames a second on the wall clock: the other players race
    // in processes of their own, at the pace of theirs. So does a run whose menus have opened a
    // connection to a room (the service's answers come on the wall clock too).
    const bool roomLive = Game::RealtimeMatch::Status() != Game::RealtimeMatch::ConnStatus::Closed;
    if ((!realtime.empty() || roomLive) && Engine::Application::isBatchMode()) {
        const double now = WallSeconds();
        if (_lastFrameWall > 0.0 && now < _lastFrameWall + FrameSeconds)
            std::this_thread::sleep_for(std::chrono::duration<double>(_lastFrameWall + FrameSeconds - now));
        _lastFrameWall = std::max(now, _lastFrameWall + FrameSeconds);
    }
    if (_quitPending) {
        _quitPending = false;
        Engine::Application::Quit();
        return;
    }
    if (menu) return;
    Run& run = R();
    if (!_started && tutorial) {
        // The tutorial starts its race when the sub-scenes have loaded, or never.
        if (Game::TutorialSystem::HandlingRunning()) {
            _started = true;
        } else if (_subscenesLoaded) {
            run.failed = true;
            run.quitting = true;
            Engine::Debug::LogError("Race not loaded: the first-run tutorial did not start");
            Engine::Application::Quit();
        }
        return;
    }
    if (!_started) {
        const bool frameworkStarted = Vantrel::Core::IsInitialized() || !Vantrel::Core::IsInitializing();
        if (frameworkStarted && _subscenesLoaded) StartRace();
        return;
    }
    if (run.realtime && !_realtimeEntered) {
        StartRealtime();
        return;
    }
    // A match whose opponents could not be fetched shows its popup and races nothing.
    if (run.match && !_loading) {
        const Game::PopupType popup = Game::UIManager::CurrentPopup();
        if (popup == Game::PopupType::ConnectionError || popup == Game::PopupType::UpgradeRequired) {
            Engine::Debug::LogError(std::string("Race not loaded: the match could not start (") +
                                    std::string(Engine::EnumName(popup)) + ")");
            Refuse();
            return;
        }
    }
    if (autopilot) PickOfferedBuff();
    if (run.realtime && !run.printed && _realtimeMatchEnded) PrintRealtimeResult();
    HostRealtimeRace();
    // Back in the menu after the race: the run ends once the room has answered the rejoin.
    if (run.realtime && run.printed && _postGameOver && !run.quitting) {
        const double now = WallSeconds();
        if (_realtimeWaitStart < 0.0) _realtimeWaitStart = now;
        if (_roomChangesAfterRace == 0 && now - _realtimeWaitStart < 10.0) return;
        if (_roomChangesAfterRace == 0) Engine::Debug::LogWarning("Realtime room: no answer to the rejoin");
        run.quitting = true;
        std::fflush(stdout);
        Engine::Application::Quit();
        return;
    }
    // A scored race's summary waits for its OK button, pressed once the buttons show, as a player would;
    // the results are saved by then. Kept, the summary stays up for a second and the run ends on it.
    if (Scored(run) && run.printed && !_postGameOver &&
        Game::GameManager::CurrentState() == Game::GameState::Menu) {
        const bool buttons = Game::RaceSummaryWindow::ButtonsShown() || !Game::RaceSummaryWindow::Instance();
        if (!buttons) return;
        if (!keepSummary) {
            Game::RaceSummaryWindow::Confirm();
            return;
        }
        const double now = Engine::Time::realtimeSinceStartupAsDouble();
        if (_summaryShownAt < 0.0) _summaryShownAt = now;
        if (now - _summaryShownAt < KeptSummarySeconds || run.quitting) return;
        run.quitting = true;
        std::fflush(stdout);
        Engine::Application::Quit();
        return;
    }
    // The race's results are saved in the game over; the run ends once the game is in the menu again.
    const bool resultsOut = !Scored(run) || (run.printed && _postGameOver);
    if (run.ended && resultsOut && !run.quitting && Game::GameManager::CurrentState() == Game::GameState::Menu) {
        run.quitting = true;
        if (tutorial)
            if (Game::PlayerCar* car = Game::PlayerCar::Instance())
                std::printf("Car collision damage: %g\n", static_cast<double>(car->collisionDamage));
        std::fflush(stdout);
        // In a window the first-run tutorial leads on to the menu, whose races are followed from here.
        if (tutorial && (!Engine::Application::isBatchMode() || followFirstRun)) {
            tutorial = false;
            menu = true;
            FollowNext();
            return;
        }
        Engine::Application::Quit();
    }
}

void RaceRun::PickOfferedBuff() {
    // The autopilot rests while the buff picker holds the race: the run takes the first offer once the
    // reels have had half a second to settle.
    Game::GameControls* controls = Game::GameControls::Instance();
    if (!controls || !controls->Picking() || controls->OfferedBuffs().empty()) {
        _pickerFrames = 0;
        return;
    }
    if (++_pickerFrames < 30) return;
    _pickerFrames = 0;
    const Game::Buff offer = controls->OfferedBuffs().front();
    controls->OnBuffClick(0);
    std::printf("Race buff picked: %s stage %d\n", std::string(Engine::EnumName(offer.type)).c_str(), offer.stage);
}

void RaceRun::Refuse() {
    Run& run = R();
    run.failed = true;
    run.quitting = true;
    Engine::Application::Quit();
}

void RaceRun::FollowNext() {
    Run& run = R();
    run = Run{};
    run.active = true;
    run.menu = true;
    _loading = false;
    _loaded = false;
    _postGameOver = false;
}

void RaceRun::StartChapter() {
    // The chapter's own rule is kept; the autopilot drives it whole.
    if (autopilot) Game::TouchController::SetAutopilotMode(Game::TouchController::Autopilot::Fully);
    std::string refusal;
    if (!Game::ChapterSystem::TryStartChapter(chapter, refusal)) {
        Engine::Debug::LogError(refusal);
        Refuse();
        return;
    }
    if (const auto raced = Game::ChapterSystem::CurrentChapter()) {
        R().map = raced->map;
        R().track = raced->track;
    }
}

void RaceRun::StartLicense() {
    if (autopilot) Game::TouchController::SetAutopilotMode(Game::TouchController::Autopilot::Fully);
    const auto level = Game::LicenseSystem::GetLevel(license);
    if (!level) {
        Engine::Debug::LogError("Race not loaded: unknown licence level " + std::to_string(license));
        Refuse();
        return;
    }
    if (!Game::LicenseSystem::StartLevel(level, true)) {
        Engine::Debug::LogError("Race not loaded: licence level " + std::to_string(license) + " cannot start");
        Refuse();
        return;
    }
    R().map = level->map;
    R().track = level->track;
}

void RaceRun::StartQualifying() {
    if (autopilot) Game::TouchController::SetAutopilotMode(Game::TouchController::Autopilot::Fully);
    // The same seed draws the same offer, so two players of one seed meet on one track.
    Engine::Random::InitState(seed);
    const auto match = Game::Qualifying::GetMatch(false);
    if (!match) {
        Engine::Debug::LogError("Race not loaded: there is no qualifying offer");
        Refuse();
        return;
    }
    R().map = match->map;
    R().track = match->track;
    Game::Qualifying::StartMatch();
}

void RaceRun::StartTour() {
    if (autopilot) Game::TouchController::SetAutopilotMode(Game::TouchController::Autopilot::Fully);
    // The same seed draws the same board, as for a qualifying offer.
    Engine::Random::InitState(seed);
    // The board as the tournament screen shows it: built or rebuilt when due, topped up to the open slots.
    Game::Tournament::GetTours();
    Game::Tournament::FillTours();
    const std::vector<Game::Tournament::Tour>& tours = Game::Tournament::CurrentTours();
    if (tour >= static_cast<int>(tours.size())) {
        Engine::Debug::LogError("Race not loaded: there is no tour " + std::to_string(tour) + " on the board");
        Refuse();
        return;
    }
    const Game::Tournament::Tour& raced = tours[static_cast<std::size_t>(tour)];
    R().map = raced.map;
    R().track = raced.track;
    Game::Tournament::StartMatch(tour);
}

void RaceRun::StartRace() {
    _started = true;
    // A realtime run enters its room once the player is registered (Update).
    if (!realtime.empty()) {
        if (autopilot) Game::TouchController::SetAutopilotMode(Game::TouchController::Autopilot::Fully);
        if (!Game::MatchClient::Online()) {
            Engine::Debug::LogError("Race not loaded: a realtime room needs the match service (--match-config)");
            Refuse();
        }
        _realtimeWaitStart = WallSeconds();
        return;
    }
    if (tour >= 0) {
        StartTour();
        return;
    }
    if (qualifying) {
        StartQualifying();
        return;
    }
    if (chapter >= 0) {
        StartChapter();
        return;
    }
    if (license >= 0) {
        StartLicense();
        return;
    }
    Run& run = R();
    Game::GameManager* manager = Game::GameManager::Instance();
    const Game::Map* configured = Game::MapManager::GetMap(map);
    if (configured && (track < 0 || track >= static_cast<int>(configured->tracks.size()))) {
        Engine::Debug::LogError("Race not loaded: unknown track " + std::to_string(track) + " of map " +
                                std::to_string(map));
        run.failed = true;
        run.quitting = true;
        Engine::Application::Quit();
        return;
    }
    if (!manager) {
        Engine::Debug::LogError("Race not loaded: the game has no game manager");
        run.failed = true;
        run.quitting = true;
        Engine::Application::Quit();
        return;
    }
    // The loader checks the map and the segments and reports what it does not know.
    std::vector<std::string> segments;
    if (configured) segments = configured->tracks[static_cast<size_t>(track)].segments;
    manager->StartRace(Game::GameMode::None, autopilot ? Game::GameRule::Autopilot : Game::GameRule::Standard, map,
                       track, std::move(segments));
}

void RaceRun::StartRealtime() {
    const auto id = Game::MatchSystem::User().id;
    if (!id || id->empty()) {
        if (WallSeconds() - _realtimeWaitStart < RegistrationWaitSeconds) return;
        Engine::Debug::LogError("Race not loaded: the match service gave the player no id");
        Refuse();
        return;
    }
    // The room is entered from the menu, as a player would: a screen the menu brings up after the room
    // screen would leave the room.
    if (Game::UIManager::InterfaceHistory().empty() && WallSeconds() - _realtimeWaitStart < RegistrationWaitSeconds)
        return;
    _realtimeEntered = true;
    _realtimeWaitStart = -1.0;
    if (realtime == "quick")
        Game::RealtimeMatch::Join("");
    else if (realtime == "create")
        Game::RealtimeMatch::Create();
    else
        Game::RealtimeMatch::Join(realtime.substr(5));
}

void RaceRun::OnRoomChange() {
    Run& run = R();
    if (!run.realtime) return;
    const auto& players = Game::RealtimeMatch::Players();
    std::printf("Realtime room: %s players=%zu host=%d\n", Game::RealtimeMatch::Room().value_or("").c_str(), players.size(),
                Game::RealtimeMatch::IsHost() ? 1 : 0);
    std::fflush(stdout);
    if (_postGameOver) ++_roomChangesAfterRace;
    if (Game::GameManager::CurrentState() != Game::GameState::Menu || run.ended || _loading ||
        Game::RaceFlow::RaceLoading())
        return;
    // Into the room's screen, where the room's race starts, as the room list does.
    if (Game::UIManager::CurrentInterface() != Game::InterfaceType::RealtimeRoom)
        Game::UIManager::ShowInterface(Game::InterfaceType::RealtimeRoom, true);
}

void RaceRun::HostRealtimeRace() {
    const Run& run = R();
    if (!run.realtime || !_realtimeEntered || run.ended || _loading || Game::RaceFlow::RaceLoading() ||
        Game::GameManager::CurrentState() != Game::GameState::Menu)
        return;
    Game::RealtimeRoomWindow* room = Game::RealtimeRoomWindow::Instance();
    const bool roomShown = room && room->IsVisible() &&
                           Game::UIManager::CurrentInterface() == Game::InterfaceType::RealtimeRoom;
    if (_realtimeRaced || !roomShown || !Game::RealtimeMatch::IsHost() || Game::RealtimeMatch::Players().size() < 2) {
        _secondPlayerSince = -1.0;
        return;
    }
    // The other players get a moment to bring up their room screens, where the race starts.
    const double now = WallSeconds();
    if (_secondPlayerSince < 0.0) _secondPlayerSince = now;
    if (now - _secondPlayerSince < HostStartDelaySeconds) return;
    const std::vector<Game::Match>& offers = Game::RealtimeMatch::Matches();
    if (offers.empty()) {
        Engine::Debug::LogError("Race not loaded: there is no realtime offer");
        Refuse();
        return;
    }
    _realtimeRaced = true;
    // The host's edit of the room picks the first offer, and the room's race button starts it.
    Game::RealtimeMatch::Info(Game::RealtimeMatch::RoomName().value_or(""), offers.front());
    room->OnRaceClick();
}

void RaceRun::OnRoomLeft() {
    Run& run = R();
    // Quitting leaves the room: the run ends where it was.
    if (!run.realtime || run.quitting || Engine::Application::isQuitting()) return;
    if (run.ended) {
        // The race is over: what is left to print needs no room.
        _roomChangesAfterRace = std::max(_roomChangesAfterRace, 1);
        return;
    }
    Engine::Debug::LogError("Race not loaded: the realtime room was left");
    Refuse();
}

void RaceRun::PrintRealtimeResult() {
    Run& run = R();
    const auto summary = Game::MatchSystem::SummaryData();
    const double now = WallSeconds();
    if (_realtimeWaitStart < 0.0) _realtimeWaitStart = now;
    bool known = true;
    if (summary)
        for (const auto& racer : summary->racers)
            if (racer && !std::isfinite(racer->time)) known = false;
    if (!known && now - _realtimeWaitStart < OpponentTimesWaitSeconds) return;
    _realtimeWaitStart = -1.0;
    nlohmann::json opponents = nlohmann::json::array();
    if (summary) {
        run.position = summary->ranking;
        run.cars = std::max(1, static_cast<int>(summary->racers.size()));
        run.coins = summary->rewardCoins;
        run.exp = summary->rewardExps;
        // The places as the result screen shows them once every time is in.
        std::vector<std::shared_ptr<Game::RaceGhost>> others;
        for (std::size_t i = 0; i < summary->racers.size(); ++i)
            if (summary->racers[i] && i != static_cast<std::size_t>(std::max(0, summary->ranking - 1)))
                others.push_back(summary->racers[i]);
        std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a->time < b->time; });
        run.position = 1 + static_cast<int>(std::count_if(others.begin(), others.end(),
                                                           [&](const auto& other) { return other->time < run.time; }));
        for (const auto& other : others)
            opponents.push_back({{"name", other->Username()}, {"time", other->time}});
    }
    run.opponents = opponents.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::printf("Race realtime: syncs sent=%d received=%d\n", Game::RealtimeMatch::SyncsSent(),
                Game::RealtimeMatch::SyncsReceived());
    PrintResult(run);
}

void RaceRun::OnGameLoad() {
    _loading = true;
    if (R().realtime) {
        R().map = Game::GameManager::CurrentMap();
        R().track = Game::GameManager::CurrentTrack();
    }
    if (menu) {
        // The race the menu started: a chapter's, or a map's track.
        Run& run = R();
        const auto raced = Game::ChapterSystem::CurrentChapter();
        run.chapter = Game::GameManager::IsChapterMode() && raced ? raced->id : -1;
        const auto level = Game::LevelSystem::CurrentLevel();
        run.license = Game::GameManager::IsLevelMode() && level ? level->id : -1;
        run.map = Game::GameManager::CurrentMap();
        run.track = Game::GameManager::CurrentTrack();
    }
    const std::string name =
        tutorial ? "tutorial " + Game::TutorialSystem::HandlingLevel().name : RaceName(R());
    std::printf("Race loading: %s\n", name.c_str());
    std::fflush(stdout);
}

void RaceRun::OnGameLoaded() {
    _loaded = true;
    const std::string name =
        tutorial ? "tutorial " + Game::TutorialSystem::HandlingLevel().name : RaceName(R());
    std::printf("Race loaded: %s\n", name.c_str());
    // The road the race drives on: the segments chained for it that are alive and in their place.
    int placed = 0;
    int shown = 0;
    for (const auto& segment : Game::TrackSegment::Placed()) {
        if (!segment) continue;
        ++placed;
        if (segment->transform()->position() == segment->PlacedPosition()) ++shown;
    }
    std::printf("Race segments: %d placed, %d shown\n", placed, shown);
    std::fflush(stdout);
}

void RaceRun::OnCountdownStart() {
    const std::string name =
        tutorial ? "tutorial " + Game::TutorialSystem::HandlingLevel().name : RaceName(R());
    std::printf("Race countdown: %s\n", name.c_str());
    std::fflush(stdout);
    if (menu) return;
    Engine::Random::InitState(seed);
    if (!input) return;
    Engine::Input::system().StartPlayback(std::move(*input));
    input.reset();
}

void RaceRun::OnRaceEnd() {
    Run& run = R();
    if (run.ended) return;
    Capture(run);
    run.ended = true;
    // A chapter or licence race's line waits for its rewards.
    if (Scored(run)) return;
    PrintResult(run);
}

void RaceRun::OnChapterEnd() {
    Run& run = R();
    if (run.chapter < 0 || run.printed || !run.ended) return;
    if (const auto summary = Game::ChapterSystem::SummaryData()) {
        run.coins = summary->rewardCoins;
        run.exp = summary->rewardExps;
    }
    PrintResult(run);
}

void RaceRun::OnLevelEnd() {
    Run& run = R();
    if (run.license < 0 || run.printed || !run.ended) return;
    if (const auto summary = Game::LevelSystem::SummaryData()) {
        run.coins = summary->rewardCoins;
        run.exp = summary->rewardExps;
        run.stars = summary->stars;
        run.goals = summary->goalStates;
    }
    PrintResult(run);
}

void RaceRun::OnMatchEnd() {
    Run& run = R();
    if (!run.match || run.printed || !run.ended) return;
    if (run.realtime) {
        // The other players may still be racing: their times come in Finish frames.
        _realtimeMatchEnded = true;
        _realtimeWaitStart = -1.0;
        PrintRealtimeResult();
        return;
    }
    const auto summary = Game::MatchSystem::SummaryData();
    nlohmann::json opponents = nlohmann::json::array();
    if (summary) {
        run.position = summary->ranking;
        run.cars = std::max(1, static_cast<int>(summary->racers.size()));
        run.coins = summary->rewardCoins;
        run.exp = summary->rewardExps;
        const auto player = static_cast<std::size_t>(std::max(0, summary->ranking - 1));
        for (std::size_t i = 0; i < summary->racers.size(); ++i) {
            const auto& racer = summary->racers[i];
            if (i == player || !racer) continue;
            opponents.push_back({{"name", racer->Username()}, {"time", racer->time}});
        }
    }
    run.opponents = opponents.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    PrintResult(run);
}

void RaceRun::OnPostGameOver() {
    _postGameOver = true;
    Run& run = R();
    if (menu) {
        FollowNext();
        return;
    }
    // Back in the menu before the race was loaded: it could not be loaded (the loader has said why).
    // The run ends on the next frame, once the loader's routine has finished its own step.
    if (!_loaded && _started && !run.ended) {
        run.failed = true;
        run.quitting = true;
        _quitPending = true;
    }
}

int RaceRun::Finish(int loopCode) {
    Run& run = R();
    if (!run.active || run.menu) return loopCode;
    if (run.failed) return 1;
    if (!run.ended) {
        Capture(run);
        // Only a race the command line asked for has to finish; a run whose frames or seconds end inside
        // the first-run tutorial stopped where it was told to.
        if (run.tutorial) {
            PrintFields("Tutorial not finished:", run);
            std::fflush(stdout);
            return loopCode;
        }
        PrintFields("Race not finished:", run);
        std::fflush(stdout);
        return 1;
    }
    return loopCode;
}

} // namespace App
