/*
 * Turns the packaged JSON text into the configuration object and makes one such object available
 * to the rest of the game. Load passes the text to Parse, which reads it section by section over
 * the declared defaults and then removes records that cannot be used. SetActive puts a finished
 * object into a shared slot, and Active reads that slot or falls back to plain defaults. The hooks
 * at the end, filled at program start, let other systems fetch their section through Active
 * without depending on this class.
 */
#include "game/flow/DefaultGameConfiguration.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeInfo.h"
#include "engine/io/Resources.h"
#include "game/core/ConfigSection.h"
#include "game/menus/SettingsWindow.h"
#include "game/menus/UIManager.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace Game {

// These names are also the member names expected in the JSON document. A field missing from this
// list would never be read, and its section would be reported as malformed.
ENGINE_REFLECT(DefaultGameConfiguration, "Game.DefaultGameConfiguration", FIELD(buildNumber),
               FIELD(expLevelsVersion), FIELD(carsVersion), FIELD(partsVersion), FIELD(costsVersion),
               FIELD(boxesVersion), FIELD(licensesVersion), FIELD(ranksVersion), FIELD(battlePassVersion),
               FIELD(appStoreUrl), FIELD(discordUrl), FIELD(carSystem), FIELD(partSystem), FIELD(perfSystem), FIELD(visualSystem), FIELD(maps),
               FIELD(buffSystem), FIELD(shopSystem), FIELD(boxes), FIELD(expLevels), FIELD(questSystem),
               FIELD(chapterSystem), FIELD(levelSystem), FIELD(licenseSystem), FIELD(battlePass), FIELD(rankSystem),
               FIELD(tutorialSystem), FIELD(matchSystem), FIELD(qualifying), FIELD(tournament), FIELD(realtimeMatch),
               FIELD(league));

namespace {

// Reads one section quietly, counting what it could not take; packaged resources resolve by path.
class SectionReader final : public Engine::ReadContext {
public:
    // The caller gets a bare pointer, so the reader keeps a shared owner in _held; the resource
    // then lives at least as long as the reader. A path that gives nothing of the wanted type
    // resolves to null.
    void* ResolveResource(std::string_view path, const Engine::TypeInfo& wanted) override {
        std::shared_ptr<void> resource = Engine::Resources::LoadFor(wanted.CppType(), path);
        if (!resource) return nullptr;
        _held.push_back(resource);
        return resource.get();
    }

protected:
    // The text is dropped on purpose: ReadConfigurationSections looks at the warning count and
    // logs a single line for the whole section.
    void OnWarning(std::string_view) override {}

private:
    std::vector<std::shared_ptr<void>> _held;
};

// The field that a member of that name is read into, as ReadFields picks it.
const Engine::FieldInfo* SectionField(const Engine::TypeInfo& type, std::string_view name) {
    // The match is exact, including upper and lower case, and fields that are not serialized are
    // passed over, so a member naming one of them counts as unknown.
    for (const Engine::FieldInfo* field : type.Fields()) {
        if (field->IsSerialized() && field->Name() == name) return field;
    }
    return nullptr;
}

void WarnMalformed(std::string_view section) {
    Engine::Debug::LogWarning("Configuration section '" + std::string(section) +
                              "' is malformed; using defaults");
}

// A static inside a function is created on first use, so the slot is ready even for a caller that
// runs during static initialisation. It is empty until SetActive is called.
std::shared_ptr<const DefaultGameConfiguration>& ActiveSlot() {
    static std::shared_ptr<const DefaultGameConfiguration> active;
    return active;
}

} // namespace

