#pragma once

#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/garage/PerfSystem.h"
#include "game/progression/BoxSystem.h"
#include "game/garage/VisualSystem.h"
#include "game/progression/BattlePass.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/progression/LicenseSystem.h"
#include "game/progression/Qualifying.h"
#include "game/progression/League.h"
#include "game/progression/Tournament.h"
#include "game/online/MatchSystem.h"
#include "game/online/RealtimeMatch.h"
#include "game/progression/RankSystem.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/track/Map.h"
#include "game/vehicles/BuffSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {
class TypeInfo;
}

namespace Game {

// The game's configuration asset, content/DefaultGameConfiguration.json: the build number, the data
// versions, the outside links and one section per game system; each system's Config() returns its
// section. A section the asset leaves out keeps the defaults declared here.
class DefaultGameConfiguration {
public:
    static constexpr std::string_view ResourcePath = "DefaultGameConfiguration";

    // Shown in the settings window.
    std::string buildNumber;
    std::string expLevelsVersion;
    // When it differs from the stored cars version, the stored car list is completed.
    std::string carsVersion;
    std::string partsVersion;
    std::string costsVersion;
    std::string boxesVersion;
    std::string licensesVersion;
    std::string ranksVersion;
    std::string battlePassVersion;
    // The store page that the rating prompt opens, with "?action=write-review" appended.
    std::string appStoreUrl;
    // The community that the community button opens.
    std::string discordUrl;
    // The car catalogue.
    CarSystem carSystem;
    // The part catalogue, the combo levels and the feeding factor.
    PartSystem partSystem;
    // The slowest and the fastest physics that performance ratings map onto.
    PerfSystem perfSystem;
    // The cars' factory looks, the look prices and the look types the garage offers.
    VisualSystem visualSystem;
    // The map catalogue, in configuration order.
    std::vector<Map> maps;
    // The buffs' values.
    BuffSystemConfig buffSystem;
    // The handling tutorial's level.
    TutorialSystemConfig tutorialSystem;
    // The shop's offers.
    ShopSystem::Settings shopSystem;
    // The reward boxes, one record per box type (the first of a type counts).
    std::vector<BoxConfig> boxes;
    // The experience levels, ascending from 0.
    std::vector<ExpLevel> expLevels = DefaultExpLevels();
    // The daily quests' kinds and set size.
    QuestSystem::Settings questSystem;
    // The story chapters and what their races pay.
    ChapterSystem::Settings chapterSystem;
    LevelSystem::Settings levelSystem;
    LicenseSystem::Settings licenseSystem;
    // The battle pass's levels and their rewards.
    BattlePass battlePass;
    // The match races' experience and the default player names.
    MatchSystem::Settings matchSystem;
    // The qualifying mode: its offers, pay, prerecorded opponents and their speed.
    Qualifying qualifying;
    // The tournament: its board, star ladder, pay, prerecorded opponents and their speed.
    Tournament tournament;
    // The league: its tiers, reward bands, opponents and request intervals.
    League league;
    // The rank ladder: cups, tiers, rewards and season resets.
    RankSystem::Settings rankSystem;
    // The realtime rooms' sync rate, prediction and ghost car smoothing.
    RealtimeMatch realtimeMatch;

    // The experience levels a configuration without its own has.
    static std::vector<ExpLevel> DefaultExpLevels();

    // Reads the packaged asset. Each top-level member is read on its own: a malformed one, or one
    // that names no section, is warned about and the section keeps its defaults; a text that is not
    // JSON gives one warning and all defaults. Never null.
    static std::shared_ptr<DefaultGameConfiguration> Load();
    static std::shared_ptr<DefaultGameConfiguration> Parse(std::string_view text);

    // The asset the running game uses: the one loaded at start, or all defaults before that.
    static const DefaultGameConfiguration& Active();
    static void SetActive(std::shared_ptr<const DefaultGameConfiguration> configuration);
};

// Fills the fields of `asset` (of `type`) from the members of `document`, one section at a time, with
// the warnings described at Load. False, with nothing changed and nothing warned, when the document
// is not an object.
bool ReadConfigurationSections(const Engine::TypeInfo& type, void* asset, const nlohmann::json& document);

} // namespace Game
