// The race HUD and the race controls as packaged, laid out on screens of 4:3, 16:9 and 21:9 (landscape, as
// the HUD's orientation tracker reports them): no two of their elements that can be on screen together
// share any part of the screen, the pause panel leaves
// the clock, the nitro bar, the seconds counter and the blocks at the sides in view, and the nitro bar's
// name sits inside the bar, large enough to read.
#include "engine/ui/UITestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/OrientationManager.h"
#include "game/race/hud/HUD.h"
#include "game/race/hud/ZoomTip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Box {
    float x0, y0, x1, y1;
    float Overlap(const Box& o) const {
        const float w = std::min(x1, o.x1) - std::max(x0, o.x0);
        const float h = std::min(y1, o.y1) - std::max(y0, o.y0);
        return w > 0.0f && h > 0.0f ? w * h : 0.0f;
    }
    bool Inside(const Box& o) const { return x0 >= o.x0 && x1 <= o.x1 && y0 >= o.y0 && y1 <= o.y1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.x0 << ", " << b.y0 << " - " << b.x1 << ", " << b.y1 << "]";
}

// The HUD's elements and the controls' buttons, by object name.
const std::vector<std::string> kElements = {
    "Clock", "NitroBar", "SecondsTip", "SpeedGauge", "CarPositions", "Goal0", "Goal1", "Goal2", "MiniMap",
    "ResetButton", "PauseButton", "ResetTip", "RaceEventTip", "ObjectiveTip", "BuffTip", "LapTip",
    "TutorialTip", "WrongDirectionTip", "RaceResultTip", "CountdownTip", "Step0", "NitroButton", "StartButton",
    "Speed1", "Speed2", "Speed4"};

// Pairs that are never on screen at once, and may share a place.
const std::vector<std::pair<std::string, std::string>> kNeverTogether = {
    // A licence race shows its goals, a match race ranks its cars; no race does both.
    {"Goal0", "CarPositions"}, {"Goal1", "CarPositions"}, {"Goal2", "CarPositions"},
    // The countdown's steps are gone a second into the race, before any buff, lap or drift hint.
    {"Step0", "BuffTip"}, {"Step0", "LapTip"}, {"Step0", "TutorialTip"},
    // Laps are not announced in the first-run tutorial, the only race with tutorial hints.
    {"LapTip", "TutorialTip"},
    // The wrong-way warning goes when the race ends, the record banner only comes after it, and the
    // countdown tip goes at the start.
    {"WrongDirectionTip", "RaceResultTip"}, {"WrongDirectionTip", "CountdownTip"}, {"RaceResultTip", "CountdownTip"},
};

// What the pause panel must leave in view.
const std::vector<std::string> kBesidePausePanel = {
    "Clock", "NitroBar", "SecondsTip", "CarPositions", "Goal0", "Goal1", "Goal2", "MiniMap", "ResetButton",
    "PauseButton", "ResetTip", "Speed1", "Speed2", "Speed4"};

Engine::Transform* FindNamed(Engine::Transform* root, const std::string& name) {
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (Engine::Transform* found = FindNamed(root->GetChild(i), name)) return found;
    return nullptr;
}

class HudLayout : public Engine::Testing::UITest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The main canvas matches the screen's height: 1080 units high, as wide as the screen's shape.
        screenWidth = GetParam();
        screenHeight = 1080;
        Game::OrientationManager::ResetOrientation();
        UITest::SetUp();
        Engine::SceneFile::RegisterLoaders();
        canvas = MakeCanvas();
        for (const char* prefab : {"UI/Hud", "UI/GameControls"}) {
            auto loaded = Engine::Resources::Load<Engine::Prefab>(prefab);
            ASSERT_TRUE(loaded) << prefab;
            Engine::GameObject* window = Engine::Instantiate(*loaded, canvas->transform());
            ASSERT_NE(window, nullptr) << prefab;
            windows.push_back(window);
        }
        Step();
    }
    void TearDown() override {
        UITest::TearDown();
        Game::OrientationManager::ResetOrientation();
    }

    Engine::Transform* Find(const std::string& name) {
        for (Engine::GameObject* window : windows)
            if (Engine::Transform* found = FindNamed(window->transform(), name)) return found;
        ADD_FAILURE() << name << " is missing";
        return nullptr;
    }
    // On screen, measured from the top left.
    Box BoxOf(const std::string& name) {
        Engine::Transform* t = Find(name);
        if (!t) return {};
        std::array<Engine::Vector3, 4> corners;
        Engine::RectTransform::Of(t)->GetWorldCorners(corners);
        const float h = static_cast<float>(screenHeight);
        return {corners[0].x, h - corners[2].y, corners[2].x, h - corners[0].y};
    }

    Engine::Canvas* canvas = nullptr;
    std::vector<Engine::GameObject*> windows;
};

