/*
 * Checks when Services starts the PLEXO facade and announces new parameters: at creation for a
 * player who has finished the first race's tutorial, otherwise when the first race is left. The
 * fixture counts both events over a real storage file, and tests drive Services by invoking
 * GameManager::OnPostGameOver. The events are static and shared by all tests, so each subscription
 * has to be taken back. Two further parts cover the share panel and a Configurable that listens to
 * the announcements.
 */
#include "game/core/Configurable.h"

#include "game/flow/GameManager.h"
#include "game/flow/Services.h"
#include "game/core/storage/StorageTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "framework/ads/plexo/PLEXO.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Game::Services;
using Orvik::HyperCasual::PLEXO;

// A game world over a real storage file, counting the facade's starts and the parameter announcements.
class StartupServices : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        world = std::make_unique<Engine::Testing::TestWorld>();
        // The handler returned by += is kept because -= needs it to remove this very subscription.
        starts = PLEXO::InitializationStartEvent += [this] { ++plexoStarts; };
        updates = Services::OnParametersUpdate += [this] { ++parameterUpdates; };
    }
    void TearDown() override {
        // The lambdas capture this fixture while the events outlive it; a subscription left behind
        // would write to a destroyed object in a later test. The rest is taken down in the reverse
        // order of SetUp, the world before the storage beneath it.
        PLEXO::InitializationStartEvent -= starts;
        Services::OnParametersUpdate -= updates;
        world.reset();
        StorageFile::TearDown();
    }

    void FinishFirstRaceTutorial() {
        auto finished = Tamsol::Storage::Storage::GetProperty<std::vector<std::string>>(
            Game::TutorialSystem::FinishedTutorialsKey, {}, Game::TutorialSystem::Container);
        // Changes the stored list in place; Save then writes the container, so the entry can be
        // found again after a Restart.
        finished->Value().push_back("FirstRace");
        Tamsol::Storage::Storage::Save(Game::TutorialSystem::Container);
    }

    // Services decides during AddComponent: for a returning player the facade has started by the
    // time this returns, with no frame stepped.
    Services* CreateServices() { return Engine::GameObject::Create("Services")->AddComponent<Services>(); }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    int plexoStarts = 0;
    int parameterUpdates = 0;
    Engine::Event<>::Handler starts;
    Engine::Event<>::Handler updates;
};

TEST_F(StartupServices, ANewPlayerStartsTheFacadeOnlyAfterTheFirstRaceIsLeft) {
    CreateServices();
    // Shows that passing time alone does not start the facade; only the end of a race does.
    world->Step(30);
    EXPECT_EQ(plexoStarts, 0);
    // Asking for the instance would start the facade: its object is looked for instead.
    EXPECT_EQ(Engine::GameObject::Find(PLEXO::ObjectName), nullptr);
    EXPECT_EQ(parameterUpdates, 0);

    GameManager::OnPostGameOver.Invoke();
    EXPECT_EQ(plexoStarts, 1);
    EXPECT_NE(PLEXO::Instance(), nullptr);
    EXPECT_EQ(parameterUpdates, 1);

    // A second race end must change nothing, as Services starts the facade once.
    GameManager::OnPostGameOver.Invoke();
    world->Step(5);
    EXPECT_EQ(plexoStarts, 1);
    EXPECT_EQ(parameterUpdates, 1);
}

TEST_F(StartupServices, AReturningPlayerStartsTheFacadeAtCreation) {
    FinishFirstRaceTutorial();
    Restart(); // as at the next start of the game
    CreateServices();
    EXPECT_EQ(plexoStarts, 1);
    ASSERT_NE(PLEXO::Instance(), nullptr);
    EXPECT_EQ(PLEXO::Instance()->gameObject()->name(), "PLEXO");
    EXPECT_EQ(parameterUpdates, 1);

    world->Step(5);
    GameManager::OnPostGameOver.Invoke();
    EXPECT_EQ(plexoStarts, 1);
    EXPECT_EQ(parameterUpdates, 1);
}

