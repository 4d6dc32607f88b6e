// The tester overlay: the corner gesture, opening and closing with the remembered state, the off
// switch, the developer console and the canvas event system while it shows, its pages (order, hidden
// pages, a page that fails), the header and the layout slider.
#include "OverlayTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/tester/launcher/OpenTesterGUIButton.h"
#include "framework/tester/DocumentBinding.h"
#include "framework/tester/ITesterGUIFoldout.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/styles/UIStyles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Vantrel::TesterGUI::Testing {

// Pages made for these tests; they add content (or fail) only while a test switches them on, so other
// tests that open the overlay see nothing of them.
struct TestPages {
    // The overlay makes the pages itself, so a test cannot hand them a setting. They read this
    // shared flag when they are filled, and a test that sets it has to clear it again.
    static inline bool active = false;
};

// Class name and title sort in opposite directions here and in BasicAppInfoFoldout: by class this
// page comes first, by title it comes last. That shows which of the two decides the order.
class AdvertisementsFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Zz ads page"; }
    void FillContent(IElementFactory& factory) override {
        if (TestPages::active) factory.AddLabel("ads");
    }
};
class BasicAppInfoFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Aa info page"; }
    void FillContent(IElementFactory& factory) override {
        if (TestPages::active) factory.AddLabel("info");
    }
};
// Adds one label and then throws, so the overlay has to cope with a page that is already partly
// filled.
class CrashingTestFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Crashing page"; }
    void FillContent(IElementFactory& factory) override {
        // Returning before the throw keeps other tests that open the overlay free of this page's
        // error.
        if (!TestPages::active) return;
        factory.AddLabel("half");
        throw std::runtime_error("no content today");
    }
};
// The configuration in OverlayPages refers to this page by its bare class name, so renaming the
// class means changing that text and the expected log line as well.
class SwitchedOffTestFoldout final : public ITesterGUIFoldout {
public:
    std::string Name() const override { return "Switched off page"; }
    void FillContent(IElementFactory& factory) override {
        if (TestPages::active) factory.AddLabel("never");
    }
};

// The registrations name the page interface as base, and no test passes the pages to the overlay
// by hand. The registered names carry the namespace, while the configuration uses the short class
// name.
ENGINE_REFLECT_BASES(AdvertisementsFoldout, "Vantrel.TesterGUI.Testing.AdvertisementsFoldout", BASES(ITesterGUIFoldout));
ENGINE_REFLECT_BASES(BasicAppInfoFoldout, "Vantrel.TesterGUI.Testing.BasicAppInfoFoldout", BASES(ITesterGUIFoldout));
ENGINE_REFLECT_BASES(CrashingTestFoldout, "Vantrel.TesterGUI.Testing.CrashingTestFoldout", BASES(ITesterGUIFoldout));
ENGINE_REFLECT_BASES(SwitchedOffTestFoldout, "Vantrel.TesterGUI.Testing.SwitchedOffTestFoldout",
                     BASES(ITesterGUIFoldout));

namespace {

using Engine::InputEventType;
using Launcher::ScreenCorner;
using Vantrel::Testing::OverlayTest;

// Screen points (y from the bottom) of the 1280 x 720 screen.
struct Point {
    float x, y;
};
// With corner areas of 0.2 of the screen, TR lies in the top right area because 1200 is at least
// 1024 and 650 is at least 576. Middle lies in no area.
constexpr Point TR{1200, 650}, BL{60, 60}, TL{60, 650}, BR{1200, 60}, Middle{640, 360};

// Starts the overlay with the default corner sequence, which the tests below walk as top right,
// bottom left, top right, bottom left, top left. Tests that need their own configuration use
// OverlayTest directly, since it has to be set before Start.
class Launcher : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        Start();
        // The corner areas follow the screen from the frame after the first.
        Frame(2);
    }
    void Press(Point p) { Mouse(InputEventType::MouseDown, p.x, p.y); }
    void Drag(Point p) { Mouse(InputEventType::MouseMove, p.x, p.y); }
    void Release(Point p) { Mouse(InputEventType::MouseUp, p.x, p.y); }
};

