/*
 * Draws random buffs for the offers, applies the one taken and keeps the race's record of stages
 * and collected buffs. Init copies the settings and hooks up the reset, which runs again at each
 * countdown start. GerRandomBuffs and GetRandomStage produce offers from the stages already held,
 * and Trigger passes a chosen buff to Apply, then stores its stage, which in turn raises later
 * offers of an upgradable type. All state is static, so there is one set of buffs for the whole
 * game.
 */
#include "game/vehicles/BuffSystem.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/core/ConfigSection.h"
#include "game/core/RaceFlow.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/core/types/PartType.h"
#include "game/racing/CollectibleCoin.h"
#include "game/racing/StageCheckpoint.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/BodyAttachments.h"
#include "game/vehicles/Enemy.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"
#include "game/vehicles/TrackingMissile.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

// Gives null when there is no car or the car has no current body, so callers test only this one
// result.
BodyAttachments* Attachments(PlayerCar* car) {
    Body* body = car ? car->CurrentBody() : nullptr;
    return body ? body->attachments.get() : nullptr;
}

} // namespace

// Created on first use with the defaults from the struct; Init later overwrites it in place, so
// references to it stay valid.
BuffSystemConfig& BuffSystem::Config() {
    static BuffSystemConfig config;
    return config;
}

void BuffSystem::Init() {
    Config() = ConfigSection<BuffSystemConfig>::Active();
    const Engine::Delegate<void()> reset(&BuffSystem::OnCountdownStart);
    // Removing the delegate first means a repeated Init cannot make the reset run twice per
    // countdown.
    RaceFlow::OnCountdownStart.Remove(reset);
    RaceFlow::OnCountdownStart.Add(reset);
    BuffStages.fill(-1);
}

void BuffSystem::OnCountdownStart() {
    BuffStages.fill(-1);
    // Weapons already on the car count as held stages. With a melee part at stage 1, the next
    // melee offer is at least stage 2.
    if (BodyAttachments* attachments = Attachments(PlayerCar::Instance())) {
        BuffStages[static_cast<size_t>(BuffType::Melee)] = attachments->GetPartStage(PartType::Melee);
        BuffStages[static_cast<size_t>(BuffType::Ranged)] = attachments->GetPartStage(PartType::Ranged);
    }
    _enhancedPerf = CarPerf{};
    CollectedBuffs.clear();
    TrackingMissile::ResetLaunches();
}

// ---- drawing offers ---------------------------------------------------------------------------------

BuffType BuffSystem::GerRandomType(const std::vector<BuffType>& types) {
    // The upper bound is exclusive, so the Count value itself is never drawn.
    if (types.empty()) return static_cast<BuffType>(Engine::Random::Range(0, kTypeCount));
    return types[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(types.size())))];
}

int BuffSystem::GetRandomStage(BuffType type) {
    if (type == BuffType::TimeBank) return 2;
    const float r = Engine::Random::value();
    const int index = static_cast<int>(type);
    // A type not yet held has stage -1, which gives a minimum of 0. Types that cannot be upgraded
    // also start from 0, whatever was taken before.
    const int min = IsUpgradable(type) && index >= 0 && index < kTypeCount ? BuffStages[index] + 1 : 0;
    // Stays 0 when the chances are empty or add up to less than the number drawn.
    int stage = 0;
    float sum = 0.0f;
    const auto& chances = Config().stageChances;
    for (size_t i = 0; i < chances.size(); ++i) {
        // Walks the running sum until it reaches r. With chances 0.5, 0.3, 0.15 and r = 0.85 the
        // sums are 0.5, 0.8 and 0.95, so the stage is 2.
        sum += chances[i];
        if (sum >= r) {
            stage = static_cast<int>(i);
            break;
        }
    }
    // If that stage 2 is drawn for a melee weapon held at stage 3, the minimum of 4 wins.
    return std::max(stage, min);
}

std::vector<Buff> BuffSystem::GerRandomBuffs(const std::vector<BuffType>& types, int count) {
    std::vector<BuffType> pool = types;
    if (pool.empty())
        for (int type = 0; type < kTypeCount; ++type)
            pool.push_back(static_cast<BuffType>(type));
    // The pool is not empty here, so the extra draws stay within the requested types. A pool of
    // just Speed with a count of 3 becomes three Speed entries, each getting its own stage later.
    while (static_cast<int>(pool.size()) < count)
        pool.push_back(GerRandomType(pool));
    std::vector<Buff> buffs;
    // A negative count would turn into a huge size_t in the cast, hence the lower bound of 0.
    buffs.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const size_t at = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())));
        const BuffType type = pool[at];
        buffs.push_back(Buff{type, GetRandomStage(type)});
        // Removes one entry, not every entry of that type, so duplicates in the pool can still be
        // drawn.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return buffs;
}

// GetRandomStage consults this to decide whether the held stage sets a minimum for the draw.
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

std::optional<Buff> BuffSystem::LastBuff() {
    if (CollectedBuffs.empty()) return std::nullopt;
    return CollectedBuffs.back();
}

// The key carries the numeric enum value, so reordering BuffType would point existing texts at
// other buffs.
std::string BuffSystem::GetLocaleString(BuffType type) {
    return "BUFF_" + std::to_string(static_cast<int>(type));
}

std::string BuffSystem::GetDescLocaleString(BuffType type) {
    return "BUFF_DESC_" + std::to_string(static_cast<int>(type));
}

