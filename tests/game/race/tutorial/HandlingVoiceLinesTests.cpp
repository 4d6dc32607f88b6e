// The packaged handling level names its lessons' voice lines, and every one has a recording in each
// language the voice player lists, so the shipped recordings play in the player's language.
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks the packaged content alone, without creating a world or a game object. The names of the
// spoken lines are gathered from the tutorial triggers in the level's JSON, the languages from the
// voice player in the sound manager's prefab, and a recording is expected for each pair of the
// two. Both searches go through the whole tree, so it does not matter how deep an object is
// nested.
void CollectTriggers(const nlohmann::json& node, std::vector<nlohmann::json>& out) {
    if (node.is_object()) {
        if (node.value("type", "") == "Game.TutorialTrigger") out.push_back(node.value("fields", nlohmann::json::object()));
        for (const auto& [key, value] : node.items()) CollectTriggers(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node) CollectTriggers(value, out);
    }
}

std::vector<std::string> VoicedLanguages(const fs::path& content) {
    std::ifstream file(content / "Prefabs" / "SoundManager.prefab.json");
    // Parsing is told not to throw. A file that is missing or malformed gives a discarded value,
    // which is neither object nor array, so the list stays empty and the caller's check fails.
    const auto prefab = nlohmann::json::parse(file, nullptr, false);
    std::vector<std::string> languages;
    std::vector<nlohmann::json> stack{prefab};
    while (!stack.empty()) {
        // Copied, because the pop that follows destroys the element on the stack.
        const nlohmann::json node = stack.back();
        stack.pop_back();
        if (node.is_object()) {
            if (node.value("type", "") == "Game.VocalManager")
                for (const auto& language : node["fields"].value("languages", nlohmann::json::array()))
                    languages.push_back(language.get<std::string>());
            for (const auto& [key, value] : node.items()) stack.push_back(value);
        } else if (node.is_array()) {
            for (const auto& value : node) stack.push_back(value);
        }
    }
    return languages;
}

TEST(HandlingVoiceLines, EveryLessonsLinesAreRecordedInEachVoicedLanguage) {
    const fs::path content = Engine::Resources::ContentRoot();
    std::ifstream file(content / "scenes" / "Handling.json");
    const auto scene = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(scene.is_discarded());
    std::vector<nlohmann::json> triggers;
    CollectTriggers(scene, triggers);
    ASSERT_FALSE(triggers.empty());
    // A set, so a line shared by several lessons is looked up once per language.
    std::set<std::string> lines;
    int firing = 0, release = 0, nitro = 0;
    for (const auto& fields : triggers) {
        // Counts the lessons that have such a line and collects its name; a lesson without one
        // adds to neither.
        if (!fields.value("vocal", "").empty()) ++firing, lines.insert(fields.value("vocal", ""));
        if (!fields.value("releaseVocal", "").empty()) ++release, lines.insert(fields.value("releaseVocal", ""));
        if (!fields.value("nitroVocal", "").empty()) ++nitro, lines.insert(fields.value("nitroVocal", ""));
    }
    EXPECT_EQ(firing, static_cast<int>(triggers.size())) << "every lesson speaks when it fires";
    EXPECT_GE(release, 1);
    EXPECT_GE(nitro, 1);
    const std::vector<std::string> languages = VoicedLanguages(content);
    ASSERT_FALSE(languages.empty());
    // Goes through every pairing: two languages and five lines, for example, would need ten files.
    for (const std::string& language : languages)
        for (const std::string& line : lines)
            EXPECT_TRUE(fs::exists(content / "Audios" / "Vocals" / language / (line + ".ogg"))) << language << "/" << line;
}

} // namespace
