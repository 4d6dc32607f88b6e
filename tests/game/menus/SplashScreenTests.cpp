// The packaged splash (read from the first scene's file) over a real storage file, in a world whose real
// time moves by the frames stepped: the advice by language, the hide after the menu scenes, and on a first
// run the wait for the tutorial's race, which also ends when that race cannot be loaded.
#include "game/core/RaceFlowTestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/core/LogCapture.h"
#include "engine/core/SceneFile.h"
#include "engine/device/SystemLanguage.h"
#include "engine/io/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/effects/Effect.h"
#include "game/core/RaceFlow.h"
#include "game/core/storage/Storage.h"
#include "game/menus/SplashScreen.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Engine::SystemLanguage;
using Game::SplashScreen;

// Turns seconds into frames to step; the counts below hold only while the test world advances by a
// sixtieth of a second per frame.
constexpr int kFramesPerSecond = 60;

// Every test creates its splash through Create() and holds it in a reference where it outlives a
// frame. The start-up flag and the stored language must be set before that call, since the splash
// decides by them as it is created.
class Splash : public RaceFlowTesting::RaceFlow {
protected:
    // Runs once per suite and not per test. SplashAdvice inherits the pair, so the host is started
    // and stopped for that suite too.
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void TearDown() override {
        // The flag and the events are static and outlive the test, so a handler left by an
        // unfinished splash could be called in the next one.
        Game::TutorialSystem::SetEnterAtStartUp(false);
        Game::RaceFlow::OnGameLoaded.Clear();
        Game::RaceFlow::OnPostGameOver.Clear();
        // Inside this class the plain name RaceFlow means the base fixture, which is why the
        // game's class is written Game::RaceFlow.
        RaceFlow::TearDown();
    }

    // The splash of the first scene, created as the scene creates it.
    SplashScreen* Create() {
        Engine::SceneFile::RegisterLoaders();
        const auto text = Engine::Resources::LoadText("scenes/Game");
        if (!text) return nullptr;
        const nlohmann::json scene = nlohmann::json::parse(*text);
        // Only the scene's top-level objects are searched and the first one with the name is
        // taken. A node without a name reads as empty and is passed over.
        for (const nlohmann::json& node : scene.at("objects")) {
            if (node.value("name", "") != "Splash") continue;
            std::string error;
            Engine::GameObject* object =
                Engine::SceneFile::ReadObject(node, nullptr, Engine::SceneManager::GetActiveScene(), error);
            // ASSERT cannot be used in a function that returns a value, so an error is noted here
            // and the null result is left to the caller's own ASSERT.
            EXPECT_TRUE(error.empty()) << error;
            return object ? object->GetComponent<SplashScreen>() : nullptr;
        }
        return nullptr;
    }
    static void StoreLanguage(SystemLanguage language) {
        // The default of 10 does not matter here, as the value is overwritten and saved straight
        // away.
        auto stored = Tamsol::Storage::Storage::GetProperty<int>(Game::RaceFlow::LanguageKey, 10,
                                                                 Game::RaceFlow::GeneralContainer);
        stored->SetValue(static_cast<int>(language));
        stored->Save();
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    static float Alpha(const Engine::Ref<SplashScreen>& splash) {
        auto* group = splash->GetComponent<Engine::CanvasGroup>();
        return group ? group->alpha() : 1.0f;
    }
    // Frames stepped until the splash has gone (or `limit`).
    int FramesUntilGone(const Engine::Ref<SplashScreen>& splash, int limit = 10 * kFramesPerSecond) {
        // The splash is looked at before each step, so the result is the number of frames stepped:
        // 0 if it had already gone, -1 if the limit ran out.
        for (int frame = 0; frame < limit; ++frame) {
            if (!splash) return frame;
            world->Step();
        }
        return -1;
    }
};

class SplashAdvice : public Splash, public ::testing::WithParamInterface<std::pair<SystemLanguage, bool>> {};

TEST_P(SplashAdvice, ShowsForChineseAndChineseSimplifiedOnly) {
    StoreLanguage(GetParam().first);
    SplashScreen* splash = Create();
    ASSERT_NE(splash, nullptr);
    // The rule is checked by itself and then on the created object. No frame is stepped, so the
    // advice must be switched during creation.
    EXPECT_EQ(SplashScreen::ShowsAdvice(GetParam().first), GetParam().second);
    ASSERT_TRUE(splash->chineseAdvice);
    EXPECT_EQ(splash->chineseAdvice->activeSelf(), GetParam().second);
    EXPECT_TRUE(splash->splashImage->activeSelf());
}

// There is no name generator, so the tests are numbered from 0 in this order.
INSTANTIATE_TEST_SUITE_P(, SplashAdvice,
                         ::testing::Values(std::pair{SystemLanguage::Chinese, true},
                                           std::pair{SystemLanguage::ChineseSimplified, true},
                                           std::pair{SystemLanguage::ChineseTraditional, false},
                                           std::pair{SystemLanguage::English, false},
                                           std::pair{SystemLanguage::Japanese, false}));

// The language is stored as its number, so renumbering these values would change what an existing
// save means.
TEST_F(Splash, ChineseIsSixAndTheSimplifiedAndTraditionalFormsFortyAndFortyOne) {
    EXPECT_EQ(static_cast<int>(SystemLanguage::Chinese), 6);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
    EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseTraditional), 41);
}