std::string BuffSystem::GetRarityLocaleString(int stage) {
    return "BUFF_RARITY_" + std::to_string(stage);
}

// ---- taking a buff ---------------------------------------------------------------------------------

void BuffSystem::Trigger(const std::optional<Buff>& buff) {
    if (!buff) return;
    const int index = static_cast<int>(buff->type);
    // Rejects Count and anything outside the enum before the value is used as an index into
    // BuffStages.
    if (index < 0 || index >= kTypeCount) return;
    // Recorded before Apply, so LastBuff already returns this buff while its effect and the
    // listeners run.
    CollectedBuffs.push_back(*buff);
    Apply(*buff);
    // Stored before OnTrigger is raised, so listeners read the new stage.
    BuffStages[static_cast<size_t>(index)] = buff->stage;
    OnTrigger.Invoke(buff->type);
    RaceEventManager::Trigger(RaceEvent::Type::CollectBuff, RaceEvent::State::Complete);
}

void BuffSystem::Apply(const Buff& buff) {
    const BuffSystemConfig& config = Config();
    // Stages start at 0, so adding one gives the lowest stage an effect as well.
    const int power = buff.stage + 1;
    PlayerCar* car = PlayerCar::Instance();
    switch (buff.type) {
    case BuffType::Speed:
        // Replaces the earlier bonus instead of adding to it: at 0.1 per step, moving from stage 1
        // to stage 2 changes it from 0.2 to 0.3. The cap is 1.
        _enhancedPerf.speed = std::min(config.speedValue * static_cast<float>(power), 1.0f);
        if (car) car->SetAdditionalPerf(_enhancedPerf);
        break;
    case BuffType::Time: {
        const auto& values = config.timeValues;
        if (values.empty()) break;
        // A stage past the end of the list uses its last entry.
        const float seconds = values[static_cast<size_t>(std::clamp(buff.stage, 0, static_cast<int>(values.size()) - 1))];
        RaceTimeManager::AddTimeLimit(seconds);
        // Only the display is rounded, with halves going to the even number: 12.5 seconds are
        // added in full but shown as 12.
        RaceView::ShowOffsetSeconds(static_cast<int>(Engine::Mathf::RoundHalfToEven(seconds)));
        break;
    }
    case BuffType::Nitro:
        NitroManager::Add(config.nitroValue * static_cast<float>(power));
        break;
    case BuffType::Repair:
        if (car) car->AddHp(static_cast<float>(power * config.repairValue));
        break;
    case BuffType::TimeBank:
        StageCheckpoint::SetMode(StageCheckpoint::Mode::Cumulative);
        break;
    case BuffType::BulletTime:
        // Computed from the base each time: 0.9 at stage 2 gives 0.9 cubed, or 0.729.
        RaceTimeManager::SetBulletTimeScale(std::pow(config.bulletTimeValue, static_cast<float>(power)));
        break;
    case BuffType::Missile:
        TrackingMissile::AddMissiles(power * config.missileValue);
        break;
    case BuffType::PitStop:
        StageCheckpoint::AddRepairHp(power * config.pitStopValue);
        break;
    case BuffType::MaxHp:
        if (car && car->MaxHp() > 0) car->AddMaxHp(power * config.maxHpValue);
        break;
    case BuffType::Melee:
        if (BodyAttachments* attachments = Attachments(car)) attachments->InstallRandomPart(PartType::Melee, buff.stage);
        break;
    case BuffType::Ranged:
        if (BodyAttachments* attachments = Attachments(car)) attachments->InstallRandomPart(PartType::Ranged, buff.stage);
        break;
    case BuffType::Shield:
        // Attachments returns null without a car, so car can be used inside this branch. With 100
        // maximum health, 0.2 per step and stage 2, the shield gains 60.
        if (BodyAttachments* attachments = Attachments(car))
            attachments->AddShield(config.shieldValue * static_cast<float>(car->MaxHp()) * static_cast<float>(power));
        break;
    case BuffType::CoinMagnet:
        CollectibleCoin::AddMagnetTime(static_cast<float>(config.coinMagnetValue * power));
        break;
    case BuffType::BloodThirst:
        // The stage does not enter here; each pick passes the same value.
        Enemy::AddBloodthirsting(config.bloodThirstValue);
        break;
    default:
        break;
    }
}

ENGINE_REFLECT(BuffSystemConfig, "Game.BuffSystem", FIELD(stages), FIELD(stageChances), FIELD(speedValue),
               FIELD(timeValues), FIELD(nitroValue), FIELD(repairValue), FIELD(bulletTimeValue), FIELD(missileValue),
               FIELD(pitStopValue), FIELD(maxHpValue), FIELD(shieldValue), FIELD(coinMagnetValue),
               FIELD(bloodThirstValue));

ENGINE_REFLECT_ENUM(BuffType, "Game.BuffType", VALUE(Speed), VALUE(Drift), VALUE(Jump), VALUE(Hill),
                    VALUE(OffRoad), VALUE(Time), VALUE(Nitro), VALUE(Repair), VALUE(TimeBank),
                    VALUE(BulletTime), VALUE(Missile), VALUE(PitStop), VALUE(MaxHp), VALUE(Melee),
                    VALUE(Ranged), VALUE(Shield), VALUE(CoinMagnet), VALUE(BloodThirst), VALUE(Count));

} // namespace Game