TEST_P(HudLayout, NoTwoElementsShownTogetherShareAPlace) {
    std::set<std::pair<std::string, std::string>> allowed;
    for (const auto& [a, b] : kNeverTogether) {
        allowed.insert({a, b});
        allowed.insert({b, a});
    }
    const Box screen{0.0f, 0.0f, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    std::vector<Box> boxes;
    for (const std::string& name : kElements) {
        boxes.push_back(BoxOf(name));
        EXPECT_TRUE(boxes.back().Inside(screen)) << name << " " << boxes.back() << " leaves the screen";
    }
    for (size_t i = 0; i < kElements.size(); ++i)
        for (size_t j = i + 1; j < kElements.size(); ++j) {
            if (allowed.contains({kElements[i], kElements[j]})) continue;
            EXPECT_EQ(boxes[i].Overlap(boxes[j]), 0.0f)
                << kElements[i] << " " << boxes[i] << " and " << kElements[j] << " " << boxes[j] << " overlap";
        }
}

TEST_P(HudLayout, TheWindowTurnsToLandscapeAndLiftsTheRaceEventTipToItsLandscapeAnchor) {
    // The tracker stretches over the whole window, whose edges it turns.
    Engine::Transform* tracker = Find("OrientationTracker");
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(tracker->gameObject()->GetComponent<Game::OrientationManager>(), nullptr);
    EXPECT_EQ(tracker->parent(), windows[0]->transform());
    EXPECT_EQ(Engine::RectTransform::Of(tracker)->rect().size(), Engine::RectTransform::Of(tracker->parent())->rect().size());

    EXPECT_EQ(Game::OrientationManager::Orientation(), Engine::DeviceOrientation::LandscapeLeft);
    auto* tip = Engine::RectTransform::Of(Find("RaceEventTip"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->anchorMin(), (Engine::Vector2{0.5f, 0.92f}));
    EXPECT_EQ(tip->anchorMax(), (Engine::Vector2{0.5f, 0.92f}));
}

TEST_P(HudLayout, ThePausePanelLeavesTheClockAndTheSideBlocksInView) {
    const Box panel = BoxOf("Panel");
    EXPECT_GT(panel.x1 - panel.x0, 600.0f);
    for (const std::string& name : kBesidePausePanel)
        EXPECT_EQ(panel.Overlap(BoxOf(name)), 0.0f) << "the pause panel " << panel << " covers " << name << " "
                                                    << BoxOf(name);
    // Its rows stand apart at any width.
    const char* rows[] = {"Resume", "Restart", "Quit", "CameraMode", "Autopilot", "CameraHeight",
                          "PostProcess", "HudToggle", "Sound", "Music"};
    for (const char* row : rows) EXPECT_TRUE(BoxOf(row).Inside(panel)) << row << " " << BoxOf(row);
    for (size_t i = 0; i < std::size(rows); ++i)
        for (size_t j = i + 1; j < std::size(rows); ++j)
            EXPECT_EQ(BoxOf(rows[i]).Overlap(BoxOf(rows[j])), 0.0f) << rows[i] << " and " << rows[j] << " overlap";
}

TEST_P(HudLayout, TheNitroBarsNameSitsInsideItLargeEnoughToRead) {
    Engine::Transform* bar = Find("NitroBar");
    ASSERT_NE(bar, nullptr);
    Engine::Transform* name = FindNamed(bar, "Label");
    ASSERT_NE(name, nullptr);
    std::array<Engine::Vector3, 4> corners, barCorners;
    Engine::RectTransform::Of(name)->GetWorldCorners(corners);
    Engine::RectTransform::Of(bar)->GetWorldCorners(barCorners);
    EXPECT_TRUE(corners[0].x >= barCorners[0].x && corners[2].x <= barCorners[2].x && corners[0].y >= barCorners[0].y &&
                corners[2].y <= barCorners[2].y)
        << "the name is drawn beside the bar";
    auto* label = name->gameObject()->GetComponent<Vantrel::UI::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->LocalizedStringKey(), "NITRO");
    // 22 pixels and more on a 720-line screen, as large as the speed gauge's unit.
    EXPECT_GE(label->fontSize(), 32);
}

TEST_P(HudLayout, TheResultTipsZoomShadowLiesOverItsTextAndRestsHidden) {
    Game::HUD* hud = windows[0]->GetComponent<Game::HUD>();
    ASSERT_NE(hud, nullptr);
    Game::ZoomTip* tip = hud->raceResultTip.get();
    ASSERT_NE(tip, nullptr) << "the result tip zooms";
    ASSERT_TRUE(tip->zoomShadow);
    ASSERT_TRUE(tip->info);
    Engine::Transform* shadow = tip->zoomShadow->transform();
    Engine::Transform* text = tip->info->transform();
    EXPECT_FALSE(shadow->gameObject()->activeSelf());
    ASSERT_EQ(shadow->parent(), text->parent());
    EXPECT_GT(shadow->GetSiblingIndex(), text->GetSiblingIndex()) << "drawn over the text";
    shadow->gameObject()->SetActive(true);
    Step();
    std::array<Engine::Vector3, 4> a;
    std::array<Engine::Vector3, 4> b;
    Engine::RectTransform::Of(shadow)->GetWorldCorners(a);
    Engine::RectTransform::Of(text)->GetWorldCorners(b);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 0.5f) << i;
        EXPECT_NEAR(a[i].y, b[i].y, 0.5f) << i;
    }
    EXPECT_EQ(tip->zoomShadow->fontSize(), tip->info->fontSize());
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayout, ::testing::Values(1440, 1920, 2520),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return param.param == 1440 ? std::string("FourByThree")
                                    : param.param == 1920 ? std::string("SixteenByNine")
                                                          : std::string("TwentyOneByNine");
                         });

} // namespace
