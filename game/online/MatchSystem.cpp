/*
 * Runs a match race from its start to its settlement and keeps the player registered with the
 * match service. StartMatch places the ghosts, starts the race, hooks its end events and saves the
 * mode as started; OnGameOver ranks the player and settles the result through HandleMatchResult,
 * and OnPostGameOver drops the race's state. That state lives in file-level variables without a
 * lock, while the user and the started mode are kept in storage, so Init can settle a race that an
 * earlier process left unfinished. Init also starts CheckUser, which repeats the registration
 * until the user has an id.
 */
#include "game/online/MatchSystem.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "framework/kernel/ExtensionMethods.h"
#include "game/core/ConfigSection.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchClient.h"
#include "game/track/RaceHooks.h"

#include <algorithm>
#include <random>
#include <set>

namespace Game {

ENGINE_REFLECT_ENUM(GameResult, "Game.GameResult", VALUE(Win), VALUE(Lose), VALUE(Cancel));
ENGINE_REFLECT(MatchSystem::Settings, "Game.MatchSystem", FIELD(rewardExps), FIELD(defaultNames));

namespace {
std::shared_ptr<MatchSummaryData> s_summary;
std::shared_ptr<const Match> s_match;
// Value copies without null entries, for readers of the race's opponents; a restart uses
// s_ghostList instead.
std::shared_ptr<const std::vector<RaceGhost>> s_ghosts;
MatchSystem::Ghosts s_ghostList; // the same opponents as handed to the ghost cars, for a restart
bool s_restartable = false;
// Guards against adding the handlers twice, which would settle one race twice and grant its
// experience twice.
bool s_attached = false;

// Made-up names are no part of a race: they come from a stream of their own, so that naming the player
// or a ghost never moves the race's random numbers (a seeded race draws the same offers and enemy
// shots whether or not its first countdown had a player name to make up).
Engine::Random::Generator& NameRandom() {
    static Engine::Random::Generator generator(static_cast<int>(std::random_device{}()));
    return generator;
}

auto UserProperty() {
    return Tamsol::Storage::Storage::GetProperty<std::shared_ptr<UserData>>(MatchSystem::UserKey, nullptr,
                                                                           MatchSystem::DataContainerKey);
}

auto StartedMatchProperty() {
    return Tamsol::Storage::Storage::GetProperty<GameMode>(MatchSystem::StartedMatchKey, GameMode::None,
                                                          MatchSystem::DataContainerKey);
}

void AttachHandlers() {
    if (s_attached) return;
    s_attached = true;
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(&MatchSystem::OnGameOver));
    RaceFlow::OnPostGameOver.Add(Engine::Delegate<void()>(&MatchSystem::OnPostGameOver));
}

void DetachHandlers() {
    s_attached = false;
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(&MatchSystem::OnGameOver));
    RaceFlow::OnPostGameOver.Remove(Engine::Delegate<void()>(&MatchSystem::OnPostGameOver));
}

// The player's car model: the race's car, else the one chosen in the garage.
int PlayerCarId() {
    if (const std::optional<int> model = RaceGhost::PlayerCarModel()) return *model;
    return CarSystem::CurrentCarId();
}

bool HasId(const UserData& user) {
    return user.id && !user.id->empty();
}

} // namespace

const MatchSystem::Settings& MatchSystem::Config() {
    return ConfigSection<Settings>::Active();
}

// The leftover race is settled first, before registration begins. Without a routine host the
// player is not registered by this call.
void MatchSystem::Init() {
    CheckStartedMatch();
    if (Engine::Component* host = RaceFlow::RoutineHost()) host->StartRoutine("CheckUser", CheckUser());
}

// ---- the user ------------------------------------------------------------------------------------

UserData MatchSystem::User() {
    // The made-up user stays in the property, so later calls return the same name and not a new
    // one each time. Callers get a copy; changes to it count only through SetUser.
    auto property = UserProperty();
    // Kept in the cached property without a save: stored once something sets it.
    if (!property->Value()) property->SetValue(std::make_shared<UserData>(UserData::Random()));
    return *property->Value();
}

void MatchSystem::SetUser(const UserData& user) {
    auto property = UserProperty();
    property->SetValue(std::make_shared<UserData>(user));
    property->Save();
}

void MatchSystem::UpdateUser(const UserData& user, std::function<void()> onSuccess,
                             std::function<void(const EncryptedClient::RequestError&)> onError) {
    MatchClient::UpdateUser(
        user,
        [onSuccess = std::move(onSuccess)](const nlohmann::json& data) {
            // Stored before the callback and the event, so that both already read the service's
            // record, id included, through User(). A failed request leaves the stored user
            // untouched.
            SetUser(UserData::Parse(data));
            if (onSuccess) onSuccess();
            OnUserUpdate.Invoke();
        },
        [onError = std::move(onError)](const EncryptedClient::RequestError& error) {
            if (onError) onError(error);
        },
        RegistrationTimeout);
}

