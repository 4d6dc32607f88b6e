#include "framework/ads/plexo/PLEXO.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Orvik::HyperCasual::PLEXO;

class FacadeStart : public ::testing::Test {
protected:
    void SetUp() override {
        handler = PLEXO::InitializationStartEvent += [this] {
            ++starts;
            existedAtStart = PLEXO::Instance() != nullptr;
        };
    }
    void TearDown() override { PLEXO::InitializationStartEvent -= handler; }

    int starts = 0;
    bool existedAtStart = true;
    Engine::Event<>::Handler handler;
};

TEST_F(FacadeStart, StartsOnceWithOnePersistentObject) {
    Engine::Testing::TestWorld world;
    PLEXO::StartPLEXO();
    PLEXO::StartPLEXO();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(existedAtStart); // announced before its object exists
    ASSERT_NE(PLEXO::Instance(), nullptr);
    EXPECT_EQ(Engine::FindObjectsOfType<PLEXO>().size(), 1u);
    EXPECT_EQ(Engine::GameObject::Find(PLEXO::ObjectName), PLEXO::Instance()->gameObject());
    world.Step(3);
    EXPECT_NE(PLEXO::Instance(), nullptr);
}

TEST_F(FacadeStart, DoesNothingWhileTheGameIsNotRunning) {
    PLEXO::StartPLEXO();
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(PLEXO::Instance(), nullptr);
}

// A handler of the announcement that starts the facade again does not announce it twice.
TEST_F(FacadeStart, AStartFromTheAnnouncementIsIgnored) {
    Engine::Testing::TestWorld world;
    auto again = PLEXO::InitializationStartEvent += [] { PLEXO::StartPLEXO(); };
    PLEXO::StartPLEXO();
    PLEXO::InitializationStartEvent -= again;
    EXPECT_EQ(starts, 1);
    EXPECT_NE(PLEXO::Instance(), nullptr);
}

TEST_F(FacadeStart, ANewRunStartsAfresh) {
    {
        Engine::Testing::TestWorld first;
        PLEXO::StartPLEXO();
    }
    EXPECT_EQ(PLEXO::Instance(), nullptr);
    Engine::Testing::TestWorld second;
    PLEXO::StartPLEXO();
    EXPECT_EQ(starts, 2);
    EXPECT_NE(PLEXO::Instance(), nullptr);
}

} // namespace
