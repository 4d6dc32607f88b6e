// The language chosen in the real game executable is kept across its restarts, and the main menu
// speaks it: the lobby's play button carries its title in that language.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

class Language : public ::testing::Test {
protected:
    // The language the game reports at start, after applying `extra` options; what it wrote to standard
    // error goes to `errors` when given.
    std::string ActiveLanguage(std::vector<std::string> extra = {}, std::string* errors = nullptr) const {
        std::vector<std::string> args{"--headless", "--frames", "20", "--data-root", root.String()};
        args.insert(args.end(), extra.begin(), extra.end());
        const GameRun run = RunGame(args);
        EXPECT_EQ(run.exitCode, 0) << run.All();
        if (errors) *errors = run.errors;
        const std::string marker = "Active language: ";
        const auto at = run.output.find(marker);
        if (at == std::string::npos) return "<not printed>\n" + run.output;
        return run.output.substr(at + marker.size(), run.output.find('\n', at) - at - marker.size());
    }

    // Which pixels of the lobby's play button are near-white (its title) once the menu has faded in,
    // with `extra` options; empty when no screenshot could be read.
    std::vector<bool> TitleTextPixels(std::vector<std::string> extra = {}) const {
        const std::string shot = (root / "title.png").string();
        std::vector<std::string> args{"--headless", "--frames",    "180",        "--screenshot",
                                      shot,         "--data-root", root.String()};
        args.insert(args.end(), extra.begin(), extra.end());
        const GameRun run = RunGame(args);
        EXPECT_EQ(run.exitCode, 0) << run.All();
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
        std::filesystem::remove(shot);
        if (!pixels) return {};
        std::vector<bool> text;
        // The play button's rectangle at the bottom right of the 1280x720 screen.
        for (int y = 444; y < 582 && y < height; ++y)
            for (int x = 922; x < 1216 && x < width; ++x) {
                const stbi_uc* p = pixels + 4 * (y * width + x);
                text.push_back(p[0] > 235 && p[1] > 235 && p[2] > 235);
            }
        stbi_image_free(pixels);
        return text;
    }

    AppTesting::DataRoot root;
};

long Count(const std::vector<bool>& pixels) {
    return std::count(pixels.begin(), pixels.end(), true);
}

// The game's stored interface language, "General/Language", as its number.
std::string StoredLanguage(const AppTesting::DataRoot& root) {
    const std::string entry = AppTesting::ReadPreferences(root.Path())["Storage$$General"];
    const std::string marker = "\"Language\":\"";
    const auto at = entry.find(marker);
    if (at == std::string::npos) return "<none>";
    return entry.substr(at + marker.size(), entry.find('"', at + marker.size()) - at - marker.size());
}

TEST_F(Language, AChosenLanguageIsKeptAtTheNextStart) {
    EXPECT_EQ(ActiveLanguage({"--language", "Arabic"}), "Arabic");
    EXPECT_EQ(StoredLanguage(root), "1") << "the game stores the choice too";
    EXPECT_EQ(ActiveLanguage(), "Arabic");
    EXPECT_EQ(StoredLanguage(root), "1");
    EXPECT_EQ(ActiveLanguage({"--language", "Japanese"}), "Japanese");
    EXPECT_EQ(StoredLanguage(root), "22");
    EXPECT_EQ(ActiveLanguage(), "Japanese");
    EXPECT_EQ(StoredLanguage(root), "22");
}

TEST_F(Language, TheServiceStartsAfterTheDataAndBeforeTheWindows) {
    const GameRun run = RunGame({"--headless", "--frames", "3", "--data-root", root.String()});
    ASSERT_EQ(run.exitCode, 0) << run.All();
    const auto at = run.output.find("Core started services: ");
    ASSERT_NE(at, std::string::npos) << run.All();
    const std::string line = run.output.substr(at, run.output.find('\n', at) - at);
    const auto data = line.find("Vantrel.Data.DataService");
    const auto localization = line.find("Vantrel.Localization.LocalizationService");
    const auto windows = line.find("Vantrel.UI.UIService");
    ASSERT_NE(localization, std::string::npos) << line;
    EXPECT_LT(data, localization) << line;
    ASSERT_NE(windows, std::string::npos) << line;
    EXPECT_LT(localization, windows) << line;
}

TEST_F(Language, AnUnknownLanguageLeavesTheActiveOne) {
    std::string errors;
    EXPECT_EQ(ActiveLanguage({"--language", "Klingon"}, &errors), "English");
    EXPECT_NE(errors.find("There's no language with identifier: 'Klingon'"), std::string::npos)
        << "the engine console reports it on standard error:\n"
        << errors;
    EXPECT_EQ(ActiveLanguage(), "English");
}

TEST_F(Language, TheTitleIsDrawnInTheActiveLanguage) {
    const std::vector<bool> english = TitleTextPixels();
    const std::vector<bool> arabic = TitleTextPixels({"--language", "Arabic"});
    ASSERT_FALSE(english.empty());
    ASSERT_EQ(english.size(), arabic.size());
    EXPECT_GT(Count(english), 200) << "the English title draws";
    EXPECT_GT(Count(arabic), 200) << "the Arabic title draws";
    long differing = 0;
    for (std::size_t i = 0; i < english.size(); ++i)
        differing += english[i] != arabic[i];
    EXPECT_GT(differing, 200) << "the two titles are different texts";
}

} // namespace