Engine::Routine MatchSystem::CheckUser() {
    // The flag lives for the whole routine and the waits hold no copy of it: a request's callbacks may
    // outlive the routine, the routine never outlives its flag.
    const auto answered = std::make_shared<bool>(false);
    for (;;) {
        // Offline there is nothing to register with: no request is made up (and so nothing allocated in
        // the frames of a race) until a service is set up.
        while (!MatchClient::Online()) co_yield Engine::Wait::SecondsRealtime(RegistrationInterval);
        // Ends the routine without a request for a player who registered in an earlier session.
        if (HasId(User())) break;
        // One registration at a time: a slow service must not receive a second user for this
        // installation while the first is still being stored.
        *answered = false;
        UpdateUser(
            User(), [answered] { *answered = true; },
            [answered](const EncryptedClient::RequestError&) { *answered = true; });
        while (!*answered) co_yield Engine::Wait::NextFrame();
        // Checked again because an answer alone is not enough: the request may have failed, or the
        // returned record may lack an id. Either way the next attempt waits for the interval.
        if (HasId(User())) break;
        co_yield Engine::Wait::SecondsRealtime(RegistrationInterval);
    }
}

const std::vector<std::string>& MatchSystem::DefaultNames() {
    const auto& names = Config().defaultNames;
    if (!names.empty()) return names;
    // Static because a reference is returned; the names of a temporary Settings would be gone by
    // then.
    static const std::vector<std::string> fallback = Settings{}.defaultNames;
    return fallback;
}

std::string MatchSystem::GetRandomName() {
    return Vantrel::ExtensionMethods::PickRandom(DefaultNames(), NameRandom());
}

// The same seed gives the same name as long as the list is unchanged: with 10 names, seed 23 picks
// index 3. A negative seed gives an empty name, as its conversion to an unsigned index would be
// meaningless.
std::string MatchSystem::GetRandomName(int seed) {
    const auto& names = DefaultNames();
    if (names.empty() || seed < 0) return {};
    return names[static_cast<std::size_t>(seed) % names.size()];
}

// ---- the match race ------------------------------------------------------------------------------

GameMode MatchSystem::StartedMatch() {
    return StartedMatchProperty()->Value();
}

// Saved at once, because the mark has to survive a process that ends in the middle of the race.
void MatchSystem::SetStartedMatch(GameMode mode) {
    auto property = StartedMatchProperty();
    property->SetValue(mode);
    property->Save();
}

// The race's variables and the saved mark are set only after StartRace has returned. The arguments
// are taken by value, which lets Restart pass the very variables that are replaced here.
void MatchSystem::StartMatch(std::shared_ptr<const Match> match, Ghosts ghosts, bool restartable) {
    if (!match) {
        Engine::Debug::LogWarning("[match] A match race cannot start without a match");
        return;
    }
    SetupGhostCars(ghosts);
    RaceFlow::StartRace(match->mode, match->rule, match->map, match->track, {});
    AttachHandlers();
    SetStartedMatch(match->mode);
    // Must be built before `ghosts` is moved away. Null entries are skipped, so indices can differ
    // from the list used for the cars: {A, null, B} is kept here as {A, B}.
    auto copies = std::make_shared<std::vector<RaceGhost>>();
    for (const auto& ghost : ghosts)
        if (ghost) copies->push_back(*ghost);
    s_ghosts = std::move(copies);
    s_ghostList = std::move(ghosts);
    s_match = std::move(match);
    s_restartable = restartable;
}

void MatchSystem::Restart() {
    if (!s_match) return;
    // Clears the attached flag too, so that StartMatch adds the handlers anew once the race has
    // been started again.
    DetachHandlers();
    StartMatch(s_match, s_ghostList, s_restartable);
}

void MatchSystem::StartLocalRace(std::shared_ptr<const Match> match) {
    if (!match) return;
    // Built in a statement of its own, as `match` is moved in the next one. The list has one
    // entry, and StartMatch copes with a null one.
    Ghosts ghosts{RaceGhost::LoadGhost(match->mode, match->rule, match->map, match->track)};
    StartMatch(std::move(match), std::move(ghosts), true);
}