TEST_F(Launcher, TheFullDragOpensTheOverlayOnEnteringTheLastCorner) {
    Press(Middle);
    // Four of the five corners are entered here, with the middle between them. None of these steps
    // may open the overlay.
    for (Point p : {TR, Middle, BL, Middle, TR, Middle, BL, Middle}) {
        Drag(p);
        EXPECT_FALSE(service->IsVisible());
    }
    // The fifth corner opens it while the button is still down, so no release is needed.
    Drag(TL);
    EXPECT_TRUE(service->IsVisible());
    EXPECT_EQ(launcher->currentSequenceIndex(), 0) << "the tracking starts over after opening";
}

// One path through the corner areas, with the state expected at its end.
struct DragCase {
    const char* name;
    std::vector<Point> path; // dragged after pressing at the first point
    // How many corners of the sequence have been matched so far. It is 0 both after a wrong corner
    // and after a completed sequence, so the opens field is needed to tell these apart.
    int expectedIndex;
    bool opens;
};

class LauncherPaths : public Launcher, public ::testing::WithParamInterface<DragCase> {};

TEST_P(LauncherPaths, CountsCornersAsTheyAreEntered) {
    const DragCase& c = GetParam();
    Press(c.path.front());
    // Starts at 1 because the first point was already used for the press.
    for (size_t i = 1; i < c.path.size(); ++i) Drag(c.path[i]);
    EXPECT_EQ(service->IsVisible(), c.opens) << c.name;
    EXPECT_EQ(launcher->currentSequenceIndex(), c.expectedIndex) << c.name;
}

// The empty first argument leaves the suite without a prefix, and the function at the end names
// each test after its case, so the names must be unique and valid in test names. In
// StayingStillOpens, TR gives 1, the second point in the same corner adds nothing, BL gives 2,
// {70, 70} adds nothing, then TR gives 3, BL gives 4 and TL completes the sequence, which puts the
// index back to 0.
INSTANTIATE_TEST_SUITE_P(
    , LauncherPaths,
    ::testing::Values(
        // Top right, bottom left, then a wrong corner: the sequence starts over (the wrong corner does
        // not count as a first one).
        DragCase{"WrongCornerRestarts", {Middle, TR, BL, BR}, 0, false},
        // Staying in a corner over several frames counts once.
        DragCase{"StayingCountsOnce", {Middle, TR, {1210, 660}, {1190, 640}, BL, {50, 50}}, 2, false},
        DragCase{"StayingStillOpens", {Middle, TR, {1210, 660}, BL, {70, 70}, TR, BL, TL}, 0, true},
        // The middle of the screen between corners keeps the sequence.
        DragCase{"MiddleKeeps", {Middle, TR, Middle, Middle, BL, Middle}, 2, false}),
    [](const auto& pathCase) { return std::string(pathCase.param.name); });

TEST_F(Launcher, LiftingTheButtonStartsTheSequenceOver) {
    Press(Middle);
    Drag(TR);
    Drag(BL);
    EXPECT_EQ(launcher->currentSequenceIndex(), 2);
    Release(BL);
    Press(Middle);
    // Read after the second press, so the count of 2 reached before the release must be gone by
    // the time a new drag begins.
    EXPECT_EQ(launcher->currentSequenceIndex(), 0);
    EXPECT_EQ(launcher->nextCorner(), ScreenCorner::TopRight);
    // The rest of the old sequence no longer opens it.
    for (Point p : {TR, BL, TL}) Drag(p);
    // Had the count of 2 survived, TR, BL and TL would have completed the five corners. From 0, TR
    // and BL count to 2 and TL is then a wrong corner.
    EXPECT_FALSE(service->IsVisible());
}

TEST_F(Launcher, CornerAreasAreTestedInOrderOnTheirInnerBoundary) {
    // 0.2 of 1280 x 720: the inner corners at x 256 / 1024 and y 144 / 576.
    EXPECT_EQ(launcher->GetCorner({256, 576}), ScreenCorner::TopLeft);
    // Each of these points lies exactly on both inner edges of its area, so the edges must belong
    // to the area.
    EXPECT_EQ(launcher->GetCorner({256, 144}), ScreenCorner::BottomLeft);
    EXPECT_EQ(launcher->GetCorner({1024, 576}), ScreenCorner::TopRight);
    EXPECT_EQ(launcher->GetCorner({1024, 144}), ScreenCorner::BottomRight);
    // One unit further right, x is past the left areas, which end at 256, and still short of the
    // right ones, which begin at 1024. The height alone does not make a corner.
    EXPECT_EQ(launcher->GetCorner({257, 576}), ScreenCorner::None);
}

