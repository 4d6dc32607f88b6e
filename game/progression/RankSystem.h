#pragma once
// The rank seasons: the player's cups place them on a ladder of ranks, each entered at a minimum cup
// count; most ranks carry a one-time reward claimed in ladder order. Qualifying matches win or lose cups
// by finishing place, losses being forgiven below the protected tier. A season is a calendar month in
// local time: when it ends, the cups are pulled down by the current rank's reset factor and the rewards
// of every rank still held count as claimed. The ladder comes from the configuration section
// `rankSystem`; the cups, the claims and the season end live in the game-storage container "Ranks".
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/core/types/BoxType.h"
#include "game/core/types/CarRarity.h"
#include "game/core/types/PartRarity.h"

#include <string_view>
#include <vector>

namespace Engine {
class Transform;
}

namespace Game {

// One rank of the ladder.
struct RankConfig {
    int id = 0;      // its index in the ladder
    int minCups = 0; // cups needed to hold it; the first rank has 0
    int tier = -1;   // the named tier it opens ("TIER_{0}"), negative for an intermediate rank
    BoxType box = BoxType::None;
    int coins = 0;
    int gems = 0;
    CarRarity car = static_cast<CarRarity>(-1);   // a random blueprint of that rarity; -1 for none
    PartRarity part = static_cast<PartRarity>(-1); // a random part of that rarity; -1 for none
    // Cups a qualifying match wins or loses while this is the current rank, first place first.
    std::vector<int> rewardCups;
    // Share of the cups above the reset floor kept at a season's end; 0 or less keeps every cup.
    float resetFactor = 0.0f;
};

class RankSystem {
public:
    static constexpr std::string_view DataContainerKey = "Ranks";
    static constexpr std::string_view GrantedRewardsKey = "GrantedRankRewards";
    static constexpr std::string_view RankCupsKey = "RankCups";
    static constexpr std::string_view PlayerMaxCupsKey = "PlayerMaxCups";
    static constexpr std::string_view RefreshTimeKey = "RefreshTime";

    // The configuration section `rankSystem`.
    struct Settings {
        int protectedTier = 0; // the tier whose first rank marks where cup losses start to count
        std::vector<RankConfig> ranks; // rising minCups, ids equal to indexes
    };
    static const Settings& Config();

    static inline Engine::Event<> OnCupsChange;
    // The current rank changed.
    static inline Engine::Event<> OnLevelChange;
    static inline Engine::Event<> OnSeasonChange;
    static inline Engine::Event<> OnRewardGranted;

    static const std::vector<RankConfig>& Ranks();

    // ---- stored values ----
    static int Cups();
    static int MaxCups();
    // The highest rank id whose reward counts as claimed; -1 when none.
    static int GrantedRewardId();
    static void SetGrantedRewardId(int id);
    // The season's end (UTC); the start of next month when nothing is stored.
    static Engine::DateTime RefreshTime();

    // ---- the ladder ----
    // The last rank whose minCups the cups reach; null while the ladder is empty.
    static const RankConfig* CurrentRank();
    // Its id; -1 while the ladder is empty.
    static int CurrentId();
    // The first rank whose minCups the cups do not reach; null at the top.
    static const RankConfig* NextRank();
    // The tier of the last rank with a tier of 0 or more that the cups reach; -1 when none.
    static int CurrentTier();
    // The current id plus the way to the next rank; the top id + 0.999 at the top; 0 with no ladder.
    static float Progress();
    // The current rank for a cup count; -1 when none.
    static int RankIdForCups(int cups);

    // ---- cups ----
    // Changes the cups, never below 0; raises OnCupsChange, then OnLevelChange when the rank changed.
    static void AddCups(int cups);
    // A cup change after the loss protection of the low ranks.
    static int GetRewardCups(int cups);

    // ---- rewards ----
    static bool CheckRewardExists(const RankConfig& rank);
    static bool CheckRewardGranted(const RankConfig& rank);
    // The first rank held, with a reward, not yet claimed; -1 when none.
    static int GetFirstAvailableId();
    // Pays the first reward of the rank that applies and records it as claimed; `cardTrans` is where
    // the flying icons start. Nothing for a rank already claimed.
    static void GiveReward(const RankConfig& rank, Engine::Transform* cardTrans);

    // ---- seasons ----
    // The start of next month in local time on the trusted clock, as UTC.
    static Engine::DateTime GetRefreshTime();
    // Seconds from the trusted now to the season's end, never below 0.
    static float TimeToNextRefresh();
    // The season end becomes the start of next month (saved); trusted once the server time is known.
    static void UpdateRefreshTime();
    // The per-frame check in the menu: once the server time is known, a season end reached (now, or
    // while the game was closed) ends the season once.
    static void CheckSeasonTime();
    // The cups after a season reset.
    static int GetResetCups();
    static void ResetSeason();
    // The season end has been derived from the server time during this run.
    static bool RefreshTimeTrustable() { return s_refreshTimeTrustable; }

    // Back to 0 cups and nothing claimed.
    static void ResetData();
    // Forgets the run's state, as at a new start (tests).
    static void ResetStaticState() { s_refreshTimeTrustable = false; }

private:
    static void SetCups(int cups, bool saveContainer);
    static inline bool s_refreshTimeTrustable = false;
};

} // namespace Game
