// Window parts that reach past the safe area back to the screen edges.
#include "UITestSupport.h"

#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/SafeAreaStretch.h"

namespace Vantrel::UI::Testing {
namespace {

// A window service that only says whether its main canvas was shrunk.
class ShrinkingUI final : public CoreService, public IUIService {
public:
    // Set by a test before it calls Apply; false stands for a canvas that covers the whole screen.
    bool shrank = false;
    bool IsShrankToSafeArea() const override { return shrank; }
    IWindow* GetCurrentFocusedWindow() override { return nullptr; }
    void HideCurrentFocusedWindow() override {}
    IWindow* GetWindow(std::string_view) override { return nullptr; }
    IWindow* GetWindow(const ::Engine::TypeInfo&) override { return nullptr; }

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

class SafeAreaStretchTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The kernel gets a plain pointer to the fixture's member, so TearDown must clear it
        // before the fixture is destroyed.
        CoreSeam::SetService<IUIService>(&ui);
        auto tree = ::Vantrel::Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"UI":{"alternativeCanvases":[{"name":"tall","referenceResolutionWidth":1080,
                "referenceResolutionHeight":1920}]}})");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        // As wide as the reference canvas and 480 higher than its 1920. Half of that, 240, is the
        // inset the shrunk case expects at the top and at the bottom.
        Engine::Screen::SetSize(1080, 2400);
        window = Make<TestStandard>("Backdrop");
        // Has to equal the name in the configuration above, or the window would not be matched
        // with the 1080 by 1920 canvas.
        window->alternativeCanvas = "tall";
        auto* part = Engine::RectTransform::Create("Background", window->transform());
        stretch = part->gameObject()->AddComponent<SafeAreaStretch>();
        rect = part;
    }
    void TearDown() override {
        CoreSeam::SetConfig(nullptr);
        CoreSeam::SetService<IUIService>(nullptr);
        UITest::TearDown();
    }

    ShrinkingUI ui;
    TestStandard* window = nullptr;
    SafeAreaStretch* stretch = nullptr;
    Engine::RectTransform* rect = nullptr;
};

TEST_F(SafeAreaStretchTest, AnUnshrunkServiceOnlyGivesTheSmallPaddingOnEachStretchedEdge) {
    // Each edge has its own switch. With the top one off, the upper offset stays 0 while the other
    // three edges get the padding of 2.
    stretch->stretchToTheTop = false;
    stretch->Apply(*window);
    EXPECT_EQ(rect->anchorMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (Engine::Vector2{1, 1}));
    // Reaching outwards is negative for offsetMin and positive for offsetMax, so the same padding
    // appears as -2 on the left and 2 on the right.
    EXPECT_FLOAT_EQ(rect->offsetMin().x, -2.0f);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, -2.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, 2.0f);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, 0.0f);
}

TEST_F(SafeAreaStretchTest, AShrunkServiceReachesOverTheInsetsOfTheWindowsCanvas) {
    ui.shrank = true;
    // Differs from the default of 2, so the sums below show that the field is used: 240 + 3 = 243.
    stretch->smallPadding = 3.0f;
    stretch->stretchToTheLeft = false;
    stretch->Apply(*window);
    EXPECT_NEAR(rect->offsetMin().y, -243.0f, 1e-3f); // bottom inset 240 + padding
    EXPECT_NEAR(rect->offsetMax().y, 243.0f, 1e-3f);  // top
    // The left edge is switched off, so it gets neither inset nor padding.
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 0.0f);
    // There is no inset at the sides because the widths match, which leaves only the padding of 3.
    EXPECT_FLOAT_EQ(rect->offsetMax().x, 3.0f);
}

TEST_F(SafeAreaStretchTest, WithoutSmallPaddingAndWithoutAServiceThePartFillsItsParent) {
    // A missing service counts as one that has not shrunk its canvas, so no inset is added.
    CoreSeam::SetService<IUIService>(nullptr);
    stretch->alwaysAddSmallPadding = false;
    stretch->Apply(*window);
    // With the anchors at the parent's corners, zero offsets mean exactly the parent's rectangle.
    EXPECT_EQ(rect->offsetMin(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(rect->offsetMax(), (Engine::Vector2{0, 0}));
}

} // namespace
} // namespace Vantrel::UI::Testing