TEST_F(Launcher, CornersFollowARotationFromTheNextFrame) {
    Engine::Screen::SetSize(720, 1280);
    // Switches to the other kind of orientation whichever one is current, so the turn is a real
    // change along with the swapped size.
    Engine::Screen::SetOrientation(Engine::Screen::orientation() == Engine::ScreenOrientation::Portrait
                                       ? Engine::ScreenOrientation::LandscapeLeft
                                       : Engine::ScreenOrientation::Portrait);
    Frame();
    // In the old areas x 700 lies between 256 and 1024, so there is no corner. For 720 x 1280 the
    // right areas begin at 576 and the top ones at 1024, so the same point becomes top right one
    // frame later.
    EXPECT_EQ(launcher->GetCorner({700, 1200}), ScreenCorner::None) << "still the old areas in the frame of the turn";
    Frame();
    EXPECT_EQ(launcher->GetCorner({700, 1200}), ScreenCorner::TopRight);
}

TEST_F(OverlayTest, ATwoCornerSequenceDoesNotStartTheGesture) {
    UseConfig(R"({"launcherConfiguration": {"sequence": [2, 1]}})");
    // Made before Start, because the line looked for below is logged while the overlay starts.
    Engine::Testing::LogCapture log;
    Start();
    EXPECT_FALSE(launcher->isTracking());
    const auto lines = log.Logs();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[TesterGUILauncherService] Not starting, sequence too short"),
              lines.end());
}

TEST_F(OverlayTest, TheOffSwitchKeepsItShutButShowStillOpensIt) {
    UseConfig(R"({"generalConfiguration": {"disableTesterGUI": true}})");
    Start();
    service->Show();
    Frame();
    service->Hide(false);
    // Sets the remembered state to open directly, so the restart finds 1 whatever the Show and
    // Hide before it have stored. Without this, staying shut after the restart would prove nothing
    // about the off switch.
    Engine::PreferenceStore::Default().SetInt("TesterGUIVisibilityKey", 1);
    Restart();
    EXPECT_FALSE(launcher->isTracking()) << "no corner gesture";
    EXPECT_FALSE(service->IsVisible()) << "not opened at start, whatever was remembered";
    service->Show();
    EXPECT_TRUE(service->IsVisible()) << "a canvas button still opens it";
}

TEST_F(OverlayTest, ACanvasButtonOpensItEvenWhenSwitchedOff) {
    UseConfig(R"({"generalConfiguration": {"disableTesterGUI": true}})");
    Start();
    auto* object = Engine::GameObject::Create("Open tester");
    auto* button = object->AddComponent<Engine::Button>();
    // Sits on the same object as the button. The test goes through the button's own click event,
    // so the opening has to come from this component reacting to it.
    object->AddComponent<TesterGUI::Launcher::OpenTesterGUIButton>();
    Frame();
    EXPECT_FALSE(service->IsVisible());
    button->onClick.Invoke();
    EXPECT_TRUE(service->IsVisible());
}

TEST_F(OverlayTest, SwitchedOffItCapturesNoLogLines) {
    UseConfig(R"({"generalConfiguration": {"disableTesterGUI": true}})");
    Start();
    // The messages are reached through a static function, so lines from before could still be
    // there. After clearing, a count of 0 speaks for the line logged next.
    service->console()->Clear();
    Engine::Debug::Log("not captured");
    EXPECT_EQ(Output::OutputPanel::allMessages().Count(), 0);
}

TEST_F(OverlayTest, OpenAtTheEndOfARunOpensAgainAtTheNext) {
    Start();
    EXPECT_FALSE(service->IsVisible());
    service->Show();
    EXPECT_TRUE(service->IsVisible());
    // The stored state is 1 for open and 0 for closed, and the restart below opens the overlay
    // from it.
    EXPECT_EQ(StoredVisibility(), 1);
    Restart();
    EXPECT_TRUE(service->IsVisible());
}

