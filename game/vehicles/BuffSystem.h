#pragma once
// The buffs of a race, for now what the track's pick-ups use: the stages offered and taken, the draw
// of a type and a stage, and taking a buff (of the buffs' effects only the coin magnet acts yet).
#include "engine/core/Event.h"
#include "game/vehicles/BuffType.h"

#include <array>
#include <vector>

namespace Game {

// One buff: its kind and its stage (its strength, from 0).
struct Buff {
    BuffType type = BuffType::Speed;
    int stage = 0;
};

// The buff settings.
struct BuffSystemConfig {
    // Number of stages; pick-ups on the track upgrade only below stages − 1.
    int stages = 5;
    // Probability of each stage index, summed in order.
    std::vector<float> stageChances = {0.5f, 0.3f, 0.15f, 0.04f, 0.01f};
    // Seconds of coin magnet per stage step.
    int coinMagnetValue = 10;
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

    static BuffSystemConfig& Config();

    // Subscribes the countdown-start reset (once) and sets every stage to -1.
    static void Init();
    // A uniform draw from `types`, or from all 18 types when there are none.
    static BuffType GerRandomType(const std::vector<BuffType>& types);
    // TimeBank always has stage 2; otherwise a stage drawn from the chances, raised above the stage
    // held for an upgradable type.
    static int GetRandomStage(BuffType type);
    // Speed, BulletTime, PitStop, Melee, Ranged and BloodThirst can be taken again at a higher stage.
    static bool IsUpgradable(BuffType type);
    // Applies a buff, records its stage, raises OnTrigger and the driving event CollectBuff.
    static void Trigger(const Buff& buff);

private:
    static void OnCountdownStart();
};

} // namespace Game
