// The box overlay built by the test: the 50-frame flight from the source rectangle to the rest pose, the
// shake and the tip at its end, taps during the flight and after it (the saved box handed out once,
// against a real preference file), a second play while it waits; and a frame read back headless that
// shows the box's picture at its rest place after the flight.
#include "engine/ui/UITestSupport.h"
#include "game/core/RaceFlowTestSupport.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/io/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/menus/BoxAnimation.h"
#include "game/progression/BoxSystem.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Game::BoxAnimation;
using Game::BoxType;

std::shared_ptr<Engine::Sprite> SolidSprite(const Engine::Color& color) {
    auto texture = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, color);
    texture->Apply();
    return Engine::Sprite::Create(texture, Engine::Rect{0, 0, 4, 4});
}

// A child rectangle of `parent` at `position` from its centre.
Engine::RectTransform* Place(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                             Engine::Vector2 position) {
    Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}
// Passes the parent's transform on to the overload above, so a rectangle can be nested under the
// canvas or under another rectangle.
Engine::RectTransform* Place(const std::string& name, Engine::RectTransform* parent, Engine::Vector2 size,
                             Engine::Vector2 position) {
    return Place(name, parent->transform(), size, position);
}

// The overlay: backdrop with the tap, the box at its rest place with the packaged shake clip, the tip;
// and two slots the box can come from. Pictures: one sprite per box type of the test's catalogue.
struct BoxOverlayScene {
    // Builds everything through the same pattern: an object is switched off, its components and
    // fields are filled in, then it is switched on. Code that runs on activation thus finds its
    // references in place.
    void Build() {
        Engine::GameObject* catalogueObject = Engine::GameObject::Create("GraphicManager");
        catalogueObject->SetActive(false);
        auto* catalogue = catalogueObject->AddComponent<Game::GraphicManager>();
        // The order of the pictures matters, since `GetBoxImage` picks one by box type. The pixel
        // test counts on Epic giving the last one, magenta.
        for (const Engine::Color& color : {Engine::Color::red(), Engine::Color::green(), Engine::Color::blue()})
            catalogue->boxes.push_back(SolidSprite(color));
        catalogue->boxes.push_back(SolidSprite(Engine::Color::magenta()));
        catalogueObject->SetActive(true);

        canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        Engine::RectTransform* root = Place("BoxAnimation", canvas->transform(), {320, 180}, {0, 0});
        // Stays off until the overlay's five references are assigned below. Switching it on
        // earlier would start the overlay with null fields.
        root->gameObject()->SetActive(false);

        Engine::RectTransform* backdrop = Place("Backdrop", root, {320, 180}, {0, 0});
        backdrop->gameObject()->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.5f});
        backdrop->gameObject()->AddComponent<Engine::CanvasGroup>();
        bg = backdrop->gameObject()->AddComponent<Game::AlphaAnim>();
        button = backdrop->gameObject()->AddComponent<Engine::Button>();
        // The backdrop starts hidden. Playing a box must bring it up, and the tap test expects
        // this same object to be inactive again once the fade is over.
        backdrop->gameObject()->SetActive(false);

        // Where this rectangle stands now is the rest pose: 80 by 80 at the centre. On the 320 by
        // 180 canvas the centre is (160, 90), so the box covers x 120 to 200 and y 50 to 130.
        Engine::RectTransform* boxRect = Place("Box", root, {80, 80}, {0, 0});
        box = boxRect->gameObject()->AddComponent<Engine::Image>();
        shake = boxRect->gameObject()->AddComponent<Engine::Animation>();
        shake->SetClip(Engine::Resources::Load<Engine::AnimationClip>("Animations/BoxShake"));
        // With automatic play off, `isPlaying` on the shake tells whether the overlay started it,
        // not whether the box was merely switched on.
        shake->SetPlayAutomatically(false);
        boxRect->gameObject()->SetActive(false);

        Engine::RectTransform* tipRect = Place("OpenTip", root, {200, 30}, {0, -70});
        tipRect->gameObject()->AddComponent<Engine::CanvasGroup>();
        tip = tipRect->gameObject()->AddComponent<Game::AlphaAnim>();
        tipRect->gameObject()->SetActive(false);

        overlay = root->gameObject()->AddComponent<BoxAnimation>();
        overlay->bg = bg;
        overlay->boxImage = box;
        overlay->boxShake = shake;
        overlay->openTip = tip;
        overlay->openButton = button;
        root->gameObject()->SetActive(true);

        // The slot's centre is 160 - 130 = 30 from the left edge, so it covers x 15 to 45 and y 75
        // to 105, well clear of the rest pose. The other slot is not square, so mixing up width
        // and height would show in the size checks.
        slot = Place("Slot", canvas->transform(), {30, 30}, {-130, 0});
        otherSlot = Place("OtherSlot", canvas->transform(), {40, 20}, {120, -70});
    }
    // Calls the button's listeners directly, with no pointer or hit test. A tap therefore reaches
    // the overlay even while the backdrop is fading, and ignoring it is up to the overlay's own
    // state.
    void Tap() const { button->onClick.Invoke(); }
    Engine::Vector2 BoxSize() const {
        const Engine::Rect& r = box->GetComponent<Engine::RectTransform>()->rect();
        return {r.width, r.height};
    }

    // Plain pointers into the scene, null until `Build` has run. They own nothing.
    Engine::Canvas* canvas = nullptr;
    Game::AlphaAnim* bg = nullptr;
    Game::AlphaAnim* tip = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* box = nullptr;
    Engine::Animation* shake = nullptr;
    BoxAnimation* overlay = nullptr;
    Engine::RectTransform* slot = nullptr;
    Engine::RectTransform* otherSlot = nullptr;
};

