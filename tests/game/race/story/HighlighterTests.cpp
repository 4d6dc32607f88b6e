// The UI highlighter from its packaged window: a highlighted object is drawn above the mask by a canvas
// sorted high and goes back to its own sorting when cancelled, again and again; an object without a canvas
// gets one (with a raycaster, so it still takes touches) that goes away with the highlight; an object
// that is not active yet shows the mask only once it becomes active.
#include "engine/ui/UITestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/race/story/Highlighter.h"

#include <gtest/gtest.h>

namespace {

using Game::Highlighter;

// Takes one highlighter through highlighting and cancelling and checks the target's sorting, the
// mask and the static highlighting state after the frames that apply them. The fixture puts the
// packaged window under a canvas, hides it and adds a plain button as the target. Each test then
// calls Highlight, steps the world and looks at the result. The highlighting state is static and
// would carry over, so it is reset on both sides of a test.
class HighlighterTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::SceneFile::RegisterLoaders();
        Highlighter::ResetStaticState();
        auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Highlighter");
        ASSERT_TRUE(prefab);
        canvas = MakeCanvas();
        Engine::GameObject* go = Engine::Instantiate(*prefab);
        ASSERT_NE(go, nullptr);
        go->transform()->SetParent(canvas->transform(), false);
        highlighter = go->GetComponent<Highlighter>();
        ASSERT_NE(highlighter, nullptr);
        ASSERT_TRUE(highlighter->mask);
        // The window starts hidden, so its becoming visible later is the work of Highlight. The
        // component pointer was taken before this and stays usable.
        go->SetActive(false);
        button = MakeImage("Button", canvas->transform(), {40, 20}, Engine::Color::white())->gameObject();
        Step();
    }
    void TearDown() override {
        Highlighter::ResetStaticState();
        UITest::TearDown();
    }

    bool MaskShown() const { return highlighter->mask->Active(); }

    Engine::Canvas* canvas = nullptr;
    Highlighter* highlighter = nullptr;
    Engine::GameObject* button = nullptr;
};

TEST_F(HighlighterTest, AnObjectWithACanvasIsLiftedAndGetsItsOwnSortingBackAfterEachCancel) {
    auto* own = button->AddComponent<Engine::Canvas>();
    // An order other than the lifted 1000, so a restored value can be told from one that was left
    // behind.
    own->SetSortingOrder(5);
    // The second round catches a wrong restore: if the first cancel left 1000 in place, the next
    // highlight would take 1000 for the object's own order and give that back instead of 5.
    for (int round = 0; round < 2; ++round) {
        highlighter->Highlight(button);
        Step();
        EXPECT_TRUE(Highlighter::Highlighting());
        EXPECT_TRUE(highlighter->IsVisible());
        EXPECT_TRUE(MaskShown());
        EXPECT_TRUE(own->overrideSorting());
        EXPECT_EQ(own->sortingOrder(), 1000);
        EXPECT_EQ(button->GetComponent<Engine::GraphicRaycaster>(), nullptr)
            << "its own canvas is kept as it is";

        highlighter->CancelHighlight(button);
        Step();
        EXPECT_FALSE(Highlighter::Highlighting());
        // Compared by address, so the canvas was neither removed nor replaced by a new one.
        EXPECT_EQ(button->GetComponent<Engine::Canvas>(), own);
        EXPECT_EQ(own->sortingOrder(), 5) << "round " << round;
        EXPECT_FALSE(own->overrideSorting()) << "round " << round;
        EXPECT_FALSE(highlighter->IsVisible());
    }
}

TEST_F(HighlighterTest, AnObjectWithoutACanvasGetsOneThatGoesAwayWithTheHighlight) {
    highlighter->Highlight(button);
    highlighter->Highlight(button); // a second highlight of the same object changes nothing
    auto* added = button->GetComponent<Engine::Canvas>();
    ASSERT_NE(added, nullptr);
    EXPECT_NE(button->GetComponent<Engine::GraphicRaycaster>(), nullptr)
        << "the lifted object still takes touches";
    EXPECT_EQ(added->sortingOrder(), 1000);

    Engine::GameObject* other =
        MakeImage("Other", canvas->transform(), {40, 20}, Engine::Color::white())->gameObject();
    // Two objects are highlighted at once. Cancelling the first must clean up that object alone,
    // and the mask has to stay until the last one is cancelled.
    highlighter->Highlight(other);
    highlighter->CancelHighlight(button);
    // The added components are looked for only after a frame has passed, not directly on return
    // from CancelHighlight.
    Step();
    EXPECT_EQ(button->GetComponent<Engine::Canvas>(), nullptr);
    EXPECT_EQ(button->GetComponent<Engine::GraphicRaycaster>(), nullptr);
    EXPECT_TRUE(Highlighter::Highlighting()) << "the other object is still highlighted";
    EXPECT_TRUE(MaskShown());

    highlighter->CancelHighlight(other);
    highlighter->CancelHighlight(other); // cancelling what is not highlighted changes nothing
    Step();
    EXPECT_FALSE(Highlighter::Highlighting());
    EXPECT_FALSE(highlighter->IsVisible());
}

TEST_F(HighlighterTest, AHighlightedObjectThatIsDestroyedEndsItsHighlight) {
    highlighter->Highlight(button);
    Step();
    ASSERT_TRUE(MaskShown());
    // Nobody calls CancelHighlight here, so the highlighter has to notice by itself, within two
    // frames, that its object is gone. The button pointer must not be used from here on.
    Engine::Object::Destroy(button);
    Step(2);
    EXPECT_FALSE(Highlighter::Highlighting()) << "the menu's swiping comes back";
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(highlighter->IsVisible());
}

TEST_F(HighlighterTest, AnInactiveObjectShowsTheMaskOnlyOnceItBecomesActive) {
    button->SetActive(false);
    highlighter->Highlight(button);
    Step(3);
    EXPECT_TRUE(Highlighter::Highlighting());
    EXPECT_FALSE(MaskShown());
    auto* added = button->GetComponent<Engine::Canvas>();
    ASSERT_NE(added, nullptr);
    // The canvas is added right away, but the lift waits: the object counts as highlighted while
    // its sorting and the mask are still untouched.
    EXPECT_FALSE(added->overrideSorting());

    // There is no second Highlight call; the waiting highlight takes effect within the next frame,
    // on the canvas that was added earlier.
    button->SetActive(true);
    Step();
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(added->overrideSorting());
    EXPECT_EQ(added->sortingOrder(), 1000);
}

} // namespace