std::vector<ExpLevel> DefaultGameConfiguration::DefaultExpLevels() {
    // Road cars first; sports, super and industry classes open as the levels rise, and rarer parts
    // with them.
    return {
        {0, {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {100, {0.9f, 0.1f, 0.0f, 0.0f}, {0.9f, 0.1f, 0.0f}},
        {250, {0.8f, 0.2f, 0.0f, 0.0f}, {0.85f, 0.15f, 0.0f}},
        {450, {0.7f, 0.3f, 0.0f, 0.0f}, {0.8f, 0.2f, 0.0f}},
        {700, {0.6f, 0.35f, 0.05f, 0.0f}, {0.75f, 0.2f, 0.05f}},
        {1000, {0.5f, 0.4f, 0.1f, 0.0f}, {0.7f, 0.25f, 0.05f}},
        {1400, {0.4f, 0.4f, 0.15f, 0.05f}, {0.65f, 0.27f, 0.08f}},
        {1900, {0.35f, 0.4f, 0.15f, 0.1f}, {0.6f, 0.3f, 0.1f}},
        {2500, {0.3f, 0.4f, 0.2f, 0.1f}, {0.55f, 0.32f, 0.13f}},
        {3200, {0.25f, 0.4f, 0.2f, 0.15f}, {0.5f, 0.35f, 0.15f}},
        {4000, {0.2f, 0.4f, 0.25f, 0.15f}, {0.45f, 0.37f, 0.18f}},
        {5000, {0.2f, 0.35f, 0.3f, 0.15f}, {0.4f, 0.4f, 0.2f}},
    };
}

bool ReadConfigurationSections(const Engine::TypeInfo& type, void* asset, const nlohmann::json& document) {
    // Both conditions are tested before anything is touched, which is why a false result leaves
    // the asset as it was. The type must be creatable because the trial read needs an instance of
    // its own.
    if (!document.is_object() || !type.CanCreateInstance()) return false;
    // Each section is first read into a fresh asset, so a malformed one leaves nothing half read.
    Engine::OwnedInstance scratch = type.CreateInstance();
    // Collects the sections that passed the trial. If `maps` passes and `league` does not, only
    // `maps` ends up here, and the league of the real asset keeps its defaults.
    nlohmann::json accepted = nlohmann::json::object();
    for (const auto& [name, value] : document.items()) {
        const Engine::FieldInfo* field = SectionField(type, name);
        if (!field) {
            WarnMalformed(name);
            continue;
        }
        // A new reader for each section keeps the warning counts apart; with a shared one, a
        // single bad section would make all later ones fail too.
        SectionReader check;
        // A read that succeeds but gives warnings is rejected as well, so a section is taken whole
        // or not at all.
        if (!field->ReadJson(scratch.get(), value, check) || check.WarningCount() > 0) {
            WarnMalformed(name);
            continue;
        }
        accepted[name] = value;
    }
    // The second pass writes to the real asset, and only from sections already read once without a
    // warning.
    SectionReader reader;
    return Engine::ReadFields(type, asset, accepted, reader);
}

std::shared_ptr<DefaultGameConfiguration> DefaultGameConfiguration::Load() {
    const std::optional<std::string> text = Engine::Resources::LoadText(ResourcePath);
    if (!text) {
        Engine::Debug::LogWarning("DefaultGameConfiguration is missing; using defaults");
        return std::make_shared<DefaultGameConfiguration>();
    }
    return Parse(*text);
}

std::shared_ptr<DefaultGameConfiguration> DefaultGameConfiguration::Parse(std::string_view text) {
    auto configuration = std::make_shared<DefaultGameConfiguration>();
    // With exceptions off, a syntax error gives a discarded value instead of a throw, and the test
    // below handles it together with arrays, numbers and other non-objects.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // A document of another kind than an object is no configuration either.
    if (document.is_discarded() || !document.is_object()) {
        Engine::Debug::LogWarning("DefaultGameConfiguration is not valid JSON; using defaults");
        return configuration;
    }
    // The result can be ignored for the document's sake, as it is known to be an object by now.
    // The records are filtered only after this call, because it is what fills the lists.
    ReadConfigurationSections(*Engine::TypeOf<DefaultGameConfiguration>(), configuration.get(), document);
    // The engine picks a gear band by index: a car needs at least one.
    std::erase_if(configuration->carSystem.cars, [](const CarConfig& car) {
        // Returning true removes the car. A count of 1 stays, while 0 or a negative count is
        // logged with the car's id and dropped.
        if (car.gears >= 1) return false;
        Engine::Debug::LogWarning("Car " + std::to_string(car.id) + " has no gears; it is left out of the catalogue");
        return true;
    });
    // Records that would divide by zero or index past the tables later.
    CarSystem::LeaveOutInvalidRecords(configuration->carSystem.cars);
    PartSystem::LeaveOutInvalidRecords(configuration->partSystem.parts);
    QuestSystem::LeaveOutInvalidRecords(configuration->questSystem.quests);
    return configuration;
}

const DefaultGameConfiguration& DefaultGameConfiguration::Active() {
    // Built on the first call and kept for good, so there is always an object to return, even
    // before any configuration is set.
    static const DefaultGameConfiguration defaults;
    const auto& active = ActiveSlot();
    // The reference is good only while this configuration stays in the slot. SetActive may release
    // the last owner, so callers should ask again rather than keep the reference or a pointer to a
    // section.
    return active ? *active : defaults;
}

void DefaultGameConfiguration::SetActive(std::shared_ptr<const DefaultGameConfiguration> configuration) {
    // Passing null empties the slot, and Active returns the defaults again.
    ActiveSlot() = std::move(configuration);
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
[[maybe_unused]] const bool kDefaultGameConfigurationHooksFilled = [] {
    // Each hook calls Active when it is asked, not when it is filled, so a configuration set later
    // is picked up without filling the hooks again. A new section that other systems look up this
    // way needs its own line here.
    ConfigSection<CarSystem>::Find = [] { return &DefaultGameConfiguration::Active().carSystem; };
    ConfigSection<PartSystem>::Find = [] { return &DefaultGameConfiguration::Active().partSystem; };
    // Unlike the section hooks, this one returns a copy of the text, which stays valid after the
    // configuration is replaced.
    CarSystem::CarsVersion = [] { return DefaultGameConfiguration::Active().carsVersion; };
    ConfigSection<PerfSystem>::Find = [] { return &DefaultGameConfiguration::Active().perfSystem; };
    ConfigSection<VisualSystem>::Find = [] { return &DefaultGameConfiguration::Active().visualSystem; };
    ConfigSection<std::vector<Map>>::Find = [] { return &DefaultGameConfiguration::Active().maps; };
    ConfigSection<BuffSystemConfig>::Find = [] { return &DefaultGameConfiguration::Active().buffSystem; };
    ConfigSection<TutorialSystemConfig>::Find = [] { return &DefaultGameConfiguration::Active().tutorialSystem; };
    ConfigSection<ShopSystem::Settings>::Find = [] { return &DefaultGameConfiguration::Active().shopSystem; };
    ConfigSection<std::vector<BoxConfig>>::Find = [] { return &DefaultGameConfiguration::Active().boxes; };
    ConfigSection<std::vector<ExpLevel>>::Find = [] { return &DefaultGameConfiguration::Active().expLevels; };
    ConfigSection<QuestSystem::Settings>::Find = [] { return &DefaultGameConfiguration::Active().questSystem; };
    ConfigSection<ChapterSystem::Settings>::Find = [] { return &DefaultGameConfiguration::Active().chapterSystem; };
    ConfigSection<LevelSystem::Settings>::Find = [] { return &DefaultGameConfiguration::Active().levelSystem; };
    ConfigSection<LicenseSystem::Settings>::Find = [] { return &DefaultGameConfiguration::Active().licenseSystem; };
    ConfigSection<BattlePass>::Find = [] { return &DefaultGameConfiguration::Active().battlePass; };
    ConfigSection<MatchSystem::Settings>::Find = [] { return &DefaultGameConfiguration::Active().matchSystem; };
    ConfigSection<Qualifying>::Find = [] { return &DefaultGameConfiguration::Active().qualifying; };
    ConfigSection<Tournament>::Find = [] { return &DefaultGameConfiguration::Active().tournament; };
    ConfigSection<League>::Find = [] { return &DefaultGameConfiguration::Active().league; };
    ConfigSection<RankSystem::Settings>::Find = [] { return &DefaultGameConfiguration::Active().rankSystem; };
    ConfigSection<RealtimeMatch>::Find = [] { return &DefaultGameConfiguration::Active().realtimeMatch; };
    SettingsWindow::BuildNumber = [] { return DefaultGameConfiguration::Active().buildNumber; };
    // The two links sit at the top of the asset; the menus read them as one section.
    ConfigSection<OutsideLinks>::Find = [] {
        // The pair exists nowhere in the asset, so a static object gives the returned pointer
        // something lasting to point to. It is refilled on each call, which means an earlier
        // pointer also shows the new links.
        static OutsideLinks links;
        const DefaultGameConfiguration& active = DefaultGameConfiguration::Active();
        links = {active.appStoreUrl, active.discordUrl};
        return static_cast<const OutsideLinks*>(&links);
    };
    return true;
}();
} // namespace

} // namespace Game
