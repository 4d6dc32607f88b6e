// Toggles and groups: at most one on, switching off only where allowed, groups changed at run time,
// the checkmark fade, clicks and submits.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/ui/Toggle.h"
#include "framework/ui/ToggleGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::UI::Testing {
namespace {

// Works on a 200 by 100 screen with one overlay canvas. Toggles built by MakeToggle write their
// changes into `reports`, so a test can check both the final state and the order in which changes
// were announced.
class ToggleTest : public ::testing::Test {
protected:
    // The screen is sized before the world and canvas are created, so the canvas starts out
    // against 200 by 100 and not against whatever size an earlier test used.
    void SetUp() override {
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(200, 100);
        world = std::make_unique<Engine::Testing::TestWorld>();
        auto* canvasObject = Engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        world->Step();
    }
    // The screen is global state, so it goes back to its defaults after the world has gone.
    // Otherwise the next test would inherit the 200 by 100 size.
    void TearDown() override {
        world.reset();
        Engine::Screen::ResetToDefaults();
    }
    ToggleGroup* MakeGroup(const std::string& name, bool allowSwitchOff) {
        auto* group = Engine::RectTransform::Create(name, canvas->transform())
                          ->gameObject()
                          ->AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(allowSwitchOff);
        return group;
    }
    // The order of the calls matters. The state is set before the group, so a toggle made with
    // `on` joins while already on, and the listener is added last, so the toggle's own set-up is
    // not reported. Toggles made earlier already have their listeners and may report while a later
    // one joins, which is why tests clear `reports` once their set-up is done.
    Toggle* MakeToggle(const std::string& name, ToggleGroup* group = nullptr, bool on = false) {
        auto* rect = Engine::RectTransform::Create(name, canvas->transform());
        rect->gameObject()->AddComponent<Engine::Image>();
        auto* check = Engine::RectTransform::Create(name + " Checkmark", rect->transform());
        auto* checkmark = check->gameObject()->AddComponent<Engine::Image>();
        auto* toggle = rect->gameObject()->AddComponent<Toggle>();
        toggle->graphic = checkmark;
        toggle->SetIsOn(on);
        toggle->SetGroup(group);
        // `name` is captured by copy because the parameter may refer to a temporary string, while
        // the listener runs long after this call has returned.
        toggle->ValueChanged().Add(
            [this, name](const bool& v) { reports.push_back(name + (v ? " on" : " off")); });
        return toggle;
    }
    // Reads what is shown, the alpha of the checkmark's renderer, which can differ from isOn()
    // during a fade or after an animation.
    static float Alpha(const Toggle* t) { return t->graphic->canvasRenderer()->GetAlpha(); }
    // Keeps the order of the list passed in, so the expected values are matched by position.
    static std::vector<bool> States(const std::vector<Toggle*>& toggles) {
        std::vector<bool> states;
        for (const Toggle* t : toggles)
            states.push_back(t->isOn());
        return states;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Engine::Canvas* canvas = nullptr;
    std::vector<std::string> reports;
};

// B is switched on while A is on in a group that needs one toggle on. The expected reports fix the
// order as well: A is announced off before B is announced on, so listeners of B already find A
// off.
TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOfItsGroupOff) {
    ToggleGroup* group = MakeGroup("Group", false);
    Toggle* a = MakeToggle("A", group, true);
    Toggle* b = MakeToggle("B", group);
    Toggle* c = MakeToggle("C", group);
    reports.clear();
    b->SetIsOn(true);
    EXPECT_EQ(States({a, b, c}), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));
    EXPECT_EQ(reports, (std::vector<std::string>{"A off", "B on"}));
}

// The parameter is the group's allowSwitchOff flag.
class SwitchOff : public ToggleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SwitchOff, TheOnlyToggleOnTurnsOffOnlyWhereAllowed) {
    const bool allowed = GetParam();
    ToggleGroup* group = MakeGroup("Group", allowed);
    Toggle* a = MakeToggle("A", group, true);
    MakeToggle("B", group);
    reports.clear();
    // With the flag false the group refuses: A stays on, AnyTogglesOn() stays true and the report
    // reads "A on". With the flag true A goes off, no toggle is left on and the report reads "A
    // off".
    a->SetIsOn(false);
    EXPECT_EQ(a->isOn(), !allowed);
    EXPECT_EQ(group->AnyTogglesOn(), !allowed);
    // Either way the state is reported.
    EXPECT_EQ(reports, (std::vector<std::string>{allowed ? "A off" : "A on"}));
}

// Bool() yields false and true, so the test runs once for a group that refuses and once for one
// that allows.
INSTANTIATE_TEST_SUITE_P(, SwitchOff, ::testing::Bool());

TEST_F(ToggleTest, SetAllTogglesOffWorksWithoutSwitchOffAndRestoresTheFlag) {
    ToggleGroup* group = MakeGroup("Group", false);
    Toggle* a = MakeToggle("A", group);
    Toggle* b = MakeToggle("B", group, true);
    // B is the only toggle on and the group does not allow switching off, so a plain
    // SetIsOn(false) on it would be refused. This call has to get past that rule, and the flag
    // must read false again afterwards or the group would stay permissive.
    group->SetAllTogglesOff();
    EXPECT_EQ(States({a, b}), (std::vector<bool>{false, false}));
    EXPECT_FALSE(group->allowSwitchOff());
}

