/*
 * Keeps the player's parts in one stored list and works out their stage, perf and combo bonus from
 * catalogue records looked up by id. Giving, installing, uninstalling and upgrading change that
 * list or its parts in place, then raise OnPartStatusChange, then save, so listeners run before
 * the write to storage. Changes to the list's contents also refresh the shared per-type counts
 * before the event. A part holds no more than its record's id, so a part whose record is missing
 * stays in the list while the operations here pass over it.
 */
#include "game/garage/PartSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/core/ConfigSection.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PerfSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game {

ENGINE_REFLECT_ENUM(PartType, "Game.PartType", VALUE(Engine), VALUE(Armor), VALUE(Melee), VALUE(Ranged));
ENGINE_REFLECT_ENUM(PartRarity, "Game.PartRarity", VALUE(Common), VALUE(Rare), VALUE(Epic));
ENGINE_REFLECT_ENUM(PartStatusSource, "Game.PartStatusSource", VALUE(Box), VALUE(Ranks), VALUE(BattlePass),
                    VALUE(Upgrade), VALUE(Install), VALUE(Uninstall), VALUE(Debug));
ENGINE_REFLECT(PartConfig, "Game.PartConfig", FIELD(id), FIELD(type), FIELD(subType), FIELD(rarity),
               FIELD(basicPerf), FIELD(topPerf), FIELD(stageExps), FIELD(coinCostFactor));
ENGINE_REFLECT(CarPart, "Game.CarPart", FIELD(configId), FIELD(exp), FIELD(comboCar), FIELD(comboRate),
               FIELD(installed), FIELD(newAvailable));
ENGINE_REFLECT(PartSystem::ComboLevel, "Game.PartSystem+ComboLevel", FIELD(comboRate), FIELD(comboChance));
ENGINE_REFLECT(PartSystem, "Game.PartSystem", FIELD(parts), FIELD(comboLevels), FIELD(upgradeExpFactor));

namespace {

using Tamsol::Storage::Storage;
using PartList = std::vector<std::shared_ptr<CarPart>>;

// Both accessors below come through here, so reading and saving use the same key and container,
// with an empty list as the default.
auto PartsProperty() {
    return Storage::GetProperty<PartList>(PartSystem::CarPartsKey, {}, PartSystem::DataContainerKey);
}
// The live stored list, every part in it (those without a record included).
PartList& StoredParts() {
    return PartsProperty()->Value();
}
void SaveParts() {
    PartsProperty()->Save();
}

// All four types are entered up front, so a type the player owns nothing of still appears, with 0.
// The map is one static object updated in place, so a reference from PartCountsByType() shows
// later recounts too.
std::map<PartType, int>& Counts() {
    static std::map<PartType, int> counts{
        {PartType::Engine, 0}, {PartType::Armor, 0}, {PartType::Melee, 0}, {PartType::Ranged, 0}};
    return counts;
}
// Counts again from zero instead of adjusting, so the result can't drift from the list. It has to
// run after each change to the list's contents and before the event, or listeners would read old
// numbers.
void Recount() {
    auto& counts = Counts();
    for (auto& [type, count] : counts) count = 0;
    for (const auto& part : StoredParts())
        if (part && part->Config()) ++counts[part->Type()];
}

// The last threshold is the ceiling for feeding. Without a record or thresholds it is 0, which
// leaves no room to feed a part whose experience is 0 or more.
int MaxExp(const CarPart& part) {
    const PartConfig* config = part.Config();
    return config && !config->stageExps.empty() ? config->stageExps.back() : 0;
}

// The experience after feeding one part: the fed experience scaled by the factor once per stage of the
// fed part, in single precision, rounded halves to even, and capped at the maximum.
int FedExp(int exp, const CarPart& fed, int maxExp) {
    // With a factor of 0.9, a fed part at stage 2 with 100 experience gives 0.9 × 0.9 × 100 = 81,
    // so a part at 50 goes to 131 if its maximum allows. At stage 0 the scale is 1 and the full
    // experience counts.
    const float scale = std::pow(PartSystem::Config().upgradeExpFactor, static_cast<float>(fed.Stage()));
    const float gained = scale * static_cast<float>(fed.exp);
    const float total = static_cast<float>(exp) + gained;
    return std::min(maxExp, static_cast<int>(Engine::Mathf::RoundHalfToEven(static_cast<double>(total))));
}

// Count is the exclusive upper bound, so this holds as long as the real types are numbered from 0
// without gaps and Count comes last.
bool IsPartType(PartType type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < static_cast<int>(PartType::Count);
}
bool IsPartRarity(PartRarity rarity) {
    return static_cast<int>(rarity) >= 0 && static_cast<int>(rarity) < static_cast<int>(PartRarity::Count);
}

std::shared_ptr<CarPart> GiveOneOf(const std::vector<const PartConfig*>& candidates, PartStatusSource source) {
    if (candidates.empty()) return nullptr;
    // The size is passed as the upper bound on the understanding that Range leaves it out; three
    // candidates give an index of 0, 1 or 2.
    const int index = Engine::Random::Range(0, static_cast<int>(candidates.size()));
    return PartSystem::GivePart(*candidates[static_cast<std::size_t>(index)], source);
}

} // namespace

