#pragma once
// The driving-licence chapters: the configured licence levels grouped by chapter, their saved results,
// the next level to play, and which chapters' licences and reward boxes have been granted. A chapter's
// licence is due once all its levels are passed, its box (an Advanced one) once all have three stars;
// each is granted at most once. The saved data lives in the game-storage container "Levels".
#include "game/online/RaceGhost.h"
#include "game/progression/LevelSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class LicenseSystem {
public:
    static constexpr std::string_view DataContainerKey = "Levels";
    static constexpr std::string_view LicenseStatesKey = "LicenseStates";
    static constexpr std::string_view GrantedLevelsKey = "LicenseGrantedLevels";
    static constexpr std::string_view GrantedBoxesKey = "LicenseGrantedBoxes";

    // The configuration section `licenseSystem`.
    struct Settings {
        std::vector<LevelSystem::Level> levels; // in play order; each names its chapter index
        std::vector<RaceGhost> ghosts; // prerecorded opponents, by a level's `ghost`
    };

    // The section as read at Init, less the levels it refused.
    static const Settings& Config();
    // Checks the section's levels, builds the chapters and attaches the saved states.
    static void Init();
    static void UpdateStates();
    static const std::vector<std::shared_ptr<LevelSystem::Chapter>>& Chapters();
    // Every licence level, in play order.
    static const std::vector<std::shared_ptr<LevelSystem::Level>>& Levels();
    // The level of that id; null when there is none.
    static std::shared_ptr<LevelSystem::Level> GetLevel(int id);
    // The first level never passed; the last one when all have been; null without levels.
    static std::shared_ptr<LevelSystem::Level> LatestLevel();
    // The saved state of that level, else a new unsaved one.
    static std::shared_ptr<LevelSystem::LevelState> GetLevelState(int id);
    static std::vector<std::shared_ptr<LevelSystem::LevelState>>& LevelStates();

    // Starts a licence level (null: the latest) against its ghost; false when it cannot start.
    static bool StartLevel(std::shared_ptr<LevelSystem::Level> level, bool showGoals);
    // Saves the result of the licence level that just ended.
    static void HandleLevelResult();

    static bool CheckLicenseLevelGranted(int id);
    static bool CheckLicenseBoxGranted(int id);
    // False when already granted.
    static bool GiveLicenseLevel(int id);
    static bool GiveLicenseBox(int id);
    // "LICENSE_<id>".
    static std::string GetLocaleString(int license);
    static void AddGhost(const RaceGhost& ghost);
    // Every saved level back to unplayed.
    static void ResetData();
};

} // namespace Game
