#pragma once
// The in-race power-ups. A buff-selection gate offers three buffs and the race controls let the player
// pick one; the track's pick-ups apply one directly. Each buff has a type and a stage (its strength,
// from 0); some types can be taken again at a higher stage in the same race. The configuration section
// `buffSystem` holds the values; the static members hold the buffs of the current race, reset at every
// countdown start.
#include "engine/core/Event.h"
#include "game/garage/CarPerf.h"
#include "game/core/types/BuffType.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// One buff: its kind and its stage (its strength, from 0).
struct Buff {
    BuffType type = BuffType::Speed;
    int stage = 0;
};

// The buff settings (the configuration section `buffSystem`).
struct BuffSystemConfig {
    // Number of stages; pick-ups on the track upgrade only below stages − 1.
    int stages = 5;
    // Probability of each stage index, summed in order.
    std::vector<float> stageChances = {0.5f, 0.3f, 0.15f, 0.04f, 0.01f};
    // Performance speed bonus per stage step.
    float speedValue = 0.1f;
    // Seconds added to the time limit, by stage.
    std::vector<float> timeValues = {5.0f, 7.5f, 10.0f, 12.5f, 15.0f};
    // Nitro gauge added per stage step.
    float nitroValue = 0.25f;
    // Health restored per stage step.
    int repairValue = 20;
    // Base of the race-clock scale in the air.
    float bulletTimeValue = 0.9f;
    // Homing missiles per stage step.
    int missileValue = 1;
    // Health added to the checkpoint repair per stage step.
    int pitStopValue = 10;
    // Maximum health added per stage step.
    int maxHpValue = 20;
    // Shield as a fraction of maximum health per stage step.
    float shieldValue = 0.2f;
    // Seconds of coin magnet per stage step.
    int coinMagnetValue = 10;
    // Passed to the enemies' bloodthirst.
    float bloodThirstValue = 0.1f;
};

class BuffSystem {
public:
    static constexpr int kTypeCount = static_cast<int>(BuffType::Count);

    // Raised with the type of every buff taken.
    static inline Engine::Event<BuffType> OnTrigger;
    // The stage the player holds of each type in this race, -1 for none.
    static inline std::array<int, kTypeCount> BuffStages = [] {
        std::array<int, kTypeCount> stages{};
        stages.fill(-1);
        return stages;
    }();
    // The buffs taken in this race, in order.
    static inline std::vector<Buff> CollectedBuffs;

    // The section in force: the configuration asset's, taken at Init.
    static BuffSystemConfig& Config();

    // Takes the configuration's section, subscribes the countdown-start reset (once) and sets every
    // stage to -1.
    static void Init();
    // Applies a buff (nothing for none or an unknown type).
    static void Trigger(const std::optional<Buff>& buff);
    static void Trigger(const Buff& buff) { Trigger(std::optional<Buff>(buff)); }
    // `count` buffs drawn from `types` (all 18 types when empty; a short pool is topped up with draws
    // from itself); each drawn type leaves the pool once, so distinct types give distinct offers.
    static std::vector<Buff> GerRandomBuffs(const std::vector<BuffType>& types, int count);
    // TimeBank always has stage 2; otherwise a stage drawn from the chances, raised above the stage
    // held for an upgradable type.
    static int GetRandomStage(BuffType type);
    // A uniform draw from `types`, or from all 18 types when there are none.
    static BuffType GerRandomType(const std::vector<BuffType>& types);
    // Speed, BulletTime, PitStop, Melee, Ranged and BloodThirst can be taken again at a higher stage.
    static bool IsUpgradable(BuffType type);
    // Only TimeBank has one fixed stage.
    static bool IsConstantStage(BuffType type) { return type == BuffType::TimeBank; }
    // The last buff taken in this race, or none.
    static std::optional<Buff> LastBuff();
    // The performance bonus the buffs give (only its speed is ever set).
    static const CarPerf& EnhancedPerf() { return _enhancedPerf; }

    // "BUFF_{type}", "BUFF_DESC_{type}" and "BUFF_RARITY_{stage}".
    static std::string GetLocaleString(BuffType type);
    static std::string GetDescLocaleString(BuffType type);
    static std::string GetRarityLocaleString(int stage);

    // The countdown-start reset: no stages but the melee and ranged parts on the car, no bonus, no buffs.
    static void OnCountdownStart();

private:
    static void Apply(const Buff& buff);

    static inline CarPerf _enhancedPerf{};
};

} // namespace Game