// ---- the part -------------------------------------------------------------------------------------

const PartConfig* CarPart::Config() const {
    return PartSystem::GetPartConfig(configId);
}
PartType CarPart::Type() const {
    const PartConfig* config = Config();
    // Count stands for "no type" here: it has no locale key. The fallbacks of SubType() and
    // Rarity() are ordinary values, so callers that must tell a missing record apart have to check
    // Config().
    return config ? config->type : PartType::Count;
}
int CarPart::SubType() const {
    const PartConfig* config = Config();
    return config ? config->subType : 0;
}
PartRarity CarPart::Rarity() const {
    const PartConfig* config = Config();
    return config ? config->rarity : PartRarity::Common;
}
// Differs from GetStageByExp for a part without a record: 0 here, -1 there.
int CarPart::Stage() const {
    return Config() ? PartSystem::GetStageByExp(*this, exp) : 0;
}
int CarPart::MaxStage() const {
    const PartConfig* config = Config();
    // Stages are numbered from 0, so five thresholds give a maximum stage of 4.
    return config ? static_cast<int>(config->stageExps.size()) - 1 : 0;
}
CarPerf CarPart::NetPerf() const {
    const PartConfig* config = Config();
    if (!config) return {};
    const int max = MaxStage();
    // Guards the division below: with fewer than two thresholds there is no range to interpolate
    // over.
    if (max <= 0) return config->basicPerf;
    // The fraction counts stages, not experience, so perf moves in steps. With three thresholds,
    // stage 1 gives 1/2, and hp between 100 and 200 becomes 150 however far the part is into that
    // stage.
    const float t = static_cast<float>(Stage()) / static_cast<float>(max);
    return CarPerf::LerpUnclamped(config->basicPerf, config->topPerf, t);
}
CarPerf CarPart::Perf() const {
    // A rate of 0.1 turns an hp of 200 into 220 while the combo car is in use. The result
    // therefore changes with the current car, and so do Potential() and GetInstalledPerf(), which
    // build on it.
    if (comboCar == CarSystem::CurrentCarId()) return NetPerf() * (1.0f + comboRate);
    return NetPerf();
}
int CarPart::Potential() const {
    return PerfSystem::GetPotential(Perf());
}
const char* CarPart::TypeLocaleKey() const {
    return PartSystem::GetLocaleString(*this);
}
const char* CarPart::RarityLocaleKey() const {
    return PartSystem::GetLocaleString(Rarity());
}

// ---- the catalogue --------------------------------------------------------------------------------

const PartSystem& PartSystem::Config() {
    return ConfigSection<PartSystem>::Active();
}

// Edits the list in place. The checks form a chain, so a record with several problems is logged
// once, with the first one found; an empty reason means the record stays.
void PartSystem::LeaveOutInvalidRecords(std::vector<PartConfig>& parts) {
    std::erase_if(parts, [](const PartConfig& part) {
        std::string why;
        if (!IsPartType(part.type))
            why = "has the type " + std::to_string(static_cast<int>(part.type)) + ", which no part has";
        else if (!IsPartRarity(part.rarity))
            why = "has the rarity " + std::to_string(static_cast<int>(part.rarity)) + ", which no part has";
        else if (part.stageExps.size() < 2)
            why = "has " + std::to_string(part.stageExps.size()) + " stage thresholds, fewer than two";
        if (why.empty()) return false;
        Engine::Debug::LogError("Part " + std::to_string(part.id) + " " + why + "; it is left out of the catalogue");
        return true;
    });
}

// A linear search, repeated by each CarPart accessor that needs the record. The pointer leads into
// the active configuration section, so it is good only as long as that section's list stays
// unchanged.
const PartConfig* PartSystem::GetPartConfig(int id) {
    for (const PartConfig& part : Config().parts)
        if (part.id == id) return &part;
    return nullptr;
}