TEST_F(OverlayTest, ClosedByTheCloseButtonStaysClosed) {
    Start();
    service->Show();
    Frame();
    auto* close = root()->Q<Button>(Styles::UIObjectNames::CloseButtonName);
    ASSERT_NE(close, nullptr);
    // Raises the button's own event instead of calling Hide, so the path from the button to the
    // stored state is covered as well.
    close->clicked.Invoke();
    EXPECT_FALSE(service->IsVisible());
    EXPECT_EQ(StoredVisibility(), 0);
    Restart();
    EXPECT_FALSE(service->IsVisible());
}

TEST_F(OverlayTest, EscapeClosesItLikeTheCloseButton) {
    Start();
    int hidden = 0;
    // Counts just the notices of closing. The notice of opening passes true and adds 0, so the
    // expected total of 1 means that Escape reports the closing once.
    service->OnVisibilityChanged().Add([&](bool visible) { hidden += visible ? 0 : 1; });
    service->Show();
    Frame();
    Key(Engine::KeyCode::Escape);
    EXPECT_FALSE(service->IsVisible());
    EXPECT_FALSE(handler()->isShowing());
    EXPECT_EQ(StoredVisibility(), 0);
    EXPECT_EQ(hidden, 1);
    Restart();
    EXPECT_FALSE(service->IsVisible());
}

TEST_F(OverlayTest, FrameworkDeinitializationHidesItWithoutForgettingItWasOpen) {
    Start();
    service->Show();
    service->OnCoreDeinitialized();
    EXPECT_FALSE(service->IsVisible());
    // Unlike the close button and Escape, which store 0, this way of hiding leaves the 1 written
    // by Show in place.
    EXPECT_EQ(StoredVisibility(), 1);
}

TEST_F(OverlayTest, TheDeveloperConsoleAndTheCanvasEventsAreOffWhileItShows) {
    auto* events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    Frame();
    // The overlay acts on the current event system. If another one were current, the checks on
    // this object below would say nothing.
    ASSERT_EQ(Engine::EventSystem::current(), events);
    // Switched on before the overlay shows, so that finding it on after Hide means the earlier
    // state was brought back.
    Engine::Debug::SetDeveloperConsoleVisible(true);
    Start();
    service->Show();
    EXPECT_FALSE(Engine::Debug::developerConsoleVisible());
    EXPECT_FALSE(events->enabled()) << "touches do not reach the game's canvases";
    service->Hide();
    EXPECT_TRUE(Engine::Debug::developerConsoleVisible());
    EXPECT_TRUE(events->enabled());
}

// Switches the test pages on and sets the configuration, both before a test calls Start.
class OverlayPages : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        TestPages::active = true;
        // Pages are named by class name, not by title. One entry hides a test page, the other
        // turns on the page whose title is expected as Console Log Files.
        UseConfig(R"({"enabledStatusConfiguration": {"foldoutStatus": [
            {"foldoutName": "SwitchedOffTestFoldout", "enabled": false},
            {"foldoutName": "ConsoleLogReplayFoldout", "enabled": true}]}})");
    }
    void TearDown() override {
        // The flag outlives the fixture, so leaving it on would show the test pages, the failing
        // one included, to later tests.
        TestPages::active = false;
        OverlayTest::TearDown();
    }
    // The titles of the page sections in the page column, in order.
    std::vector<std::string> Sections() {
        std::vector<std::string> titles;
        // Searches by style class with no name given, and the cast passes over matches that are
        // not foldouts.
        for (auto* e : root()->Q(Styles::UIObjectNames::ToolbarPanelName)->Query({}, Styles::UIStyles::toolbarFoldout))
            if (auto* f = dynamic_cast<Foldout*>(e)) titles.push_back(f->text());
        return titles;
    }
};

