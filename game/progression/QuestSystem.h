#pragma once
// The daily quests: a set of quests (five by default) drawn at random from the configured kinds and
// replaced at 03:00 local time every day. Race quests advance at game over from the race's driving
// statistics; the others when the matching thing happens anywhere (an upgrade, a box, coins spent). A
// completed quest is claimed for battle-pass flags. The kinds come from the configuration section
// `questSystem`; the set and its refresh time live in the game-storage container "Quests".
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/core/types/BoxType.h"
#include "game/core/types/InterfaceType.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/progression/CurrencyType.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class QuestSystem {
public:
    static constexpr std::string_view DataContainerKey = "Quests";
    static constexpr std::string_view CurrentQuestsKey = "CurrentQuests";
    static constexpr std::string_view RefreshTimeKey = "RefreshTime";
    // Refresh periods below this many seconds are a test mode: the next set comes a period after now.
    static constexpr int TestPeriodLimit = 600;
    // The local hour at which a new day's set arrives.
    static constexpr int RefreshHour = 3;

    enum class Type {
        RaceTimes = 0,
        FirstPlaceTimes = 1,
        PerfectStartTimes = 2,
        DriftMeters = 3,
        NitroDuration = 4,
        FullNitroTimes = 5,
        JumpDuration = 6,
        DestroyEnemyTimes = 7,
        CarUpgradeTimes = 8,
        PartUpgradeTimes = 9,
        BoxOpenTimes = 10,
        ConsumeCoins = 11,
    };

    // One quest kind as configured.
    struct QuestConfig {
        Type type = Type::RaceTimes;
        float target = 1.0f;                        // the amount to reach
        int flags = 0;                              // battle-pass flags paid on claim
        InterfaceType window = InterfaceType::Lobby; // the screen its go button opens
    };

    // The configuration section `questSystem`.
    struct Settings {
        int amount = 5;             // quests per set
        std::vector<QuestConfig> quests;
        int refreshPeriod = 86400;  // seconds of a quest day
    };

    // One quest of the current set; type, value and claimed are stored.
    struct Quest {
        Type type = Type::RaceTimes;
        bool claimed = false;
        float value = 0.0f; // progress, never above the target

        // The first configuration of the type; null when none is configured any more.
        const QuestConfig* Config() const;
        float Target() const;
        int Flags() const;
        InterfaceType Window() const;
        // The target once claimed, else the progress.
        float Value() const;
        // Claimed, or the progress has reached the target (a quest without configuration only when claimed).
        bool Completed() const;
        // 1 once claimed, else value / target (0 without configuration).
        float Progress() const;
        // "QUEST_" and the type's number.
        std::string LocaleStringKey() const;
        // Adds progress, cut at the target, and raises OnQuestChange; saves nothing.
        void Update(float progress);
        // Claims the quest, saves the set and adds multiplier × flags to the battle pass; a quest
        // already claimed pays nothing again.
        void GiveReward(int multiplier);
    };

    // A quest's progress or reward state changed (raised before the save).
    static inline Engine::Event<const Quest&> OnQuestChange;
    // A new set was made.
    static inline Engine::Event<> OnQuestsRefresh;

    // The section read at Init (the active configuration's before), without configurations whose
    // target is 0 or less.
    static const Settings& Config();
    // The current set, as stored.
    static std::vector<std::shared_ptr<Quest>>& CurrentQuests();
    // When the next set is due (UTC); the smallest date-time while none was stored. Setting saves it.
    static Engine::DateTime RefreshTime();
    static void SetRefreshTime(Engine::DateTime time);
    // Seconds to RefreshTime on the trusted clock, never below 0.
    static float TimeToNextRefresh();

    // Takes the section, draws a first set when none is stored, and follows game over, car and part
    // changes, opened boxes and currency changes.
    static void Init();
    // Draws a new set once the refresh time has passed, only when the time server has answered.
    static void CheckRefreshTime();
    // Draws a new set, stores it with the next refresh time and raises OnQuestsRefresh.
    static void Refresh();
    // 03:00 local time on today's date before 03:00, else on the date a period later (UTC); now plus
    // the period in the test mode.
    static Engine::DateTime GetRefreshTime();
    static const QuestConfig* GetQuestConfig(Type type);
    // A copy of the current set: open quests by progress, highest first, then the claimed ones.
    static std::vector<std::shared_ptr<Quest>> GetSortedQuests();
    // Negative when a sorts before b, positive after it.
    static int Compare(const Quest& a, const Quest& b);
    static void ResetData();
    // Leaves out, with a warning each, the configurations whose target is 0 or less (read at load).
    static void LeaveOutInvalidRecords(std::vector<QuestConfig>& quests);

    // Advances the race quests from the race just finished; nothing for a replay or a race the player
    // cancelled.
    static void OnGameOver();
    static void OnCarStatusChange(const CarModel& car, int amount, CarStatusSource source);
    static void OnPartStatusChange(const CarPart& part, PartStatusSource source);
    static void OnBoxOpen(BoxType type, const std::string& source);
    static void OnCurrencyChange(CurrencyType type, const std::string& source, int amount);
};

} // namespace Game