// Picks the configured runs of the same map and track, whatever their mode or rule, and gives each
// another car. It works on copies, so the configuration keeps its own cars.
MatchSystem::Ghosts MatchSystem::GetLocalGhosts(const Match& match, const std::vector<RaceGhost>& localGhosts) {
    Ghosts local;
    for (const RaceGhost& configured : localGhosts) {
        if (configured.map != match.map || configured.track != match.track) continue;
        RaceGhost prerecorded = configured;
        prerecorded.Prerecorded = true;
        std::shared_ptr<RaceGhost> copy = prerecorded.ChangeRandomCar();
        if (!copy) continue;
        // Set again on the new run, so the mark holds whatever ChangeRandomCar carries over.
        copy->Prerecorded = true;
        local.push_back(std::move(copy));
    }
    return local;
}

// Fills the list up to the wanted number and makes the racers distinguishable from the player and
// from each other. A list that is already longer is not cut.
MatchSystem::Ghosts MatchSystem::SetupGhosts(const Match& match, int opponentCount, Ghosts ghosts,
                                             const std::vector<RaceGhost>& localGhosts) {
    // Starts with the player's own name, so a ghost that bears it is renamed as well.
    std::set<std::string> names{User().username};
    const int missing = opponentCount - static_cast<int>(ghosts.size());
    if (missing > 0) {
        // The local runs are used in turn: with 5 opponents wanted, 2 given and 2 local runs, the
        // 3 places go to local 0, 1 and 0. The repeated entry is the same object until the loop
        // below clones it for its second name.
        const Ghosts local = GetLocalGhosts(match, localGhosts);
        for (int i = 0; i < missing && !local.empty(); ++i)
            ghosts.push_back(local[static_cast<std::size_t>(i) % local.size()]);
    }
    const int playerCar = PlayerCarId();
    for (std::shared_ptr<RaceGhost>& ghost : ghosts) {
        if (!ghost) continue;
        // A ghost in the player's car model gets another colour, so the two can be told apart. The
        // run is replaced in the list, and its prerecorded mark is carried over by hand.
        if (ghost->CarId() == playerCar) {
            const bool prerecorded = ghost->Prerecorded;
            ghost = ghost->ChangeRandomColor();
            ghost->Prerecorded = prerecorded;
        }
        const std::string& name = ghost->Username();
        if (name.empty() || names.contains(name)) {
            // A copy: the same prerecorded run can race twice, each under its own name.
            const bool prerecorded = ghost->Prerecorded;
            ghost = ghost->Clone();
            ghost->Prerecorded = prerecorded;
            // The id stays with the run while the name is replaced. Redrawing is bounded because a
            // short list can run out: with 3 default names at most 12 redraws follow, and then a
            // repeated name stands.
            ghost->user = UserData{ghost->user.id, std::nullopt, GetRandomName()};
            // Never the name of another racer, while the list has names to spare.
            for (std::size_t tries = 0; names.contains(ghost->user.username) && tries < 4 * DefaultNames().size();
                 ++tries)
                ghost->user.username = GetRandomName();
        }
        // Asked of the ghost again, since `name` belongs to the run before a possible clone.
        names.insert(ghost->Username());
    }
    return ghosts;
}

// The position in the list is the number of the ghost car. Null entries are passed on too, so the
// ghosts after them keep their numbers.
void MatchSystem::SetupGhostCars(const Ghosts& ghosts) {
    for (std::size_t i = 0; i < ghosts.size(); ++i)
        SetGhostCar(static_cast<int>(i), ghosts[i]);
}

// The summary is stored before the mode's handler runs, so that handler can read it through
// SummaryData(). The mode comes from storage, which lets CheckStartedMatch use the same path after
// a new start of the program. Clearing the mark at the end keeps the race from being settled
// again.
void MatchSystem::HandleMatchResult(std::shared_ptr<MatchSummaryData> summary) {
    s_summary = std::move(summary);
    switch (StartedMatch()) {
    case GameMode::League: HandleLeagueResult(); break;
    case GameMode::Tournament: HandleTournamentResult(); break;
    case GameMode::Qualifying: HandleQualifyingResult(); break;
    default: break;
    }
    SetStartedMatch(GameMode::None);
}

// Sorts failures into two popups: 404 asks for an upgrade, while 0 (a failure in the client), 408,
// 429 and 500 show the connection error. The loading screen is hidden in both cases.
void MatchSystem::HandleRequestError(const EncryptedClient::RequestError& error) {
    // 408 and 429 mean a busy service, not an old game.
    const bool upgrade = error.code >= 1 && error.code <= 499 && error.code != 408 && error.code != 429;
    Engine::Debug::LogWarning("[match] The match service request failed (" + std::to_string(error.code) + "): " +
                              error.message);
    if (upgrade) {
        ShowUpgradePopup();
    } else {
        PopupRequest request;
        request.title = "CONN_ERROR_TITLE";
        request.message = "CONN_ERROR_DESC";
        request.clickAway = true;
        UIRequests::ShowInfoPopup(std::move(request));
        UIRequests::SetCurrentPopup(PopupType::ConnectionError);
    }
    RaceHooks::Loading.hide(false);
}