TEST_F(OverlayPages, PagesComeInClassNameOrderAndAFailingPageIsLeftOut) {
    Engine::Testing::LogCapture log;
    Start();
    service->Show();
    const std::vector<std::string> titles = Sections();
    const auto ads = std::find(titles.begin(), titles.end(), "Zz ads page");
    const auto info = std::find(titles.begin(), titles.end(), "Aa info page");
    // Both pages must be found before their positions are compared, because a missing page would
    // give the end position and make the order meaningless.
    ASSERT_NE(ads, titles.end());
    ASSERT_NE(info, titles.end());
    EXPECT_LT(ads, info) << "AdvertisementsFoldout sorts before BasicAppInfoFoldout whatever the titles";
    // The page had added its label before it threw, yet no section with its title may remain.
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Crashing page"), titles.end());
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "Switched off page"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Console Log Files"), titles.end()) << "shown by the configuration";
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Console"), titles.end());

    // Other test pages of this program are hidden by default too; the line names every hidden class.
    const auto infos = log.Logs();
    const auto hiddenLine = std::find_if(infos.begin(), infos.end(), [](const std::string& line) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a test for the prefix.
        return line.rfind("[TesterGUI] not displaying ", 0) == 0;
    });
    ASSERT_NE(hiddenLine, infos.end());
    // Expects the class as the last name in the list, right before the closing bracket. A new
    // hidden page whose class sorts after it would break this.
    EXPECT_NE(hiddenLine->find("SwitchedOffTestFoldout) as they were disabled in ConfigNode."), std::string::npos)
        << *hiddenLine;
    // The separator is there only if another hidden class stands before this one, so the check
    // relies on the other pages that are hidden by default.
    EXPECT_NE(hiddenLine->find(",  SwitchedOffTestFoldout"), std::string::npos) << "joined by a comma and two blanks";
    const auto errors = log.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "[TesterGUI] Exception while getting foldout content for Crashing page: no content today"),
              errors.end());
    for (const auto& page : service->toolFoldouts())
        EXPECT_EQ(dynamic_cast<SwitchedOffTestFoldout*>(page.get()), nullptr) << "a switched-off page is not made";
}

TEST_F(OverlayPages, TheHeaderNamesTheApplication) {
    Start();
    service->Show();
    auto* header = root()->Q<Label>(Styles::UIObjectNames::AppHeaderLabel);
    ASSERT_NE(header, nullptr);
    // The whole text is compared, so the double blanks inside and after the brackets count too.
    EXPECT_EQ(header->text(), "[Racer  com.racer.game]  0.1.0");
}

TEST_F(OverlayPages, TheLayoutSliderSplitsTheWidthsAndIsRemembered) {
    Start();
    service->Show();
    auto* slider = root()->Q<Slider>(Styles::UIObjectNames::ConsolePosSliderName);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->lowValue(), 20.0f);
    EXPECT_EQ(slider->highValue(), 80.0f);
    // The position before anything has been remembered. The limits above keep both columns at 20
    // percent of the width or more.
    EXPECT_EQ(slider->value(), 34.0f);
    slider->SetValue(50.0f);
    // The new widths are measured only after a frame has laid the document out again.
    Frame();
    const float total = root()->Q("mainArea")->layout().width;
    // The slider value is the console's share in percent and the pages get the rest, so 50 gives
    // both columns half of the total, within one pixel.
    EXPECT_NEAR(root()->Q(Styles::UIObjectNames::OutputPanelName)->layout().width, total * 0.5f, 1.0f);
    EXPECT_NEAR(root()->Q(Styles::UIObjectNames::ToolbarPanelName)->layout().width, total * 0.5f, 1.0f);
    service->Hide();
    service->Show();
    // The slider is looked up again after hiding and showing, so the test does not depend on the
    // old element still being the one in use.
    EXPECT_EQ(root()->Q<Slider>(Styles::UIObjectNames::ConsolePosSliderName)->value(), 50.0f);
    // A new parameter reads the store when it is made, and its default of 0 would show up if
    // nothing had been written.
    EXPECT_EQ(Configuration::FloatParam(DocumentBinding::layoutScaleKey, 0.0f).Value(), 50.0f);
}

TEST_F(OverlayPages, TheConsoleTakesThePlaceOfThePlaceholder) {
    Start();
    service->Show();
    auto* output = root()->Q(Styles::UIObjectNames::OutputPanelName);
    EXPECT_EQ(output->Q("outputPlaceholder"), nullptr);
    // The console must hang directly under the output panel, not somewhere deeper in it.
    EXPECT_EQ(service->console()->GetVisualElement()->parent(), output);
}

} // namespace
} // namespace Vantrel::TesterGUI::Testing