// Another finished tutorial step is not the first race's.
TEST_F(StartupServices, OnlyTheFirstRaceStepCounts) {
    auto finished = Tamsol::Storage::Storage::GetProperty<std::vector<std::string>>(
        Game::TutorialSystem::FinishedTutorialsKey, {}, Game::TutorialSystem::Container);
    // Set in memory only, without a save or restart; CheckFinished reads the same property, so it
    // sees the list at once.
    finished->Value() = {"Handling", "2"};
    EXPECT_FALSE(Game::TutorialSystem::CheckFinished(Game::TutorialStep::FirstRace));
    CreateServices();
    EXPECT_EQ(plexoStarts, 0);
}

// A facade already running is not started again, and its start is not announced a second time.
TEST_F(StartupServices, AFacadeAlreadyRunningIsNotAnnouncedAgain) {
    // The single start counted here is the test's own. The parameter count stays at 0 because
    // Services announces only when it starts the facade itself.
    PLEXO::StartPLEXO();
    ASSERT_EQ(plexoStarts, 1);
    FinishFirstRaceTutorial();
    CreateServices();
    EXPECT_EQ(plexoStarts, 1);
    EXPECT_EQ(parameterUpdates, 0);
}

TEST_F(StartupServices, AServicesObjectDestroyedBeforeTheRaceEndsStartsNothing) {
    Services* services = CreateServices();
    Engine::Object::Destroy(services->gameObject());
    // Destruction takes effect as the world steps, so the event is invoked only afterwards.
    world->Step(2);
    GameManager::OnPostGameOver.Invoke();
    EXPECT_EQ(plexoStarts, 0);
    EXPECT_EQ(parameterUpdates, 0);
    // The count proves that the subscription itself is gone, not merely that its handler did
    // nothing.
    EXPECT_EQ(GameManager::OnPostGameOver.Count(), 0u);
}

TEST_F(StartupServices, TheSharePanelOpensThePlatformShareSheet) {
    // The call history is shared by the whole process, so it is cleared before the call for an
    // exact count and again after it for the next test.
    Engine::Device::ClearHistory();
    Services::OpenSharePanel("Console log", "line 1\nline 2");
    const auto calls = Engine::Device::history();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Share");
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"Console log", "line 1\nline 2"}));
    Engine::Device::ClearHistory();
}

// A component that counts its set-up and the announcements it hears.
class CountingConfigurable final : public Game::Configurable {
public:
    int initialized = 0;
    int updates = 0;

protected:
    void Initialize() override { ++initialized; }
    void UpdateParameters() override { ++updates; }
};

TEST_F(StartupServices, AConfigurableHearsEveryAnnouncementUntilItIsDestroyed) {
    auto* configurable = Engine::GameObject::Create("Configurable")->AddComponent<CountingConfigurable>();
    Services::OnParametersUpdate.Invoke();
    EXPECT_EQ(configurable->updates, 0); // not before it is ready

    // Called by hand here. It runs Initialize and makes the component listen, which is why the
    // announcement before it left updates at 0.
    configurable->InternalInit();
    EXPECT_EQ(configurable->initialized, 1);
    GameManager::OnPostGameOver.Invoke(); // nothing listens yet
    CreateServices();
    // This is a new player, so leaving the race makes Services start the facade and announce once,
    // taking updates from 0 to 1. The invocation before CreateServices has no effect on that.
    GameManager::OnPostGameOver.Invoke();
    EXPECT_EQ(configurable->updates, 1);
    Services::OnParametersUpdate.Invoke();
    EXPECT_EQ(configurable->updates, 2);

    // The fixture listens to this event as well, so the test compares with a count taken
    // beforehand instead of expecting zero.
    const std::size_t listeners = Services::OnParametersUpdate.Count();
    Engine::Object::Destroy(configurable->gameObject());
    world->Step(2);
    EXPECT_EQ(Services::OnParametersUpdate.Count(), listeners - 1);
}

} // namespace
