#pragma once
// The battle pass: a monthly ladder of reward levels reached with flags (from quest claims, or bought
// with gems), each level with a reward on a free and on a premium track, claimed strictly in level
// order on each track. A season is one calendar month of local time on the trusted clock; when it ends
// while the game runs, flags, claims and the premium track are reset. The levels are the configuration
// section `battlePass`; the player's state lives in the game-storage container "BattlePass".
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/core/types/BoxType.h"

#include <string_view>
#include <vector>

namespace Engine {
class Transform;
}

namespace Game {

class BattlePass {
public:
    static constexpr std::string_view DataContainerKey = "BattlePass";
    static constexpr std::string_view FlagsKey = "Flags";
    static constexpr std::string_view PremiumActivatedKey = "PremiumActivated";
    static constexpr std::string_view GrantedFreeRewardIdKey = "GrantedFreeRewardId";
    static constexpr std::string_view GrantedPremiumRewardIdKey = "GrantedPremiumRewardId";
    static constexpr std::string_view RefreshTimeKey = "RefreshTime";

    // One level. Each list holds one entry per track: index 0 free, 1 premium. A track's reward is the
    // first that is set of box, coins, gems, car and part.
    struct Reward {
        int id = 0;       // the level number, equal to its place in the list
        int minFlags = 0; // flags that reach it; ascending, 0 for the first level
        std::vector<BoxType> box{BoxType::None, BoxType::None}; // None: no box
        std::vector<int> coins{0, 0};                            // below 1: none
        std::vector<int> gems{0, 0};                             // below 1: none
        std::vector<int> car{-1, -1};  // the CarRarity of one random blueprint; -1: none
        std::vector<int> part{-1, -1}; // the PartRarity of one random part; -1: none

        // A track's entry of a list, the `none` value for an entry the list lacks.
        static int At(const std::vector<int>& list, bool premium, int none);
        BoxType Box(bool premium) const;
        int Coins(bool premium) const { return At(coins, premium, 0); }
        int Gems(bool premium) const { return At(gems, premium, 0); }
        int Car(bool premium) const { return At(car, premium, -1); }
        int Part(bool premium) const { return At(part, premium, -1); }
    };

    // The levels, in level order (the configuration section).
    std::vector<Reward> rewards;

    static const BattlePass& Config();
    static const std::vector<Reward>& Rewards() { return Config().rewards; }

    // The stored values; each setter saves its value at once.
    static int Flags();
    static void SetFlags(int flags);
    static bool PremiumActivated();
    static void SetPremiumActivated(bool activated);
    static int GrantedFreeRewardId();
    static void SetGrantedFreeRewardId(int id);
    static int GrantedPremiumRewardId();
    static void SetGrantedPremiumRewardId(int id);
    // When the season ends (UTC); GetRefreshTime() when never stored.
    static Engine::DateTime RefreshTime();
    static void SetRefreshTime(Engine::DateTime time);

    // The last level whose minFlags the flags reach (the first level when none does); null without levels.
    static const Reward* CurrentReward();
    // The first level above the flags; null at the last level.
    static const Reward* NextReward();
    // CurrentReward's id; 0 without levels.
    static int CurrentId();
    // CurrentId plus the share of the way to the next level; CurrentId + 0.999 at the last level.
    static float Progress();
    // The season's number, counted in months from the start of 2022 by the stored end's UTC month; never
    // below 0.
    static int CurrentSeason();
    // Seconds from the trusted now to the season's end, never below 0.
    static float TimeToNextRefresh();
    // The end of the season that holds the trusted now: 00:00 local time on the first day of the next
    // month, in UTC.
    static Engine::DateTime GetRefreshTime();
    // Stores GetRefreshTime() as the season's end; it is trusted from then on when the server's time is
    // known.
    static void UpdateRefreshTime();

    // The season check, each menu frame and before flags or the premium track change. Nothing happens
    // before the time server has answered in the run. At the first check with the server's time, a
    // season whose stored end has passed (it ended while the game was closed) is reset once; otherwise
    // the end is derived again from the trusted now. Later checks reset the season once its end passes.
    static void CheckSeasonTime();

    // Adds flags (quest claims, bought levels); OnLevelChange when the level changes.
    static void AddFlags(int flags);
    // Turns the premium track on for the season.
    static void ActivatePremiumPass();

    // The track has a reward at that level.
    static bool CheckRewardExists(const Reward& reward, bool premium);
    // The track's reward at that level has been claimed.
    static bool CheckRewardGranted(const Reward& reward, bool premium);
    // The lowest claimable level of one track, up to the current level; -1 when none. The premium track
    // has none while it is off.
    static int GetFirstAvailableId(bool premium);
    // The lower of the two tracks' claimable levels; -1 when neither has one.
    static int GetFirstAvailableId();
    // Claims a track's reward at a level: only the first claimable level of the track pays; the others
    // do nothing. Coins and gems fly from `cardTrans` to the top bar. The claim marks every level up to
    // this one.
    static void GiveReward(const Reward& reward, bool premium, Engine::Transform* cardTrans);

    // A new season: no flags, no claims, the premium track off, the next end; OnSeasonChange.
    static void ResetSeason();
    static void ResetData() { ResetSeason(); }

    // Forgets that the season's end was derived from the server's time in this run, as at the start of
    // a run (tests).
    static void ResetRunState();

    static inline Engine::Event<> OnLevelChange;
    static inline Engine::Event<> OnSeasonChange;
    static inline Engine::Event<> OnRewardGranted;
    static inline Engine::Event<> OnPremiumActivated;

private:
    static inline bool _refreshTimeTrustable = false;
};

} // namespace Game