const char* PartSystem::GetLocaleString(PartType type) {
    switch (type) {
    case PartType::Engine: return "PART_ENGINE";
    case PartType::Armor: return "PART_ARMOR";
    case PartType::Melee: return "PART_MELEE";
    case PartType::Ranged: return "PART_RANGED";
    default: return nullptr;
    }
}
const char* PartSystem::GetLocaleString(const CarPart& part) {
    const int subType = part.SubType();
    switch (part.Type()) {
    case PartType::Engine: return "PART_ENGINE";
    case PartType::Armor: return "PART_ARMOR";
    // The weapon types are named by their subtype; a subtype other than 0 or 1 has no key and
    // gives null.
    case PartType::Melee: return subType == 0 ? "PART_HAMMER" : subType == 1 ? "PART_CIRCULAR_SAW" : nullptr;
    case PartType::Ranged: return subType == 0 ? "PART_MACHINE_GUN" : subType == 1 ? "PART_LASER_GUN" : nullptr;
    default: return nullptr;
    }
}
const char* PartSystem::GetLocaleString(PartRarity rarity) {
    switch (rarity) {
    case PartRarity::Common: return "RARITY_COMMON";
    case PartRarity::Rare: return "RARITY_RARE";
    case PartRarity::Epic: return "RARITY_EPIC";
    default: return nullptr;
    }
}

// ---- the player's parts ---------------------------------------------------------------------------

void PartSystem::Init() {
    // Parts whose record is gone stay stored as they are, so that a catalogue change never takes away
    // what the player owns; they are left out of the counts and of every operation.
    Recount();
}

// Builds a new list on each call but shares the part objects, so changing a part through it
// changes the stored one, while adding to or erasing from the list does not touch storage.
std::vector<std::shared_ptr<CarPart>> PartSystem::Parts() {
    PartList listed;
    for (const auto& part : StoredParts())
        if (part && part->Config()) listed.push_back(part);
    return listed;
}

const std::map<PartType, int>& PartSystem::PartCountsByType() {
    return Counts();
}

// The id is a position, not a configId. It counts just the parts with a record, and it shifts down
// when an earlier part is fed away, so it should not be kept across an upgrade.
std::shared_ptr<CarPart> PartSystem::GetPart(int id) {
    const PartList parts = Parts();
    return id >= 0 && id < static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(id)] : nullptr;
}

CarPart* PartSystem::GetInstalledPart(PartType type) {
    for (const auto& part : StoredParts())
        if (part && part->installed && part->Config() && part->Type() == type) return part.get();
    return nullptr;
}

int PartSystem::GetStageByExp(const CarPart& part, int exp) {
    const PartConfig* config = part.Config();
    if (!config) return -1;
    int stage = -1;
    // Takes the last threshold reached, which is the highest because they ascend. With thresholds
    // 0, 100 and 300, an experience of 150 reaches the first two and gives stage 1.
    for (std::size_t i = 0; i < config->stageExps.size(); ++i)
        if (exp >= config->stageExps[i]) stage = static_cast<int>(i);
    return stage;
}

std::shared_ptr<CarPart> PartSystem::GivePart(const PartConfig& partConfig, PartStatusSource source) {
    const PartSystem& config = Config();
    const float draw = Engine::Random::value();
    float rate = 0.0f;
    float sum = 0.0f;
    // Walks the running sum of the chances. With chances 0.2 and 0.1, a draw of 0.25 passes the
    // first level and stops at the second, where the sum is about 0.3; a draw of 0.5 stops at
    // neither, and the part gets no combo.
    for (const ComboLevel& level : config.comboLevels) {
        sum += level.comboChance;
        if (sum >= draw) {
            rate = level.comboRate;
            break;
        }
    }
    int comboCar = -1;
    if (rate > 0.0f) {
        const int drawnType = RandomCarType();
        std::vector<int> candidates;
        for (const auto& car : CarSystem::Cars())
            if (static_cast<int>(car->Type()) <= drawnType) candidates.push_back(car->configId);
        if (candidates.empty()) {
            // A rate without a car would still weigh in CompareParts, so both go back to "no
            // combo" together.
            rate = 0.0f;
        } else {
            const int index = Engine::Random::Range(0, static_cast<int>(candidates.size()));
            comboCar = candidates[static_cast<std::size_t>(index)];
        }
    }

    auto part = std::make_shared<CarPart>();
    part->configId = partConfig.id;
    // Starting at the first threshold puts the new part at stage 0 even when that threshold is
    // above 0.
    part->exp = partConfig.stageExps.empty() ? 0 : partConfig.stageExps.front();
    part->comboCar = comboCar;
    part->comboRate = rate;
    part->installed = false;
    part->newAvailable = true;
    StoredParts().push_back(part);
    Recount();
    OnPartStatusChange.Invoke(*part, source);
    SaveParts();
    return part;
}

std::shared_ptr<CarPart> PartSystem::GivePart(PartType type, PartRarity rarity, PartStatusSource source) {
    std::vector<const PartConfig*> candidates;
    for (const PartConfig& part : Config().parts)
        if (part.type == type && part.rarity == rarity) candidates.push_back(&part);
    return GiveOneOf(candidates, source);
}