// Settles the leftover race through the mode's handler alone: OnGameOver does not run, so no
// experience is added and OnMatchEnd is not raised.
void MatchSystem::CheckStartedMatch() {
    if (StartedMatch() == GameMode::None) return;
    Engine::Debug::Log("[match] A match race left unfinished is settled as cancelled");
    auto summary = std::make_shared<MatchSummaryData>();
    summary->result = GameResult::Cancel;
    summary->ranking = CancelledRanking;
    HandleMatchResult(std::move(summary));
    SetStartedMatch(GameMode::None);
    // Settled: no race of this process has a summary yet.
    s_summary.reset();
}

void MatchSystem::OnGameOver() {
    // Watching a replay also ends in a game over, but it must not count as a race or earn rewards.
    if (ReplayState::Playback()) return;
    const float time = RaceGhost::LastRaceTime();
    const bool cancelled = RaceFlow::GameCanceled();
    const bool byUser = RaceFlow::GameCanceledByUser();

    auto runs = ActiveGhostRuns();
    std::stable_sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const int ghostCount = static_cast<int>(runs.size());
    // The number of ghosts ahead is also the player's index in the sorted list. With ghosts at
    // 61.2, 63.0 and 65.5 and the player at 63.0, only the first is strictly faster: index 1,
    // ranking 2, so a tie goes to the player. A cancelled race keeps the full count and puts the
    // player last.
    int ahead = ghostCount;
    if (!cancelled)
        ahead = static_cast<int>(std::count_if(runs.begin(), runs.end(), [time](const auto& run) { return run.second < time; }));

    auto summary = std::make_shared<MatchSummaryData>();
    for (const auto& run : runs)
        summary->racers.push_back(run.first);
    summary->racers.insert(summary->racers.begin() + ahead, PlayerGhost());
    summary->ghosts = ghostCount;
    summary->ranking = ahead + 1;
    // The user's own cancelling is tested first, otherwise it would count as a loss like other
    // cancelled races. Being last loses: with 3 ghosts, rankings 1 to 3 win and 4 loses. The lower
    // bound of 1 makes a finished race without ghosts a win.
    if (byUser)
        summary->result = GameResult::Cancel;
    else if (cancelled || summary->ranking > std::max(1, ghostCount))
        summary->result = GameResult::Lose;
    else
        summary->result = GameResult::Win;
    summary->playerTime = time;
    summary->rewardExps = !cancelled && RaceFlow::CurrentMode() != GameMode::None ? Config().rewardExps : 0;

    HandleMatchResult(summary);
    // Reads the stored summary again, as the mode's handler may have changed or replaced it.
    if (s_summary && s_summary->rewardExps != 0) AddExp(s_summary->rewardExps);
    RaceGhost::SaveBestGhost();
    // Raised last, when the result is settled; the summary stays readable until OnPostGameOver.
    OnMatchEnd.Invoke();
}

// Once the match is gone, Restart does nothing. The mark in storage is not touched here;
// HandleMatchResult has the task of clearing it.
void MatchSystem::OnPostGameOver() {
    DetachHandlers();
    s_summary.reset();
    s_ghosts.reset();
    s_ghostList.clear();
    s_match.reset();
    s_restartable = false;
}

bool MatchSystem::Restartable() {
    return s_restartable;
}

std::shared_ptr<MatchSummaryData> MatchSystem::SummaryData() {
    return s_summary;
}
std::shared_ptr<const Match> MatchSystem::CurrentMatch() {
    return s_match;
}
void MatchSystem::SetSummaryData(std::shared_ptr<MatchSummaryData> summary) {
    s_summary = std::move(summary);
}
void MatchSystem::SetCurrentMatch(std::shared_ptr<const Match> match) {
    s_match = std::move(match);
}
// The caller shares ownership, so the list it holds stays valid after OnPostGameOver lets go of
// it.
std::shared_ptr<const std::vector<RaceGhost>> MatchSystem::CurrentGhosts() {
    return s_ghosts;
}
// Changes only what CurrentGhosts returns; the ghost cars and the list for a restart stay as they
// are.
void MatchSystem::SetCurrentGhosts(std::shared_ptr<const std::vector<RaceGhost>> ghosts) {
    s_ghosts = std::move(ghosts);
}

// Resets the race's variables and handlers only; the stored user and started mode remain.
void MatchSystem::ResetStaticState() {
    OnPostGameOver();
}

} // namespace Game
