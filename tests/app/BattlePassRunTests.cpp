// The battle-pass screen in the running game, shown by name over stored flags: the header's flags and
// the current level's marker follow the stored flags, at the places the packaged template lays out.
#include "app/GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using AppTesting::DataRoot;
using AppTesting::GameRun;
using AppTesting::Picture;
using json = nlohmann::json;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kScale = kHeight / 1080.0f; // the canvas's reference height

// The node of that name anywhere below `node`; null when none.
const json* Find(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    const auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (const json& child : *children)
        if (const json* found = Find(child, name)) return found;
    return nullptr;
}
const json& RectOf(const json& node) {
    return node["components"][0]["fields"];
}

// The template the game loads.
json Template() {
    std::ifstream in(AppTesting::PackagedContent() / "UI/BattlePass.prefab.json");
    return json::parse(in);
}

// Shows the battle pass over `flags` stored flags and returns the last frame.
Picture Shot(int flags) {
    DataRoot root;
    const std::string file = (root / "pass.png").string();
    const GameRun run = AppTesting::RunGame({"--headless", "--data-root", root.String(), "--set-storage",
                                             R"(Tutorials/FinishedTutorials=["Intro","Handling","FirstRace"])",
                                             "--set-storage", "BattlePass/Flags=" + std::to_string(flags),
                                             "--show", "BattlePass",
                                             "--frames", "150", "--screenshot", file, "--print-ui"});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(AppTesting::Count(run.output, "UI: interface=BattlePass"), 1) << run.output;
    return AppTesting::LoadPicture(file);
}

// The marker's pink.
bool Marker(const unsigned char* p) {
    return p[0] > 225 && p[1] > 110 && p[1] < 170 && p[2] > 160 && p[2] < 220;
}

// The rows (from the top) the marker's pink line crosses, first and last; -1 when none does. A row
// counts with a long run of the pink, not with a few edge pixels of a white text on red.
std::pair<int, int> MarkerRows(const Picture& picture) {
    int first = -1, last = -1;
    for (int y = 0; y < picture.height; ++y) {
        int pink = 0;
        for (int x = 0; x < picture.width; ++x)
            if (Marker(picture.At(x, y))) ++pink;
        if (pink < picture.width / 4) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

TEST(BattlePassScreen, TheHeaderAndTheMarkerFollowTheStoredFlags) {
    const json layout = Template();
    const json* scroll = Find(layout, "Scroll");
    const json* card = Find(layout, "Card");
    const json* header = Find(layout, "Header");
    const json* flagsLabel = Find(layout, "Flags");
    ASSERT_TRUE(scroll && card && header && flagsLabel);
    // The list starts under the header; with nothing scrolled, card k spans k to k + 1 card heights below it.
    const float listTop = (1.0f - RectOf(*scroll)["_anchorMax"]["y"].get<float>()) * kHeight;
    const float cardHeight = RectOf(*card)["_sizeDelta"]["y"].get<float>() * kScale;

    const Picture twelve = Shot(12);  // level 1
    const Picture thirty = Shot(30);  // level 2
    ASSERT_EQ(twelve.width, kWidth);
    ASSERT_EQ(thirty.width, kWidth);
    struct Expect {
        const Picture* picture;
        int level;
    };
    for (const Expect& e : {Expect{&twelve, 1}, Expect{&thirty, 2}}) {
        SCOPED_TRACE("level " + std::to_string(e.level));
        const auto [first, last] = MarkerRows(*e.picture);
        ASSERT_GE(first, 0) << "no marker on screen";
        EXPECT_GE(first, listTop + e.level * cardHeight - 1);
        EXPECT_LE(last, listTop + (e.level + 1) * cardHeight + 1);
    }

    // The header's flags label: its rectangle within the header, in screen pixels from the top left.
    const json& headerRect = RectOf(*header);
    const float headerTop = (1.0f - headerRect["_anchorMax"]["y"].get<float>()) * kHeight;
    const float headerHeight =
        (headerRect["_anchorMax"]["y"].get<float>() - headerRect["_anchorMin"]["y"].get<float>()) * kHeight;
    const json& labelRect = RectOf(*flagsLabel);
    const float cx = labelRect["_anchorMin"]["x"].get<float>() * kWidth;
    const float cy = headerTop + (1.0f - labelRect["_anchorMin"]["y"].get<float>()) * headerHeight;
    const float halfW = labelRect["_sizeDelta"]["x"].get<float>() * kScale / 2;
    const float halfH = labelRect["_sizeDelta"]["y"].get<float>() * kScale / 2;
    int differing = 0;
    for (int y = static_cast<int>(cy - halfH); y < static_cast<int>(cy + halfH); ++y)
        for (int x = static_cast<int>(cx - halfW); x < static_cast<int>(cx + halfW); ++x) {
            const unsigned char* a = twelve.At(x, y);
            const unsigned char* b = thirty.At(x, y);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 90) ++differing;
        }
    EXPECT_GT(differing, 20) << "\"2/11\" and \"9/11\"";
}

} // namespace
