#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/GameMode.h"
#include "game/core/Hook.h"
#include "game/online/EncryptedClient.h"
#include "game/online/MatchSummaryData.h"
#include "game/online/RaceGhost.h"
#include "game/online/UserData.h"
#include "game/track/Match.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Game {

// The core of the match modes (qualifying, tournament, league and realtime races against ghosts): the
// player's record at the match service and its registration, the start of a match race with its ghosts
// in the ghost cars, the result of a finished match (place, win or loss, experience) handed to the mode
// that started it, the settling of a match a quit left unfinished, and the popup of a failed request.
class MatchSystem {
public:
    static constexpr const char* DataContainerKey = "Matches";
    static constexpr const char* UserKey = "User";
    static constexpr const char* StartedMatchKey = "StartedMatch";
    // Real seconds between the answer of one registration and the next one.
    static constexpr double RegistrationInterval = 10.0;
    // Seconds a registration waits for its answer: a slow service still hands over the id it stored.
    static constexpr int RegistrationTimeout = 30;
    // The place of a match that a quit left unfinished.
    static constexpr int CancelledRanking = 2147483647;

    using Ghosts = std::vector<std::shared_ptr<RaceGhost>>;

    // The `matchSystem` section of the configuration asset.
    struct Settings {
        // Experience for a finished (not cancelled) match race.
        int rewardExps = 10;
        // Display names for players without one and for prerecorded ghosts.
        std::vector<std::string> defaultNames{"Racer",  "Speedster", "Drifter",  "Roadrunner",
                                              "Nitro", "Outlaw",    "Maverick", "Blaze"};
    };

    // At the end of a match race's game over (not during a replay), after the summary has been built
    // and the rewards applied.
    static inline Engine::Event<> OnMatchEnd;
    // After a new user record from the service was stored.
    static inline Engine::Event<> OnUserUpdate;

    static const Settings& Config();
    // At game start: settles a match left unfinished, then registers the player until the service has
    // given an id (on the game manager's routines).
    static void Init();

    // ---- the user ----
    // The stored record; until one is stored, a random one decided at the first read.
    static UserData User();
    // Stores the record and saves it.
    static void SetUser(const UserData& user);
    // Sends the record to the service; on success stores the returned one, calls onSuccess, then
    // raises OnUserUpdate. Errors go to onError.
    static void UpdateUser(const UserData& user, std::function<void()> onSuccess,
                           std::function<void(const EncryptedClient::RequestError&)> onError);
    // The registration loop: one request at a time, the next RegistrationInterval real seconds after
    // the previous one answered, until the stored record has an id.
    static Engine::Routine CheckUser();

    // Display names for players without one and for prerecorded ghosts.
    static const std::vector<std::string>& DefaultNames();
    // A uniformly drawn default name, from a stream of its own: the engine's shared random numbers
    // (the race's) are left where they are.
    static std::string GetRandomName();
    // The default name at seed modulo the list's length (seed not negative).
    static std::string GetRandomName(int seed);

    // ---- the match race ----
    // The mode of a match race that has started and not yet produced its result; None otherwise.
    static GameMode StartedMatch();
    static void SetStartedMatch(GameMode mode);

    // Puts the ghosts in the ghost cars, starts the race of the match and attaches the race handlers.
    static void StartMatch(std::shared_ptr<const Match> match, Ghosts ghosts, bool restartable);
    // The running match again with its ghosts (the game manager's restart).
    static void Restart();
    // The match against the player's own stored run of it.
    static void StartLocalRace(std::shared_ptr<const Match> match);
    // The opponents of a match: the service's ghosts (none: empty), topped up to `opponentCount` with
    // the prerecorded ghosts of the match's track, cycling; a ghost on the player's car gets another
    // colour, one without a name or with a name already in the race another name.
    static Ghosts SetupGhosts(const Match& match, int opponentCount, Ghosts ghosts, const std::vector<RaceGhost>& localGhosts);
    // The configured ghosts of the match's map and track as prerecorded opponents; empty for none.
    static Ghosts GetLocalGhosts(const Match& match, const std::vector<RaceGhost>& localGhosts);
    // Ghost car i takes ghost i; a null entry clears that car.
    static void SetupGhostCars(const Ghosts& ghosts);

    // Stores the summary, hands it to the mode of the started match, and clears the started match.
    static void HandleMatchResult(std::shared_ptr<MatchSummaryData> summary);
    // The popup of a failed match-service request, the loading window hidden: the upgrade popup for
    // statuses 1 to 499 other than 408 and 429, the connection popup for the rest.
    static void HandleRequestError(const EncryptedClient::RequestError& error);
    // Settles as cancelled a match race that began and never produced its result.
    static void CheckStartedMatch();

    // The race handlers, attached while a match runs.
    static void OnGameOver();
    static void OnPostGameOver();

    // Whether the running match may be started again (pause menu and summary).
    static bool Restartable();
    // The finished match's summary, or null.
    static std::shared_ptr<MatchSummaryData> SummaryData();
    static void SetSummaryData(std::shared_ptr<MatchSummaryData> summary);
    static std::shared_ptr<const Match> CurrentMatch();
    static void SetCurrentMatch(std::shared_ptr<const Match> match);
    // The opponents' ghosts of the running match; null until they are known.
    static std::shared_ptr<const std::vector<RaceGhost>> CurrentGhosts();
    static void SetCurrentGhosts(std::shared_ptr<const std::vector<RaceGhost>> ghosts);

    // Back to a new process's state: no match, no handlers (tests).
    static void ResetStaticState();

    // What the match system asks of the race and the screens above it; filled there.
    // Ghost car i takes the run (null: clears the car).
    static inline constinit Hook<void(int, std::shared_ptr<RaceGhost>)> SetGhostCar;
    // The runs of the ghost cars holding one, with their race times.
    static inline constinit Hook<std::vector<std::pair<std::shared_ptr<RaceGhost>, float>>()> ActiveGhostRuns;
    // The player car's own run of the race just ended.
    static inline constinit Hook<std::shared_ptr<RaceGhost>()> PlayerGhost;
    static inline constinit Hook<void(int)> AddExp;
    // The popup telling the player to update the game.
    static inline constinit Hook<void()> ShowUpgradePopup;
    // The result handlers of the modes, reading SummaryData.
    static inline constinit Hook<void()> HandleQualifyingResult;
    static inline constinit Hook<void()> HandleTournamentResult;
    static inline constinit Hook<void()> HandleLeagueResult;
};

} // namespace Game
