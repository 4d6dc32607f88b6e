// A scene singleton's search: the one found is kept until it is destroyed, and after a search that
// found nothing the next call finds one as soon as it is added (or, for active objects only, as soon as
// its object becomes active), however few frames have passed.
#include "game/core/helpers/SceneSearch.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "game/core/helpers/MeshHelper.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Game::FindSceneSingleton;
using Game::SceneSearchMiss;
using Game::MeshHelper;

class SceneSingleton : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<Engine::Testing::TestWorld>(); }
    void TearDown() override { world.reset(); }

    MeshHelper* Find(bool includeInactive) { return FindSceneSingleton(cached, miss, includeInactive); }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Engine::Ref<MeshHelper> cached;
    SceneSearchMiss miss;
};

TEST_F(SceneSingleton, TheOneFoundIsKeptUntilItIsDestroyed) {
    Engine::GameObject* go = Engine::GameObject::Create("Helper");
    auto* helper = go->AddComponent<MeshHelper>();
    EXPECT_EQ(Find(true), helper);
    Engine::GameObject::Create("Other")->AddComponent<MeshHelper>();
    EXPECT_EQ(Find(true), helper) << "kept, not searched for again";
    Engine::Object::DestroyImmediate(go);
    MeshHelper* next = Find(true);
    ASSERT_NE(next, nullptr) << "the one destroyed reads null and the search runs again";
    EXPECT_EQ(next->gameObject()->name(), "Other");
}

TEST_F(SceneSingleton, AfterAMissOneAddedIsFoundAtOnceEvenOnAnInactiveObject) {
    Engine::GameObject* go = Engine::GameObject::Create("Holder");
    go->SetActive(false);
    EXPECT_EQ(Find(true), nullptr);
    world->Step(1);
    EXPECT_EQ(Find(true), nullptr) << "nothing was added: still none";
    auto* helper = go->AddComponent<MeshHelper>();
    EXPECT_EQ(Find(true), helper) << "in the same frame as the miss's next call";
}

TEST_F(SceneSingleton, ASearchOfActiveObjectsFindsOneAsSoonAsItsObjectBecomesActive) {
    Engine::GameObject* go = Engine::GameObject::Create("Holder");
    go->SetActive(false);
    auto* helper = go->AddComponent<MeshHelper>();
    EXPECT_EQ(Find(false), nullptr) << "its object is inactive";
    EXPECT_EQ(Find(false), nullptr);
    go->SetActive(true);
    EXPECT_EQ(Find(false), helper);
}

} // namespace