// Runs the scene in the race flow's world with a Rare box saved, and records each box opened in
// `opened`, so that a test can check what was handed out and how often.
class BoxOverlay : public RaceFlowTesting::RaceFlow, public BoxOverlayScene {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        auto config = std::make_shared<Game::DefaultGameConfiguration>();
        Game::BoxConfig rare;
        rare.type = BoxType::Rare;
        config->boxes = {rare};
        Game::DefaultGameConfiguration::SetActive(config);
        Game::TutorialSystem::FinishTutorial(Game::TutorialStep::FirstBox);
        Build();
        world->Step();
        // Kept in a member because `TearDown` needs the same handler to remove it. The source
        // arrives by reference and is copied into the pair, so it can be read after the event is
        // over.
        handler = [this](BoxType type, const std::string& source) { opened.emplace_back(type, source); };
        Game::BoxSystem::OnBoxOpen.Add(handler);
        // Saving a box does not open it, so `opened` is still empty when a test starts. The mode
        // given here comes back as the source "Tournament" when the box is opened.
        Game::BoxSystem::SaveBoxType(BoxType::Rare, Game::GameMode::Tournament);
    }
    void TearDown() override {
        // The handler captures this fixture while the event is static and outlives it, so it has
        // to go before the fixture does.
        Game::BoxSystem::OnBoxOpen.Remove(handler);
        RaceFlow::TearDown();
    }

    std::vector<std::pair<BoxType, std::string>> opened;
    Engine::Event<BoxType, const std::string&>::Handler handler;
};

TEST_F(BoxOverlay, TheBoxFliesFiftyFramesFromItsSourceToItsRestPoseAndThenShakesUnderTheTip) {
    // Read before `Play`, which moves the box onto its source at once.
    const Engine::Vector3 rest = box->transform()->position();
    int callbacks = 0;
    BoxAnimation::Play(BoxType::Rare, slot, [&] { ++callbacks; });
    EXPECT_EQ(box->sprite(), Game::GraphicManager::GetBoxImage(BoxType::Rare));
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->transform()->position(), slot->transform()->position()) << "it starts on its source";
    // The box takes on the size of its source as well as its place: 30 wide instead of 80.
    EXPECT_FLOAT_EQ(BoxSize().x, 30.0f);
    EXPECT_TRUE(overlay->Playing());
    EXPECT_TRUE(bg->Active());
    EXPECT_FALSE(tip->Active());

    // Halfway, the box is between its source and its rest pose (the ease-out's last steps are too
    // small to tell from the rest pose).
    world->Step(25);
    EXPECT_GT((box->transform()->position() - rest).magnitude(), 0.0f);
    // 25 + 24 = 49 frames, so the flight must still be running here. The single step that follows
    // is the fiftieth, which pins the length from both sides.
    world->Step(24);
    EXPECT_TRUE(overlay->Playing());
    EXPECT_FALSE(shake->isPlaying()) << "no shake during the flight";
    EXPECT_FALSE(tip->Active());
    world->Step();
    EXPECT_FALSE(overlay->Playing());
    EXPECT_TRUE(overlay->Waiting());
    EXPECT_TRUE(shake->isPlaying()) << "the shake plays at the end of the flight";
    EXPECT_TRUE(tip->Active());
    EXPECT_LT((box->transform()->position() - rest).magnitude(), 1e-3f);
    EXPECT_NEAR(BoxSize().x, 80.0f, 1e-3f);
    EXPECT_NEAR(BoxSize().y, 80.0f, 1e-3f);
    // Landing alone does not call back; that waits for the tap.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(BoxOverlay, ATapDuringTheFlightDoesNothingAndTheFirstTapAfterItHandsTheSavedBoxOutOnce) {
    int callbacks = 0;
    BoxAnimation::Play(BoxType::Rare, slot, [&] { ++callbacks; });
    world->Step(20);
    Tap();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    // 20 + 30 = 50 frames in all, so the ignored tap has neither cut the flight short nor started
    // it again.
    world->Step(30);
    ASSERT_TRUE(overlay->Waiting());
    Tap();
    // Fatal on failure, because the next line reads the first element.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(BoxType::Rare, std::string("Tournament")));
    EXPECT_EQ(callbacks, 1);
    // Opening the box also clears the saved one.
    EXPECT_EQ(Game::BoxSystem::WaitingBox().type, BoxType::None);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // `Active` turns false as the fade starts. The object itself is checked only 30 frames later,
    // when the fade has had time to finish.
    EXPECT_FALSE(bg->Active()) << "the backdrop fades out";
    EXPECT_FALSE(tip->Active());
    Tap();
    world->Step(30);
    EXPECT_EQ(opened.size(), 1u) << "once";
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(bg->gameObject()->activeSelf()) << "faded out";
}

