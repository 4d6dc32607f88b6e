#pragma once

#include "game/core/Hook.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/track/Match.h"
#include "game/vehicles/GhostCar.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

// Qualifying: single races against recorded opponents. The player always has one current offer (a map
// and track, a rule, a car class and a target potential), replaced when its refresh period has run out,
// when the player wins it in first place, or on demand. Opponents are other players' ghosts from the
// match service, or the configured prerecorded ghosts when the service cannot deliver them; a finished
// race pays coins and rank cups by place. The match flow itself is the match system's.
//
// The instance fields are the `qualifying` section of the configuration asset.
class Qualifying {
public:
    static constexpr const char* DataContainerKey = "Matches";
    static constexpr const char* CurrentMatchKey = "QualyfingCurrentMatch";
    static constexpr const char* RefreshTimeKey = "QualyfingRefreshTime";
    static constexpr const char* PlayedMapsKey = "QualyfingPlayedMaps";
    // The A/B test that picks the first offer.
    static constexpr const char* FirstRaceTest = "first_race";

    int opponentCount = 3;
    int refreshPeriod = 300; // seconds an offer lasts
    int potentialOffset = 20;
    std::vector<int> rewardCoins; // by place, first place first
    std::vector<Match> initialMatches;
    std::vector<RaceGhost> ghosts; // prerecorded opponents of any map and track
    DynamicSpeedConfig baseSpeed;  // scaled down slot by slot for prerecorded opponents

    static const Qualifying& Config();
    // The mode's offers: one per track of every enabled map open to the mode at the player's level.
    static const std::vector<Match>& Matches();

    // The current offer; none before the first.
    static std::shared_ptr<const Match> CurrentMatch();
    static void SetCurrentMatch(std::shared_ptr<const Match> match);
    // The maps offered so far.
    static std::vector<int> PlayedMaps();

    // Seconds since the last refresh; infinity without one.
    static float TimeSinceLastRefresh();
    // Whole seconds to the next refresh (rounded up), never below 0; 0 without a refresh.
    static float TimeToNextRefresh();

    // Draws and stores a new current offer on another map, preferring maps not offered yet.
    static void RefreshMatch();
    // Makes one of the configured first offers current (index 0: the first-race test's choice).
    static std::shared_ptr<const Match> GetInitialMatch(int index);
    // The current offer, drawn anew first when forced or when it has run out.
    static std::shared_ptr<const Match> GetMatch(bool forceRefresh);

    // Asks the service for opponents of the current offer and starts its race.
    static void StartMatch();
    // Starts the race with the service's ghosts (none: prerecorded ones only).
    static void StartMatch(std::shared_ptr<const Match> match, MatchSystem::Ghosts serverGhosts);
    // Prerecorded opponents follow the base speed profile, scaled by slot; the service's follow the
    // player by themselves while the match has no estimated time.
    static void SetupGhostCars(const Match& match, const MatchSystem::Ghosts& opponents);

    // A prerecorded ghost of the match's map and track exists.
    static bool LocalGhostExists(const Match& match);
    // One more prerecorded ghost, for this process only.
    static void AddLocalGhost(const RaceGhost& ghost);
    // The configured prerecorded ghosts and those added.
    static std::vector<RaceGhost> LocalGhosts();

    // Pays a finished qualifying race from the match system's summary.
    static void HandleMatchResult();
    // Forgets the offer and its refresh time; the maps offered stay.
    static void ResetData();
    // Back to a new process's state (tests).
    static void ResetStaticState();

    // The analytics' group of an A/B test; throws for a test it does not know. Filled by the analytics.
    static inline constinit Hook<int(const std::string&)> AbVersion;
};

} // namespace Game