TEST_F(Splash, HidesThreeQuartersOfASecondAfterTheMenuScenesThenFadesAndIsDestroyed) {
    Game::TutorialSystem::SetEnterAtStartUp(false);
    Engine::Ref<SplashScreen> splash = Create();
    ASSERT_TRUE(splash);
    EXPECT_FALSE(splash->WaitsForTutorial());
    EXPECT_FALSE(splash->loadingIcon->activeSelf());
    world->Step(kFramesPerSecond);
    EXPECT_TRUE(splash) << "the splash stays until the menu scenes are in";
    // Taken while the splash exists, because it cannot be asked for its effect once it has
    // destroyed itself.
    Engine::Ref<Vantrel::Effects::Effect> effect = splash->splashEffect;
    ASSERT_TRUE(effect);
    const float fade = effect->DurationTime();
    Game::RaceFlow::OnAllSubscenesLoaded.Invoke();
    EXPECT_TRUE(splash->Hiding());
    // Evaluated from the left, 60 * 3 / 4 is 45 frames, and stopping at 43 checks the splash just
    // before its delay ends.
    world->Step(kFramesPerSecond * 3 / 4 - 2);
    ASSERT_TRUE(splash) << "0.75 s first";
    // Then its fade (played on the framework's engine host, which this world does not run), and it is gone.
    const int frames = FramesUntilGone(splash);
    ASSERT_GE(frames, 0) << "the splash destroys itself";
    // The two frames left of the delay come on top of the fade. A fade of 0.5 s would give 30 + 2
    // = 32, with 29 to 35 accepted.
    EXPECT_NEAR(frames, static_cast<int>(fade * kFramesPerSecond) + 2, 3) << "after its fade";
}

TEST_F(Splash, OnAFirstRunWaitsForTheTutorialsRaceAndHidesHalfASecondAfterIt) {
    Game::TutorialSystem::SetEnterAtStartUp(true);
    ASSERT_TRUE(Game::TutorialSystem::ShouldEnterTutorial()) << "a fresh storage has finished no tutorial";
    Engine::Ref<SplashScreen> splash = Create();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->WaitsForTutorial());
    EXPECT_TRUE(splash->loadingIcon->activeSelf());
    Game::RaceFlow::OnAllSubscenesLoaded.Invoke();
    // 120 frames are well beyond the 45 after which an ordinary start would begin to fade, so the
    // splash is really waiting.
    world->Step(2 * kFramesPerSecond);
    EXPECT_TRUE(splash) << "the menu scenes alone do not end it";
    EXPECT_FALSE(splash->Hiding());
    Game::RaceFlow::OnGameLoaded.Invoke();
    EXPECT_TRUE(splash->Hiding());
    Engine::Ref<Vantrel::Effects::Effect> effect = splash->splashEffect;
    const float fade = effect->DurationTime();
    // 28 of the 30 frames of the half second, again two short of its end.
    world->Step(kFramesPerSecond / 2 - 2);
    ASSERT_TRUE(splash) << "half a second first";
    const int frames = FramesUntilGone(splash);
    ASSERT_GE(frames, 0);
    EXPECT_NEAR(frames, static_cast<int>(fade * kFramesPerSecond) + 2, 3) << "then its fade, and it is gone";
}

TEST_F(Splash, ATutorialRaceThatCannotLoadStillEndsTheSplash) {
    Game::TutorialSystem::SetEnterAtStartUp(true);
    Engine::Ref<SplashScreen> splash = Create();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(splash->WaitsForTutorial());
    // The race loader's error path takes the game back to the menu.
    Game::RaceFlow::OnPostGameOver.Invoke();
    EXPECT_TRUE(splash->Hiding());
    // Only the end matters here, so any count within two seconds will do; -1 would mean the splash
    // stayed.
    EXPECT_GE(FramesUntilGone(splash, 2 * kFramesPerSecond), 0);
}

// The same ending as above, but reached through the real loader instead of an event raised by the
// test.
TEST_F(Splash, TheRaceLoadersErrorPathEndsTheSplashOfAFirstRun) {
    CreateGame();
    Game::TutorialSystem::SetEnterAtStartUp(true);
    Engine::Ref<SplashScreen> splash = Create();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(splash->WaitsForTutorial());
    // Must exist before the race is started, or the loader's error could be missed.
    Engine::Testing::LogCapture console;
    // No map has this id: the loader reports it and the game goes back to the menu.
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 99, 0);
    world->Step(3);
    EXPECT_TRUE(Has(console.Errors(), "Race not loaded: unknown map 99"));
    // The reference is tested first because calling Hiding() on a splash that had already gone
    // would not be valid.
    EXPECT_TRUE(splash && splash->Hiding());
    EXPECT_GE(FramesUntilGone(splash, 2 * kFramesPerSecond), 0) << "the first start does not stay behind the splash";
}

} // namespace
