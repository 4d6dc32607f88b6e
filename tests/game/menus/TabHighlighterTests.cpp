// The tab bar over effect buttons, clicked by injected touches and moved from code; the tap sound with
// its haptic, against the packaged sound manager and a real storage file; the click report.
#include "engine/ui/UITestSupport.h"
#include "game/SoundTestSupport.h"
#include "game/core/storage/StorageTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/StandaloneInputModule.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/menus/ButtonReport.h"
#include "game/menus/TabHighlighter.h"
#include "game/menus/TappingSFX.h"
#include "game/menus/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Engine::Vector2;

// Three 40 x 20 tabs across a 200 x 100 screen, at x 40, 100 and 160 (y 50), with an icon each.
class TabBarTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::GameObject* es = Engine::GameObject::Create("EventSystem");
        es->AddComponent<Engine::EventSystem>();
        // The module reads from this queue, so the presses that Tap puts in reach the tabs through
        // the event system and the raycaster like real touches.
        es->AddComponent<Engine::StandaloneInputModule>()->SetInput(&input);
        canvas = MakeCanvas();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject* tabs = Engine::GameObject::Create("Tabs");
        tabs->SetActive(false); // initialized once its tabs are in
        bar = tabs->AddComponent<Game::TabHighlighter>();
        for (int i = 0; i < 3; ++i) {
            // The position is an offset from the canvas centre at x 100, so tab 2 gets -60 + 120 =
            // 60 and lands at x 160. Tap computes the same centres in screen coordinates, so the
            // two formulas must change together.
            Engine::Image* image =
                MakeImage("Tab" + std::to_string(i), canvas->transform(), {40, 20}, Engine::Color::white(),
                          {-60.0f + 60.0f * static_cast<float>(i), 0.0f});
            Game::TabHighlighter::Element element;
            element.button = image->gameObject()->AddComponent<Game::AnimatedEffectButton>();
            // The icon is the button's own image, so the colour that IconColor reads belongs to
            // the same object that takes the click.
            element.icon = image;
            bar->elements.push_back(element);
        }
        changes.clear();
        clicks.clear();
    }
    // The handlers are added after SetActive, so an event raised during activation itself is not
    // recorded. A test that wants the event of the default tab subscribes first and calls Init
    // itself.
    void Activate() {
        bar->gameObject()->SetActive(true);
        bar->OnChange += [this](int i) { changes.push_back(i); };
        bar->OnElementClick += [this](int i) { clicks.push_back(i); };
        Step();
    }
    // Press and release fall on the same point with a frame after each, so the input module sees
    // them as two separate steps of one click. Tab 2 is hit at x 40 + 120 = 160.
    void Tap(int tab) {
        const Vector2 at{40.0f + 60.0f * static_cast<float>(tab), 50.0f};
        input.Down(0, at);
        Step();
        input.Up(0, at);
        Step();
    }
    // The index is not checked and must be 0 to 2.
    Engine::Color IconColor(int tab) const { return bar->elements[static_cast<std::size_t>(tab)].icon->color(); }

    Engine::QueuedPointerInput input;
    Engine::Canvas* canvas = nullptr;
    Game::TabHighlighter* bar = nullptr;
    std::vector<int> changes;
    std::vector<int> clicks;
};

