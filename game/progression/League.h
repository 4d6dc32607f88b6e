#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/Hook.h"
#include "game/online/MatchClient.h"
#include "game/online/RaceGhost.h"
#include "game/track/Match.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game {

// The league: a ladder of tiers. In each cycle the player belongs to one division, a group of players
// who race the same track under the same rule, ranked by their best time. When the cycle ends, the
// player's place falls into a reward band: coins, gems and keys, and maybe one tier up.
//
// The league's entry stays closed: `Unlocked` is false and no division is asked of the match service.
// Everything else works on a division held in the game storage: its race against the members' ghosts,
// the posted run whose reply replaces the division, the overtaking tip and the cycle's reward.
//
// The instance fields are the `league` section of the configuration asset.
class League {
public:
    static constexpr const char* DataContainerKey = "Matches";
    static constexpr const char* DivisionKey = "LeagueDivision";
    static constexpr const char* TierKey = "LeagueTier";
    // Seconds the overtaking tip stays.
    static constexpr float SurpassTipDuration = 2.0f;

    // One reward band: the next `amount` places of the ranking.
    struct Reward {
        int amount = 0;
        int coins = 0;
        int gems = 0;
        bool normalKey = false;
        bool superKey = false;
        bool promote = false;
    };

    // The player's group of one cycle: its race offer, its members' runs and the cycle's end.
    struct Division : Match {
        std::string id;
        // Best time first, members without a time last; the player is always among them.
        std::vector<std::shared_ptr<RaceGhost>> ghosts;
        Engine::DateTime cycleEnd; // UTC
        // The cycle had ended when the division was read; not looked at again later.
        bool cycleEnded = false;

        Division() {
            mode = GameMode::League;
            carType = -1;
        }

        // A division of the service's reply; null for a reply that is not an object, has no "players"
        // list or no readable "cycleEnd".
        static std::shared_ptr<Division> Parse(const nlohmann::json& json);
        // The member order: timed members by time, then the members without a time (0 or less).
        static int Compare(const std::shared_ptr<RaceGhost>& x, const std::shared_ptr<RaceGhost>& y);
        // The position of the player's own entry (by user id); -1 when absent.
        int PlayerIndex() const;
    };

    int unlockLevel = 5; // the experience level index at which the league would open (shown as that index + 1)
    int tiersCount = 6;   // the stored tier stays within 0 .. tiersCount - 1
    int opponentCount = 3;
    float fgRequestInterval = 10.0f; // seconds, on the league page while it shows a division
    float bgRequestInterval = 60.0f; // seconds, elsewhere
    std::vector<Reward> rewards;     // best places first

    // After a new division was stored.
    static inline Engine::Event<> OnDivisionUpdate;
    // A division request failed.
    static inline Engine::Event<const RequestError&> OnRequestError;

    static const League& Config();
    // Whether the player has reached the league: never, the league stays closed.
    static bool Unlocked() { return false; }
    // The league's race offers.
    static const std::vector<Match>& Matches();

    // The stored division, or null; setting saves it.
    static std::shared_ptr<Division> CurrentDivision();
    static void SetCurrentDivision(std::shared_ptr<Division> division);
    // The stored tier; setting clamps it to 0 .. tiersCount - 1 and saves it.
    static int CurrentTier();
    static void SetCurrentTier(int tier);

    // Real seconds since the last answer to a division request.
    static float TimeSinceLastRequest();
    // The wait between division requests: on the league page 0 while it has no division, else the
    // foreground interval; elsewhere the background one.
    static float RequestInterval();

    // The places in the division before and after the last league race (1 = first).
    static int OldRanking();
    static void SetOldRanking(int ranking);
    static int NewRanking();
    static void SetNewRanking(int ranking);

    // At game start: the request loop on the game manager's routines.
    static void Init();
    // Asks for the division: nothing while the league is closed.
    static void RequestDivision();
    // Stores a division reply (one that cannot be read is dropped), with the overtaking tip first when
    // it is the stored division again, and raises OnDivisionUpdate.
    static void HandleRequestSuccess(const nlohmann::json& data);
    static void HandleRequestError(const RequestError& error);
    // The toast naming the first member newly ranked above the player.
    static void CheckRankingChange(const Division& division);

    // The band of a 0-based place; -1 past the last band.
    static int RewardIndex(int place);
    // Whether the ended cycle holds a reward for the player.
    static bool CheckRewardsAvailable();
    // Gives the ended cycle's reward (when the player's place earns one), clears the division and runs
    // onSuccess; a call while another is giving does nothing.
    static void GiveRewards(const std::function<void()>& onSuccess);

    // The opponents of the player's race: the members above, nearest first, then those below.
    static std::vector<std::shared_ptr<RaceGhost>> PickOpponents(const Division& division, int count);
    // Starts a league race against the chosen members' ghosts, after the name's confirmation.
    static void StartMatch();
    // After a league race: the places before and after, and the run posted to the division.
    static void HandleMatchResult();
    // Tier 0 and no division.
    static void ResetData();
    // Back to a new process's state (tests).
    static void ResetStaticState();

    // What the league asks of the screens above it; filled there.
    // The name popup in confirmation mode, running the callback once the name is confirmed.
    static inline constinit Hook<void(std::function<void()>)> ShowNameConfirmation;
    // The loading window's opponents.
    static inline constinit Hook<void(const std::vector<RaceGhost>&)> ShowRaceInfo;
    // The toast with a key's text filled with values, for a number of seconds.
    static inline constinit Hook<void(const std::string&, float, const std::vector<std::string>&)> ShowTipFormat;
    // The league-ends popup with the 1-based place and the band.
    static inline constinit Hook<void(int, const Reward&)> ShowLeaguePopup;

private:
    static Engine::Routine RequestLoop();
};

} // namespace Game
