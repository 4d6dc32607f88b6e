#pragma once

#include "engine/core/Event.h"
#include "game/core/Hook.h"
#include "game/core/types/BoxType.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/track/Match.h"
#include "game/vehicles/GhostCar.h"

#include <memory>
#include <vector>

namespace Engine {
class Transform;
} // namespace Engine

namespace Game {

// The tournament: a board of tours, each a race offer against recorded opponents. Winning a tour earns
// it up to three stars; the stars of the board add up to a total that opens a ladder of star rewards
// (coins, gems or a box). The board is replaced by a new random one every refresh period, or earlier for
// gems once the whole ladder is collected; the number of tours grows with the player's experience level.
// The match flow itself is the match system's, which hands the results of tournament races back here.
//
// The instance fields are the `tournament` section of the configuration asset.
class Tournament {
public:
    static constexpr const char* DataContainerKey = "Matches";
    static constexpr const char* CurrentToursKey = "TournamentTours";
    static constexpr const char* RefreshTimeKey = "TournamentRefreshTime";
    static constexpr const char* PlayedMapsKey = "TournamentPlayedMaps";
    static constexpr const char* GrantedRewardKey = "TournamentGrantedReward";

    // One race offer of the board, with the best result raced on it so far.
    struct Tour : Match {
        int stars = 0; // 0 to 3

        Tour() { mode = GameMode::Tournament; }
        explicit Tour(const Match& match) : Match(match) {
            mode = GameMode::Tournament;
            stars = 0;
        }
    };

    // One step of the star ladder: opened by `minStars` stars in all, it gives one kind of thing, the
    // first of coins, gems and a box that it holds.
    struct Reward {
        int coins = 0;
        int gems = 0;
        BoxType box = BoxType::None; // None: no box
        int minStars = 0;
    };

    int opponentCount = 3;
    int toursAmount = 10;      // slots on the board, open or locked
    int refreshPeriod = 10800; // seconds a board lasts
    int refreshGems = 10;      // the price of an early refresh
    int potentialOffset = 20;
    std::vector<int> tourExpLevels; // the experience level index each slot needs, in slot order
    std::vector<Reward> starRewards; // the ladder, in ascending minStars
    std::vector<int> rewardCoins;    // by place, first place first
    std::vector<Match> defaultTours; // the very first board
    std::vector<RaceGhost> ghosts;   // prerecorded opponents of any map and track
    DynamicSpeedConfig baseSpeed;    // scaled down slot by slot for prerecorded opponents

    // After each reward grant.
    static inline Engine::Event<> OnRewardGranted;

    static const Tournament& Config();
    // The mode's offers: one per track of every enabled map open to the mode at the player's level.
    static const std::vector<Match>& Matches();

    // The stored board as it stands (not built or rebuilt); writes save it.
    static std::vector<Tour>& CurrentTours();
    static void SetCurrentTours(std::vector<Tour> tours);
    static void SaveCurrentTours();
    // The maps ever put on a board.
    static std::vector<int> PlayedMaps();
    // The ladder index of the last reward granted; -1 for none. Setting saves it.
    static int GrantedReward();
    static void SetGrantedReward(int index);

    // The slots the player's experience level opens.
    static int UnlockedToursAmount();
    // The stars of the board in all.
    static int TotalStars();
    // Seconds since the board was built; infinity before the first.
    static float TimeSinceLastRefresh();
    // Seconds to the next rebuild, never below 0; 0 before the first board.
    static float TimeToNextRefresh();

    // The board index of the tour raced last; -1 for none.
    static int LastTourIndex();
    static void SetLastTourIndex(int index);
    static void ResetLastTourIndex();

    // The board, built or rebuilt first when due: the default board the first time, a random one when
    // it is empty or more than the refresh period old.
    static std::vector<Tour>& GetTours();
    static void SetupDefaultTours();
    // A new random board for the open slots; the ladder starts over.
    static void RefreshTours();
    // Random tours for slots opened since the board was built.
    static void FillTours();
    // One random tour appended to the board; false (and the board unchanged) when the mode has no match.
    static bool AddRandomTour();

    static bool CheckRewardGranted(const Reward& reward);
    static bool CheckRewardAvailable(const Reward& reward);
    // The lowest ladder index whose reward is available; -1 for none.
    static int GetAvailableRewardId();
    // Grants an available reward: its coins or gems fly from the card to the top bar, its box is saved
    // and flies from the card into the box overlay.
    static void GiveReward(const Reward& reward, Engine::Transform* cardTrans);

    // Asks the service for opponents of the tour at that board index and starts its race.
    static void StartMatch(int index);
    static void StartMatch(const Tour& tour);
    // Starts the race of the tour at that board index with the service's ghosts (none: prerecorded
    // ones only).
    static void StartMatch(int index, MatchSystem::Ghosts serverGhosts);
    // Prerecorded opponents follow the base speed profile, scaled by slot; the service's follow the
    // player by themselves while the tour has no estimated time.
    static void SetupGhostCars(const Match& tour, const MatchSystem::Ghosts& opponents);

    // A prerecorded ghost of the match's map and track exists.
    static bool LocalGhostExists(const Match& match);
    // One more prerecorded ghost, for this process only.
    static void AddLocalGhost(const RaceGhost& ghost);
    // The configured prerecorded ghosts and those added.
    static std::vector<RaceGhost> LocalGhosts();

    // Pays a finished tournament race from the match system's summary and gives the tour its stars.
    static void HandleMatchResult();
    // Empties the board and forgets its build time; the maps played and the granted reward stay.
    static void ResetData();
    // Back to a new process's state (tests).
    static void ResetStaticState();

    // The box overlay flying a won box in from a card (filled by the menus).
    static inline constinit Hook<void(BoxType, Engine::Transform*)> PlayBoxAnimation;
};

} // namespace Game