TEST_F(TabBarTest, ATapHighlightsTheTabAndRaisesBothEvents) {
    Activate();
    EXPECT_EQ(bar->CurrentIndex(), -1) << "no default tab";
    Tap(1);
    EXPECT_EQ(bar->CurrentIndex(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    EXPECT_EQ(clicks, (std::vector<int>{1}));
    EXPECT_EQ(IconColor(1), bar->elements[1].highlightColor);
    EXPECT_EQ(IconColor(0), Engine::Color::white());
    Tap(2);
    // Tab 1 was highlighted by the first tap, so white here shows that moving on restores the tab
    // left behind and not just that it was never touched.
    EXPECT_EQ(IconColor(1), Engine::Color::white()) << "the old tab is neutral again";
    EXPECT_EQ(IconColor(2), bar->elements[2].highlightColor);
}

TEST_F(TabBarTest, ClickingTheCurrentTabRaisesOnElementClickButNotOnChange) {
    Activate();
    Tap(0);
    Tap(0);
    // The second tap finds index 0 already current: the change list stays at one entry while the
    // click list grows to two.
    EXPECT_EQ(changes, (std::vector<int>{0}));
    EXPECT_EQ(clicks, (std::vector<int>{0, 0}));
}

TEST_F(TabBarTest, WithHighlightOnClickTheCurrentTabTakesNoClick) {
    // The flag is set while the bar is still inactive, so it is in place before Activate lets the
    // bar initialize.
    for (auto& element : bar->elements) element.button->highlightOnClick = true;
    Activate();
    Tap(1);
    EXPECT_FALSE(bar->elements[1].button->enabled());
    Tap(1);
    EXPECT_EQ(clicks, (std::vector<int>{1})) << "the switched-off button received nothing";
    Tap(0);
    // Leaving tab 1 switches its button on again; otherwise the tab could not be chosen a second
    // time.
    EXPECT_TRUE(bar->elements[1].button->enabled());
    EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(TabBarTest, AnIndexOutsideTheBarOrTheCurrentOneChangesNothing) {
    Activate();
    // Passing false moves the bar without raising OnChange, which leaves tab 2 current and the
    // change list empty as the starting point for the loop.
    bar->SetActiveIndex(2, false);
    EXPECT_TRUE(changes.empty()) << "no event asked for";
    const auto before = std::make_tuple(IconColor(0), IconColor(1), IconColor(2));
    // 7 lies past the three tabs, -2 lies below the -1 that stands for no tab, and 2 is the
    // current tab, tried without and with its event. Three of the four ask for an event, so the
    // empty list at the end shows that a rejected index raises none.
    for (const auto& [index, invoke] : {std::pair{7, true}, std::pair{-2, true}, std::pair{2, false}, std::pair{2, true}}) {
        bar->SetActiveIndex(index, invoke);
        EXPECT_EQ(bar->CurrentIndex(), 2) << index;
        EXPECT_EQ(std::make_tuple(IconColor(0), IconColor(1), IconColor(2)), before) << index;
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(TabBarTest, TheDefaultTabIsHighlightedWithItsEventAtTheFirstInitialization) {
    bar->defaultIndex = 1;
    // The bar is left inactive and Activate is not used: the handler has to be there before Init
    // runs, or the event of the default tab would be missed.
    bar->OnChange += [this](int i) { changes.push_back(i); };
    bar->Init();
    EXPECT_EQ(bar->CurrentIndex(), 1);
    EXPECT_EQ(changes, (std::vector<int>{1}));
    bar->Init();
    EXPECT_EQ(changes, (std::vector<int>{1})) << "once";
}

TEST_F(TabBarTest, ANonInteractableTabWithCheckInteractableBecomesCurrentWithoutItsLook) {
    bar->elements[2].checkInteractable = true;
    Activate();
    // This turns off the whole bar, while checkInteractable is set on tab 2 alone. A move from
    // code still goes through and raises its event; just the highlight is withheld.
    bar->SetInteractable(false);
    bar->SetActiveIndex(2, true);
    EXPECT_EQ(bar->CurrentIndex(), 2);
    EXPECT_EQ(IconColor(2), Engine::Color::white());
    EXPECT_EQ(changes, (std::vector<int>{2}));
    Tap(0);
    EXPECT_EQ(bar->CurrentIndex(), 2) << "the buttons take no clicks";
}

// ---- tap sound and click report ----------------------------------------------------------------------

class TapSoundTest : public StorageTesting::StorageFile {
protected:
    // The sound manager is made once the storage file and the world exist. The device is reset
    // last, so that the haptics compared later come from the test's own taps.
    void SetUp() override {
        StorageFile::SetUp();
        world = std::make_unique<Engine::Testing::TestWorld>();
        sound = Game::Testing::MakeSoundManager();
        ASSERT_NE(sound, nullptr);
        Engine::Device::Reset();
    }
    void TearDown() override {
        // The world goes first, in the reverse of the order in SetUp, so its objects are destroyed
        // while the storage file is still set up.
        world.reset();
        StorageFile::TearDown();
    }
    // Keeps the order of the calls, so a test can compare the whole sequence. The kind is the
    // first argument, and at(0) throws if a Haptic call was recorded without one.
    std::vector<std::string> Haptics() const {
        std::vector<std::string> kinds;
        for (const Engine::DeviceCall& call : Engine::Device::history())
            if (call.name == "Haptic") kinds.push_back(call.arguments.at(0));
        return kinds;
    }
    // Both conditions count: a stopped source that still holds the clip is not playing it, and a
    // busy source may be playing another sound.
    bool Playing(Game::SoundManager::Sound which) const {
        for (int i = 0; i < sound->SfxSourceCount(); ++i)
            if (sound->SfxSource(i)->isPlaying() && sound->SfxSource(i)->clip() == sound->SfxClip(which)) return true;
        return false;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Game::SoundManager* sound = nullptr;
};

TEST_F(TapSoundTest, ATapPlaysTapWithARigidImpactAndBackWithALightOne) {
    auto* tap = Engine::GameObject::Create("Button")->AddComponent<Game::TappingSFX>();
    Engine::PointerEventData click(nullptr);
    tap->OnPointerClick(click);
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Tap));
    // Checked before the switch to Back, so the later positive result for Back must come from the
    // submit.
    EXPECT_FALSE(Playing(Game::SoundManager::Sound::Back));
    tap->sound = Game::TappingSFX::Sound::Back;
    Engine::BaseEventData submit(nullptr);
    tap->OnSubmit(submit); // Return or Space on the selected button
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Back));
    EXPECT_EQ(Haptics(), (std::vector<std::string>{"RigidImpact", "LightImpact"}));
}

TEST(ButtonReport, AClickRaisesOnElementClickWithItsThreeStrings) {
    Engine::Testing::TestWorld world;
    auto* report = Engine::GameObject::Create("Button")->AddComponent<Game::ButtonReport>();
    report->label = "shop";
    report->category = "menu";
    report->value = ""; // may be empty
    std::vector<std::string> got;
    // The handler is kept in a variable because the same one is passed to Add and to Remove.
    // OnElementClick is static and the lambda refers to the local result, so it must be removed
    // before this test returns.
    Engine::Event<const std::string&, const std::string&, const std::string&>::Handler handler =
        [&](const std::string& l, const std::string& c, const std::string& v) { got = {l, c, v}; };
    Game::UIManager::OnElementClick.Add(handler);
    Engine::PointerEventData click(nullptr);
    report->OnPointerClick(click);
    Game::UIManager::OnElementClick.Remove(handler);
    EXPECT_EQ(got, (std::vector<std::string>{"shop", "menu", ""}));
}

} // namespace