std::shared_ptr<CarPart> PartSystem::GiveRandomPart(PartRarity rarity, PartStatusSource source) {
    std::vector<const PartConfig*> candidates;
    for (const PartConfig& part : Config().parts)
        if (part.rarity == rarity) candidates.push_back(&part);
    return GiveOneOf(candidates, source);
}

void PartSystem::InstallPart(const std::shared_ptr<CarPart>& part) {
    if (!part || !part->Config()) return;
    // Empties the slot first to keep at most one installed part per type. Installing a part that
    // already holds the slot goes through here too, so listeners get an Uninstall and then an
    // Install for it.
    if (CarPart* installed = GetInstalledPart(part->Type())) {
        // GetInstalledPart gives a raw pointer, while UninstallPart takes the shared one, so the
        // owner is looked up in the list again.
        for (const auto& stored : StoredParts())
            if (stored.get() == installed) {
                UninstallPart(stored);
                break;
            }
    }
    part->installed = true;
    OnPartStatusChange.Invoke(*part, PartStatusSource::Install);
    SaveParts();
}

void PartSystem::UninstallPart(const std::shared_ptr<CarPart>& part) {
    if (!part || !part->Config()) return;
    part->installed = false;
    OnPartStatusChange.Invoke(*part, PartStatusSource::Uninstall);
    SaveParts();
}

void PartSystem::UpgradePart(const std::shared_ptr<CarPart>& carPart,
                             const std::vector<std::shared_ptr<CarPart>>& consumeParts) {
    if (!carPart || !carPart->Config()) return;
    const int maxExp = MaxExp(*carPart);
    PartList& stored = StoredParts();
    bool consumed = false;
    for (const auto& fed : consumeParts) {
        // Checked before each part so that nothing is used up for no gain. With a maximum of 100
        // and 90 reached, a part worth 15 fills it to 100 and the next one in the list is kept.
        if (carPart->exp >= maxExp) break;
        if (!fed || fed == carPart || !fed->Config()) continue;
        carPart->exp = FedExp(carPart->exp, *fed, maxExp);
        // Compares pointers, so another part with the same record and experience is left alone.
        std::erase(stored, fed);
        consumed = true;
    }
    if (!consumed) return;
    Recount();
    OnPartStatusChange.Invoke(*carPart, PartStatusSource::Upgrade);
    SaveParts();
}

int PartSystem::GetUpgradedExp(const CarPart& carPart, const std::vector<std::shared_ptr<CarPart>>& consumeParts) {
    const int maxExp = MaxExp(carPart);
    int exp = carPart.exp;
    // Matches UpgradePart, which feeds nothing at this point. Without it, FedExp would cap an
    // experience above the maximum down to it. In the loop no such check is needed, as the cap
    // holds the value at the maximum.
    if (exp >= maxExp) return exp;
    for (const auto& fed : consumeParts)
        if (fed && fed.get() != &carPart && fed->Config()) exp = FedExp(exp, *fed, maxExp);
    return exp;
}

CarPerf PartSystem::GetInstalledPerf() {
    CarPerf sum{};
    for (const auto& part : StoredParts())
        if (part && part->installed && part->Config()) sum = sum + part->Perf();
    return sum;
}

// Negative when part1 sorts first, positive when part2 does. Stages are compared instead of raw
// experience, so two parts within the same stage go on to the combo rate.
int PartSystem::CompareParts(const CarPart* part1, const CarPart* part2) {
    if (!part1 || !part2) return 0;
    if (part1->Type() != part2->Type()) return static_cast<int>(part1->Type()) - static_cast<int>(part2->Type());
    if (part1->Rarity() != part2->Rarity())
        return static_cast<int>(part1->Rarity()) - static_cast<int>(part2->Rarity());
    if (part1->Stage() != part2->Stage()) return part1->Stage() - part2->Stage();
    const float rates = part1->comboRate - part2->comboRate;
    // Rates no more than 0.001 apart count as equal, so 0.1 and 0.1005 are decided by the id.
    if (std::fabs(rates) > 0.001f) return rates < 0.0f ? -1 : 1;
    return part1->configId - part2->configId;
}

void PartSystem::ResetData() {
    StoredParts().clear();
    Recount();
    // No real part is left to report, so listeners receive a blank one with the source Debug and
    // should take nothing from its fields.
    if (!OnPartStatusChange.IsEmpty()) OnPartStatusChange.Invoke(CarPart{0, 0, 0, 0.0f, false, false}, PartStatusSource::Debug);
    SaveParts();
}

} // namespace Game
