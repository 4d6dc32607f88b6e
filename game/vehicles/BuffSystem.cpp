#include "game/vehicles/BuffSystem.h"

#include "engine/core/Reflect.h"
#include "engine/math/Random.h"
#include "game/core/GameManager.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/track/CollectibleCoin.h"

#include <algorithm>

namespace Game {

BuffSystemConfig& BuffSystem::Config() {
    static BuffSystemConfig config;
    return config;
}

void BuffSystem::Init() {
    const Engine::Delegate<void()> reset(&BuffSystem::OnCountdownStart);
    GameManager::OnCountdownStart.Remove(reset);
    GameManager::OnCountdownStart.Add(reset);
    BuffStages.fill(-1);
}

void BuffSystem::OnCountdownStart() {
    BuffStages.fill(-1);
    CollectedBuffs.clear();
}

BuffType BuffSystem::GerRandomType(const std::vector<BuffType>& types) {
    if (types.empty()) return static_cast<BuffType>(Engine::Random::Range(0, kTypeCount));
    return types[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(types.size())))];
}

int BuffSystem::GetRandomStage(BuffType type) {
    if (type == BuffType::TimeBank) return 2;
    const float r = Engine::Random::value();
    const int index = static_cast<int>(type);
    const int min = IsUpgradable(type) && index >= 0 && index < kTypeCount ? BuffStages[index] + 1 : 0;
    int stage = 0;
    float sum = 0.0f;
    const auto& chances = Config().stageChances;
    for (size_t i = 0; i < chances.size(); ++i) {
        sum += chances[i];
        if (sum >= r) {
            stage = static_cast<int>(i);
            break;
        }
    }
    return std::max(stage, min);
}

bool BuffSystem::IsUpgradable(BuffType type) {
    switch (type) {
    case BuffType::Speed:
    case BuffType::BulletTime:
    case BuffType::PitStop:
    case BuffType::Melee:
    case BuffType::Ranged:
    case BuffType::BloodThirst:
        return true;
    default:
        return false;
    }
}

void BuffSystem::Trigger(const Buff& buff) {
    const int index = static_cast<int>(buff.type);
    if (index < 0 || index >= kTypeCount) return;
    CollectedBuffs.push_back(buff);
    const int power = buff.stage + 1;
    if (buff.type == BuffType::CoinMagnet)
        CollectibleCoin::AddMagnetTime(static_cast<float>(Config().coinMagnetValue * power));
    BuffStages[index] = buff.stage;
    OnTrigger.Invoke(buff.type);
    RaceEventManager::Trigger(RaceEvent::Type::CollectBuff, RaceEvent::State::Complete);
}

} // namespace Game

namespace Game {

ENGINE_REFLECT_ENUM(BuffType, "Game.BuffType", VALUE(Speed), VALUE(Drift), VALUE(Jump), VALUE(Hill),
                    VALUE(OffRoad), VALUE(Time), VALUE(Nitro), VALUE(Repair), VALUE(TimeBank),
                    VALUE(BulletTime), VALUE(Missile), VALUE(PitStop), VALUE(MaxHp), VALUE(Melee),
                    VALUE(Ranged), VALUE(Shield), VALUE(CoinMagnet), VALUE(BloodThirst), VALUE(Count));

} // namespace Game