TEST_F(BoxOverlay, APlayWhileItWaitsRestartsTheFlightFromTheNewRectangleWithTheNewSprite) {
    BoxAnimation::Play(BoxType::Rare, slot, nullptr);
    world->Step(50);
    ASSERT_TRUE(overlay->Waiting());
    // Normal is not among the configured boxes, which hold only Rare, but it has a picture in the
    // catalogue, and that is all this flight needs.
    BoxAnimation::Play(BoxType::Normal, otherSlot, nullptr);
    EXPECT_TRUE(overlay->Playing());
    EXPECT_FALSE(overlay->Waiting());
    EXPECT_FALSE(tip->Active()) << "the tip hides at once";
    EXPECT_EQ(box->sprite(), Game::GraphicManager::GetBoxImage(BoxType::Normal));
    EXPECT_NE(box->sprite(), Game::GraphicManager::GetBoxImage(BoxType::Rare));
    EXPECT_EQ(box->transform()->position(), otherSlot->transform()->position());
    EXPECT_FLOAT_EQ(BoxSize().x, 40.0f);
    EXPECT_FLOAT_EQ(BoxSize().y, 20.0f);
    Tap();
    EXPECT_TRUE(opened.empty()) << "flying again";
    // A whole 50 frames again: the new flight starts from its beginning and takes over nothing
    // from the first.
    world->Step(50);
    EXPECT_TRUE(overlay->Waiting());
}

// ---- a frame read back --------------------------------------------------------------------------------------

class BoxOverlayPixels : public Engine::Testing::UIRenderTest, public BoxOverlayScene {
protected:
    void SetUp() override {
        // Set before the base fixture starts up. The size equals that of the overlay's root, so
        // the positions given in `Build` can be read as pixels from the screen's centre.
        screenWidth = 320;
        screenHeight = 180;
        UIRenderTest::SetUp();
        // A fatal failure in the base `SetUp` only returns from that function, so without this
        // check the scene would be built on a screen that never came up.
        if (HasFatalFailure()) return;
        Build();
        Step();
    }
};

TEST_F(BoxOverlayPixels, AfterTheFlightTheBoxPictureShowsAtItsRestPlace) {
    const Engine::Color32 magenta = Engine::Color32::FromColor(Engine::Color::magenta());
    // Rest: an 80-pixel square at the centre; the slot: a 30-pixel square at the middle of the left edge.
    const auto atRest = [&] { return CountPixels(125, 55, 195, 125, magenta, 40); };
    const auto atSlot = [&] { return CountPixels(18, 78, 42, 102, magenta, 40); };
    ReadScreen();
    EXPECT_EQ(atRest(), 0) << "hidden before it plays";
    BoxAnimation::Play(BoxType::Epic, slot, nullptr); // the catalogue's fourth picture, magenta
    Step();
    ReadScreen();
    EXPECT_LT(atRest(), 100) << "it is on its way";
    // With the step above this makes 51 frames, one past the landing.
    Step(50);
    ReadScreen();
    // Well below the 4900 or so of a full square, which leaves room for the shake that has just
    // begun to move the picture.
    EXPECT_GT(atRest(), 3000) << "the box shows at its rest place";
    EXPECT_EQ(atSlot(), 0);
}

} // namespace
