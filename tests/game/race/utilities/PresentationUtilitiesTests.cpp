// Country flags by code, the stretch of a window to its parent, and the scene probe.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/HudWindow.h"
#include "game/race/utilities/CountryFlagManager.h"
#include "game/race/utilities/SafeAreaStretchAdvanced.h"
#include "game/race/utilities/SceneTester.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using CountryFlag::CountryFlagManager;
using Vantrel::UI::SafeAreaStretchAdvanced;

// "en" is a language code and "GB" a country code, yet both must give the very same texture. The
// sprite has to cover all of it, with its pivot in the middle.
TEST(CountryFlags, EnglishShowsTheBritishFlagAsAWholeCentredSprite) {
    const auto gb = CountryFlagManager::GetCountryFlagTexture("GB");
    ASSERT_NE(gb, nullptr);
    EXPECT_EQ(CountryFlagManager::GetCountryFlagTexture("en"), gb);
    const auto sprite = CountryFlagManager::GetCountryFlag("en");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture(), gb);
    EXPECT_EQ(sprite->pivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->rect().width, static_cast<float>(gb->width()));
    EXPECT_EQ(sprite->rect().height, static_cast<float>(gb->height()));
    EXPECT_NE(CountryFlagManager::GetCountryFlag("JP"), nullptr);
}

class NotAFlag : public ::testing::TestWithParam<const char*> {};

TEST_P(NotAFlag, GivesNone) {
    // Captures the log while it is in scope, so messages about the bad codes stay out of the test
    // output.
    Engine::Testing::LogCapture quiet;
    EXPECT_EQ(CountryFlagManager::GetCountryFlagTexture(GetParam()), nullptr);
    EXPECT_EQ(CountryFlagManager::GetCountryFlag(GetParam()), nullptr);
}

// "ZZ" has the right form but no flag. The others break the form of two letters by their length, a
// digit, a slash or dots, and "gb/../US" is refused although it contains two valid codes.
INSTANTIATE_TEST_SUITE_P(UnknownOrMalformedCodes, NotAFlag,
                         ::testing::Values("ZZ", "", "G", "GBR", "../GB", "G/", "1A", "gb/../US"));

// Adds nothing to HudWindow; it only gives the object a window component, without which the
// stretch leaves the rectangle alone, as the last stretch test shows.
struct PlainWindow final : Vantrel::UI::HudWindow {};

struct StretchCase {
    SafeAreaStretchAdvanced::StretchMode mode;
    bool padding;
    Engine::Vector2 offsetMin;
    Engine::Vector2 offsetMax;
};

class WindowStretch : public ::testing::TestWithParam<StretchCase> {
protected:
    Engine::Testing::TestWorld world;
};

TEST_P(WindowStretch, AWindowFillsItsParentAndReachesThePaddingBeyondTheChosenEdges) {
    const StretchCase c = GetParam();
    Engine::RectTransform* parent = Engine::RectTransform::Create("Canvas", nullptr);
    Engine::RectTransform* rect = Engine::RectTransform::Create("Window", parent->transform());
    // The starting anchors and offsets differ from every stretched result, so an edge that was
    // moved can be told from one that was left alone.
    rect->SetAnchorMin({0.2f, 0.2f});
    rect->SetAnchorMax({0.4f, 0.4f});
    rect->SetOffsetMin({5.0f, 5.0f});
    rect->SetOffsetMax({7.0f, 7.0f});
    rect->gameObject()->AddComponent<PlainWindow>();
    auto* stretch = rect->gameObject()->AddComponent<SafeAreaStretchAdvanced>();
    stretch->stretchMode = c.mode;
    stretch->alwaysAddSmallPadding = c.padding;
    // The stretch is applied within this one step, after the mode and the padding have been set on
    // the component.
    world.Step();
    EXPECT_EQ(rect->anchorMin(), (Engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect->anchorMax(), (Engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(rect->offsetMin(), c.offsetMin);
    EXPECT_EQ(rect->offsetMax(), c.offsetMax);
}

using Mode = SafeAreaStretchAdvanced::StretchMode;
// Padding pushes an edge 2 units beyond the parent, and without it the edge lands on 0. A
// single-edge mode keeps the other offset: OnlyTop leaves the lower one at 5, OnlyBottom the upper
// one at 7. The anchors fill the parent in every mode.
INSTANTIATE_TEST_SUITE_P(Modes, WindowStretch,
                         ::testing::Values(StretchCase{Mode::Both, true, {-2.0f, -2.0f}, {2.0f, 2.0f}},
                                           StretchCase{Mode::Both, false, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                           StretchCase{Mode::OnlyTop, true, {5.0f, 5.0f}, {2.0f, 2.0f}},
                                           StretchCase{Mode::OnlyBottom, true, {-2.0f, -2.0f}, {7.0f, 7.0f}}));

// The same component on an object without a window: the anchor and the offset set here must
// survive the step.
TEST(WindowStretchWithoutAWindow, ChangesNothing) {
    Engine::Testing::TestWorld world;
    Engine::RectTransform* rect = Engine::RectTransform::Create("Panel", nullptr);
    rect->SetAnchorMin({0.2f, 0.2f});
    rect->SetOffsetMax({7.0f, 7.0f});
    rect->gameObject()->AddComponent<SafeAreaStretchAdvanced>();
    world.Step();
    EXPECT_EQ(rect->anchorMin(), (Engine::Vector2{0.2f, 0.2f}));
    EXPECT_EQ(rect->offsetMax(), (Engine::Vector2{7.0f, 7.0f}));
}

TEST(SceneProbe, SaysWhichSceneItWasCreatedIn) {
    Engine::Testing::TestWorld world;
    // Must exist before the component is added, because the message is expected without a single
    // world step. The exact comparison also requires it to be the only line logged.
    Engine::Testing::LogCapture log;
    Engine::Scene scene = world.CreateScene("Garage");
    Engine::GameObject::Create("Probe", scene)->AddComponent<Game::SceneTester>();
    EXPECT_EQ(log.Logs(), (std::vector<std::string>{"Probe was created in scene Garage"}));
}

} // namespace