TEST_F(ToggleTest, AToggleThatIsOnMovedToAnotherGroupSwitchesThatGroupsTogglesOff) {
    ToggleGroup* first = MakeGroup("First", false);
    ToggleGroup* second = MakeGroup("Second", false);
    Toggle* moved = MakeToggle("Moved", first, true);
    Toggle* stays = MakeToggle("Stays", first);
    Toggle* there = MakeToggle("There", second, true);
    // Moved arrives while it is on, so the group it enters treats it like a toggle just switched
    // on and turns There off. It also leaves the list of First, where only Stays remains.
    moved->SetGroup(second);
    EXPECT_TRUE(moved->isOn());
    EXPECT_FALSE(there->isOn());
    EXPECT_EQ(second->ActiveToggles(), (std::vector<Toggle*>{moved}));
    EXPECT_EQ(first->toggles(), (std::vector<Toggle*>{stays}));
    // Its former group no longer counts it.
    stays->SetIsOn(true);
    // If First still held Moved, switching Stays on would have turned Moved off here.
    EXPECT_TRUE(moved->isOn());
}

// The message is part of the check. It names the toggle first and the group second, by the names
// given to their game objects.
TEST_F(ToggleTest, NotifyToggleOnWithAToggleOfAnotherGroupIsAnArgumentError) {
    ToggleGroup* first = MakeGroup("First", false);
    ToggleGroup* second = MakeGroup("Second", false);
    Toggle* stranger = MakeToggle("Stranger", second);
    try {
        first->NotifyToggleOn(stranger);
        // Reached only when the call returns normally. Without it the test would pass if nothing
        // were thrown.
        FAIL() << "no error";
    } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Toggle Stranger is not part of ToggleGroup First");
    }
}

TEST_F(ToggleTest, ADisabledToggleLeavesItsGroupAndRejoinsOnEnable) {
    ToggleGroup* group = MakeGroup("Group", false);
    Toggle* a = MakeToggle("A", group, true);
    Toggle* b = MakeToggle("B", group);
    // Disabling takes B out of the group's list but leaves B's own reference to the group in
    // place. That reference is how B finds its way back when it is enabled again.
    b->SetEnabled(false);
    EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{a}));
    EXPECT_EQ(b->group(), group);
    b->SetIsOn(true); // outside the group while disabled
    EXPECT_TRUE(a->isOn());
    b->SetEnabled(true);
    // B comes back at the end of the list. A and B are now both on in the same group, because the
    // others are switched off when a toggle is turned on and not when an enabled one returns.
    EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{a, b}));
    EXPECT_TRUE(a->isOn()); // re-joining switches nobody off
}

TEST_F(ToggleTest, TheCheckmarkFadesOverATenthOfASecondOrAtOnceWithoutTransition) {
    Toggle* t = MakeToggle("T");
    world->Step();
    EXPECT_EQ(Alpha(t), 0.0f);
    t->SetIsOn(true);
    // Three steps land inside the fade, so the alpha lies strictly between 0 and 1. The six that
    // follow make nine in all, which is past the end of the tenth of a second.
    world->Step(3);
    EXPECT_GT(Alpha(t), 0.0f);
    EXPECT_LT(Alpha(t), 1.0f);
    world->Step(6);
    EXPECT_EQ(Alpha(t), 1.0f);
    // No step runs between SetIsOn and the reading below, so without a transition the alpha has to
    // change inside the call itself.
    t->toggleTransition = Toggle::ToggleTransition::None;
    t->SetIsOn(false);
    EXPECT_EQ(Alpha(t), 0.0f);
}

// The handlers are called directly with events built here, so no pointer or raycast takes part.
// The state goes from off, unchanged by the right button, to on with the left button and back to
// off with the submit.
TEST_F(ToggleTest, APrimaryClickOrASubmitFlipsASecondaryClickDoesNot) {
    Toggle* t = MakeToggle("T");
    Engine::PointerEventData click(nullptr);
    click.SetButton(Engine::PointerEventData::InputButton::Right);
    t->OnPointerClick(click);
    EXPECT_FALSE(t->isOn());
    click.SetButton(Engine::PointerEventData::InputButton::Left);
    t->OnPointerClick(click);
    EXPECT_TRUE(t->isOn());
    Engine::BaseEventData submit(nullptr);
    t->OnSubmit(submit);
    EXPECT_FALSE(t->isOn());
    t->SetInteractable(false);
    t->OnPointerClick(click);
    t->OnSubmit(submit);
    EXPECT_FALSE(t->isOn());
}

TEST_F(ToggleTest, AfterAnAnimationTheStoredAndShownStatesAgreeThroughSet) {
    Toggle* t = MakeToggle("T");
    world->Step();
    reports.clear();
    // An animation showed the checkmark of a toggle that is off.
    t->graphic->canvasRenderer()->SetAlpha(1.0f);
    // The stored state is off while the alpha says on. The stored state wins: the toggle stays
    // off, and because the correction runs through the normal setter, listeners hear "T off" and
    // the checkmark fades back to 0 over the next steps.
    Engine::UICallbacks::AnimationApplied(*t);
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(reports, (std::vector<std::string>{"T off"}));
    world->Step(10);
    EXPECT_EQ(Alpha(t), 0.0f);
    // Agreeing states change nothing.
    reports.clear();
    Engine::UICallbacks::AnimationApplied(*t);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ToggleTest, ContentBindingReadsAndSetsTheState) {
    Toggle* t = MakeToggle("T");
    // The same toggle seen as a container of a bool. Setting the content must take the same path
    // as SetIsOn, which the report "T on" shows.
    IContentContainer<bool>& content = *t;
    content.SetContent(true);
    EXPECT_TRUE(content.Content());
    EXPECT_EQ(reports, (std::vector<std::string>{"T on"}));
}

} // namespace
} // namespace Vantrel::UI::Testing
