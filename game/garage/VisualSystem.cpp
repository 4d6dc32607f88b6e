/*
 * Keeps the looks of each car as profile objects of nine part indexes and a car id, and answers
 * what an item is called, costs and looks like. The lists of profiles, unlocked ids and fully
 * unlocked cars live in storage properties; accessors hand out references to them, callers change
 * the lists in place and the matching save call writes them. VisualPart holds just three numbers
 * and asks VisualSystem for the rest. A preview is a separate profile shared by the whole process:
 * it is cloned from the stored look, edited and sent to the customizer, and reaches storage only
 * through an install.
 */
#include "game/garage/VisualSystem.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Prefab.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/ConfigSection.h"
#include "game/core/RaceFlow.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarCustomizer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <utility>

namespace Game {

ENGINE_REFLECT_ENUM(VisualType, "Game.VisualType", VALUE(BodyColor), VALUE(BumperFront), VALUE(BumperRear), VALUE(Skirts),
                    VALUE(Hood), VALUE(Spoiler), VALUE(Rims), VALUE(RimsColor), VALUE(Decal));
ENGINE_REFLECT_ENUM(VisualStatusSource, "Game.VisualStatusSource", VALUE(Unlock), VALUE(Install));
ENGINE_REFLECT(VisualProfile, "Game.VisualProfile", FIELD(carId), FIELD(bodyColorIndex), FIELD(bumperFrontIndex),
               FIELD(bumperRearIndex), FIELD(skirtIndex), FIELD(hoodIndex), FIELD(spoilerIndex), FIELD(rimIndex),
               FIELD(rimColorIndex), FIELD(decalIndex));
ENGINE_REFLECT(VisualPriceConfig, "Game.VisualPriceConfig", FIELD(type), FIELD(carId), FIELD(index), FIELD(gems));
ENGINE_REFLECT(VisualSystem, "Game.VisualSystem", FIELD(defaultProfiles), FIELD(prices), FIELD(validTypes),
               FIELD(unlockAllGems));

// ---- the profile -----------------------------------------------------------------------------------

int* VisualProfile::Field(VisualProfile& profile, VisualType type) {
    switch (type) {
    case VisualType::BodyColor: return &profile.bodyColorIndex;
    case VisualType::BumperFront: return &profile.bumperFrontIndex;
    case VisualType::BumperRear: return &profile.bumperRearIndex;
    case VisualType::Skirts: return &profile.skirtIndex;
    case VisualType::Hood: return &profile.hoodIndex;
    case VisualType::Spoiler: return &profile.spoilerIndex;
    case VisualType::Rims: return &profile.rimIndex;
    case VisualType::RimsColor: return &profile.rimColorIndex;
    case VisualType::Decal: return &profile.decalIndex;
    }
    return nullptr;
}

// Slot 0 holds the car id and the type with enum value t goes to slot t + 1, so type 2 lands in
// slot 3. The layout depends on the enum numbers: renumbering VisualType changes what every slot
// means to FromArray.
std::array<int, VisualProfile::ArraySize> VisualProfile::ToArray() const {
    std::array<int, ArraySize> values{};
    values[0] = carId;
    for (int type = 0; type < ArraySize - 1; ++type)
        values[static_cast<std::size_t>(type) + 1] = GetIndex(static_cast<VisualType>(type));
    return values;
}

std::shared_ptr<VisualProfile> VisualProfile::FromArray(std::span<const int> values) {
    // Too short a span gives null rather than a half-filled look; entries beyond ArraySize are
    // ignored. The values themselves are taken without a range check.
    if (values.size() < static_cast<std::size_t>(ArraySize)) return nullptr;
    auto profile = std::make_shared<VisualProfile>();
    profile->carId = values[0];
    for (int type = 0; type < ArraySize - 1; ++type)
        profile->SetIndex(static_cast<VisualType>(type), values[static_cast<std::size_t>(type) + 1]);
    return profile;
}

int VisualProfile::GetIndex(VisualType type) const {
    // Field needs a mutable profile because SetIndex shares it. The cast is harmless here, as the
    // address is only read through.
    const int* field = Field(const_cast<VisualProfile&>(*this), type);
    return field ? *field : -1;
}

void VisualProfile::SetIndex(VisualType type, int index) {
    if (int* field = Field(*this, type)) *field = index;
}

// The copy shares nothing with this profile, which lets PreviewPart edit it while the stored look
// stays as it was.
std::shared_ptr<VisualProfile> VisualProfile::Clone() const {
    return std::make_shared<VisualProfile>(*this);
}

VisualPart VisualProfile::GetVisual(VisualType type) const {
    return {type, carId, GetIndex(type)};
}

// ---- the items -------------------------------------------------------------------------------------

std::string VisualPart::Id() const {
    // The type goes in as its number: type value 1, car 2, index 3 gives "Car2_1_3". These strings
    // are what the stored unlock list holds, so changing the format or the enum numbers would stop
    // old entries from matching.
    return "Car" + std::to_string(carId) + "_" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(index);
}

std::shared_ptr<VisualProfile> VisualPart::Profile() const {
    return VisualSystem::GetProfile(carId);
}

bool VisualPart::Installed() const {
    // Asking is not purely a read: for a car that has no stored look yet, GetProfile creates one,
    // appends it and saves.
    return VisualSystem::GetProfile(carId)->GetIndex(type) == index;
}

bool VisualPart::Unlocked() const {
    const auto& ids = VisualSystem::UnlockedVisualIds();
    // Either an entry for this very item or the whole-car unlock is enough. UnlockAll adds no
    // single ids, so the id list alone does not tell what a car may wear.
    return std::find(ids.begin(), ids.end(), Id()) != ids.end() || VisualSystem::IsAllUnlocked(carId);
}

Engine::Color VisualPart::Color() const {
    const Engine::Color other{1.0f, 0.0f, 1.0f, 1.0f};
    if (type != VisualType::BodyColor && type != VisualType::RimsColor) return other;
    // The colour lists come from the customizer of the player's car, whatever carId this part
    // carries. Without a customizer, or with an empty list, the answer is white.
    const CarCustomizer* customizer = VisualSystem::Customizer();
    if (!customizer) return Engine::Color::white();
    const auto& colors = type == VisualType::BodyColor ? customizer->customizableConfig.bodyColors
                                                       : customizer->customizableConfig.rimColors;
    if (colors.empty()) return Engine::Color::white();
    // An index outside the list falls back to the first colour: with five colours, index 7 and
    // index -1 both give entry 0.
    return index >= 0 && index < static_cast<int>(colors.size()) ? colors[static_cast<std::size_t>(index)] : colors.front();
}

const VisualPriceConfig* VisualPart::Price() const {
    const auto& prices = VisualSystem::Config().prices;
    // Exact rows get a full pass of their own before any wildcard is considered, so list order
    // between the two kinds does not matter. With a wildcard at 50 gems listed first and a row for
    // car 3, index 2 at 120, that item costs 120 and the others of its type 50. A row with only
    // one of the two fields at -1 is no wildcard. The pointer refers into the configuration's own
    // list.
    for (const VisualPriceConfig& row : prices)
        if (row.type == type && row.carId == carId && row.index == index) return &row;
    for (const VisualPriceConfig& row : prices)
        if (row.type == type && row.carId == -1 && row.index == -1) return &row;
    return nullptr;
}

const char* VisualPart::TypeLocaleString() const {
    return VisualSystem::GetTypeLocaleString(type);
}

// ---- the store -------------------------------------------------------------------------------------

namespace {

using Tamsol::Storage::Storage;
using ProfileList = std::vector<std::shared_ptr<VisualProfile>>;

// The default list is an argument, so it is built from the configuration on each call, even when a
// stored list exists. It makes the items of the default looks count as unlocked from the start.
auto UnlockedIdsProperty() {
    return Storage::GetProperty<std::vector<std::string>>(VisualSystem::UnlockedVisualIdsKey, VisualSystem::GetDefaultIds(),
                                                          VisualSystem::DataContainerKey);
}
auto ProfilesProperty() {
    return Storage::GetProperty<ProfileList>(VisualSystem::VisualProfilesKey, {}, VisualSystem::DataContainerKey);
}
auto AllUnlockedProperty() {
    return Storage::GetProperty<std::vector<int>>(VisualSystem::AllVisualsUnlockedCarsKey, {},
                                                  VisualSystem::DataContainerKey);
}

// A null pointer means that no preview is running. The reference lets callers replace the pointer
// itself, not just the profile behind it.
std::shared_ptr<VisualProfile>& Preview() {
    static std::shared_ptr<VisualProfile> preview;
    return preview;
}

const VisualProfile* DefaultOf(int id) {
    for (const VisualProfile& profile : VisualSystem::Config().defaultProfiles)
        if (profile.carId == id) return &profile;
    return nullptr;
}

// The look lists of a car's body template, read once per template.
const CarCustomizer::CustomizableConfig* TemplateConfig(int carId) {
    // The car id is the index into the template list. An id out of range or an empty slot gives
    // null, and Count then uses its fixed length.
    const std::vector<std::shared_ptr<Engine::Prefab>> templates = RaceFlow::CarTemplates();
    if (carId < 0 || carId >= static_cast<int>(templates.size()) || !templates[static_cast<std::size_t>(carId)])
        return nullptr;
    // The key is a bare address, which a new prefab can reuse once the old one is freed. The weak
    // pointer stored beside it settles whether the entry still belongs to this prefab, without
    // keeping the prefab alive. Map nodes stay put when others are added, so returned pointers
    // survive later insertions.
    static std::map<const Engine::Prefab*, std::pair<std::weak_ptr<Engine::Prefab>, CarCustomizer::CustomizableConfig>>
        cache;
    const std::shared_ptr<Engine::Prefab>& prefab = templates[static_cast<std::size_t>(carId)];
    auto found = cache.find(prefab.get());
    if (found != cache.end() && found->second.first.lock() == prefab) return &found->second.second;
    // If no matching component is found, this default-made configuration is cached and returned as
    // it is. Count then counts its lists instead of falling back to ListLength.
    CarCustomizer::CustomizableConfig config;
    const nlohmann::json& root = prefab->root();
    // The lists are read straight from the prefab's JSON, so no car has to be created to count its
    // parts. Components of another type, or lacking the section, are passed over.
    if (auto components = root.find("components"); components != root.end() && components->is_array())
        for (const nlohmann::json& component : *components) {
            if (!component.is_object() || component.value("type", "") != "Game.CarCustomizer") continue;
            const auto fields = component.find("fields");
            if (fields == component.end() || !fields->is_object()) continue;
            const auto section = fields->find("customizableConfig");
            if (section == fields->end()) continue;
            struct QuietReader final : Engine::ReadContext {
            protected:
                // Warnings raised while reading these fields are dropped.
                void OnWarning(std::string_view) override {}
            } reader;
            Engine::ReadFields(*Engine::TypeOf<CarCustomizer::CustomizableConfig>(), &config, *section, reader);
        }
    auto& entry = cache[prefab.get()];
    // Also overwrites an entry left by an earlier prefab at the same address, renewing both the
    // weak pointer and the lists.
    entry = {prefab, std::move(config)};
    return &entry.second;
}

} // namespace

const VisualSystem& VisualSystem::Config() {
    return ConfigSection<VisualSystem>::Active();
}

std::vector<std::string>& VisualSystem::UnlockedVisualIds() {
    return UnlockedIdsProperty()->Value();
}
std::vector<std::shared_ptr<VisualProfile>>& VisualSystem::VisualProfiles() {
    return ProfilesProperty()->Value();
}
std::vector<int>& VisualSystem::AllUnlockedCars() {
    return AllUnlockedProperty()->Value();
}
void VisualSystem::SaveUnlockedVisualIds() {
    UnlockedIdsProperty()->Save();
}
void VisualSystem::SaveVisualProfiles() {
    ProfilesProperty()->Save();
}
void VisualSystem::SaveAllUnlockedCars() {
    AllUnlockedProperty()->Save();
}

std::shared_ptr<VisualProfile> VisualSystem::GetProfile(int id) {
    ProfileList& profiles = VisualProfiles();
    // Null entries in the stored list are skipped. The first profile with the id wins, and the
    // caller gets the stored object, so edits to it are edits to the list's entry.
    for (const auto& profile : profiles)
        if (profile && profile->carId == id) return profile;
    std::shared_ptr<VisualProfile> profile = GetDefaultProfile(id);
    profiles.push_back(profile);
    SaveVisualProfiles();
    return profile;
}

std::shared_ptr<VisualProfile> VisualSystem::GetDefaultProfile(int id) {
    if (const VisualProfile* found = DefaultOf(id)) {
        const auto values = found->ToArray();
        // Going through the array makes a fresh object, so a player's changes never write into the
        // configured default.
        return VisualProfile::FromArray(values);
    }
    auto profile = std::make_shared<VisualProfile>();
    // The id must be set even on an otherwise blank look: GetProfile searches by it and would
    // append another entry on every call if it did not match.
    profile->carId = id;
    return profile;
}

// Each default look adds one id per type, equipped or not, so three configured cars give 27 ids.
std::vector<std::string> VisualSystem::GetDefaultIds() {
    std::vector<std::string> ids;
    for (const VisualProfile& profile : Config().defaultProfiles)
        for (int type = 0; type < VisualProfile::ArraySize - 1; ++type)
            ids.push_back(profile.GetVisual(static_cast<VisualType>(type)).Id());
    return ids;
}

const char* VisualSystem::GetTypeLocaleString(VisualType type) {
    switch (type) {
    case VisualType::BodyColor: return "BODY_COLOR";
    case VisualType::BumperFront: return "FRONT_BUMPER";
    case VisualType::BumperRear: return "REAR_BUMPER";
    case VisualType::Skirts: return "SKIRTS";
    case VisualType::Hood: return "HOOD";
    case VisualType::Spoiler: return "SPOILER";
    case VisualType::Rims: return "RIMS";
    case VisualType::RimsColor: return "RIMS_COLOR";
    case VisualType::Decal: return "DECAL";
    }
    return "";
}

std::vector<VisualPart> VisualSystem::GetParts(VisualType type) {
    std::vector<VisualPart> parts;
    // With no player car model known, the parts are labelled as belonging to car 0.
    const int carId = PlayerCarModel().value_or(0);
    const auto& valid = Config().validTypes;
    if (std::find(valid.begin(), valid.end(), type) == valid.end()) return parts;
    // The number of parts comes from the live customizer, not from the body template that Count
    // reads. Without a customizer the list is empty.
    const CarCustomizer* customizer = Customizer();
    const int count = customizer ? customizer->customizableConfig.Count(type) : 0;
    for (int i = 0; i < count; ++i) parts.push_back({type, carId, i});
    return parts;
}

bool VisualSystem::IsAllUnlocked(int carId) {
    const auto& cars = AllUnlockedCars();
    return std::find(cars.begin(), cars.end(), carId) != cars.end();
}

int VisualSystem::Count(int carId, VisualType type) {
    const int i = static_cast<int>(type);
    // The range check comes first, so a bad type gives 0 even for a car whose template is unknown
    // and would otherwise report ListLength.
    if (i < 0 || i >= VisualProfile::ArraySize - 1) return 0;
    if (const CarCustomizer::CustomizableConfig* config = TemplateConfig(carId)) return config->Count(type);
    return ListLength;
}

void VisualSystem::PreviewPart(const VisualPart& visualPart) {
    std::shared_ptr<VisualProfile>& preview = Preview();
    // Only the first item picks the car; later items go onto the same clone without a look at
    // their carId. A preview therefore covers one car until ResetPreview clears it.
    if (!preview) preview = GetProfile(visualPart.carId)->Clone();
    preview->SetIndex(visualPart.type, visualPart.index);
    if (CarCustomizer* customizer = Customizer()) customizer->UpdateCar(preview);
}

void VisualSystem::ResetPreview() {
    std::shared_ptr<VisualProfile>& preview = Preview();
    if (!preview) return;
    // Cleared before the car is updated, so code that asks for the preview during the update finds
    // none. The look restored is that of the car the customizer now shows.
    preview.reset();
    if (CarCustomizer* customizer = Customizer()) customizer->UpdateCar(GetProfile(customizer->carId));
}

void VisualSystem::UnlockPart(const VisualPart& visualPart) {
    UnlockedVisualIds().push_back(visualPart.Id());
    // Saved before the event goes out, so listeners that query the part already find it unlocked.
    SaveUnlockedVisualIds();
    OnPartStatusChange.Invoke(visualPart, VisualStatusSource::Unlock);
}

void VisualSystem::UnlockAll(int carId) {
    // Keeps each car in the list once and avoids a needless save. Unlike UnlockPart, this raises
    // no event.
    if (IsAllUnlocked(carId)) return;
    AllUnlockedCars().push_back(carId);
    SaveAllUnlockedCars();
}

void VisualSystem::InstallPart(const VisualPart& visualPart) {
    // GetProfile returns the stored object, so setting the index changes the list that is saved
    // next. A running preview is left untouched.
    GetProfile(visualPart.carId)->SetIndex(visualPart.type, visualPart.index);
    SaveVisualProfiles();
    OnPartStatusChange.Invoke(visualPart, VisualStatusSource::Install);
}

const std::shared_ptr<VisualProfile>& VisualSystem::PreviewProfile() {
    return Preview();
}

// Only swaps the pointer; the car is not redrawn. The caller's object itself becomes the preview,
// so a later PreviewPart writes into it, and passing null ends the preview without restoring the
// stored look on the car.
void VisualSystem::SetPreviewProfile(std::shared_ptr<VisualProfile> profile) {
    Preview() = std::move(profile);
}

} // namespace Game
