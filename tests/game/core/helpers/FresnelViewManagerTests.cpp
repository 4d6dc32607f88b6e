/*
 * Checks two small components in a bare world. The first publishes a position as a shader global,
 * which the test reads back as the object moves and a target comes and goes. Its setters are
 * static and the global is shared, so the steps of that test build on one another in order. The
 * second switches its own object off unless its flag is set.
 */
#include "game/core/helpers/FresnelViewManager.h"
#include "game/core/helpers/ReleaseDependent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

namespace {

using Game::FresnelViewManager;

Engine::Vector4 Published() {
    return Engine::Shader::GetGlobalVector("_FresnelViewPosition");
}

TEST(FresnelView, PublishesItsPositionAndTargetsAndGoesBackToTheDefault) {
    Engine::World world;
    auto* object = Engine::GameObject::Create("FresnelView");
    object->transform()->SetPosition({1, 2, 3});
    object->AddComponent<FresnelViewManager>();
    EXPECT_EQ(Published(), Engine::Vector4(1, 2, 3, 0));

    auto* car = Engine::GameObject::Create("Car");
    car->transform()->SetPosition({10, 0, -4});
    FresnelViewManager::SetTargetTransform(car->transform());
    EXPECT_EQ(Published(), Engine::Vector4(10, 0, -4, 0));
    car->transform()->SetPosition({50, 0, 0});
    world.StepFrame(0.02);
    EXPECT_EQ(Published(), Engine::Vector4(10, 0, -4, 0)) << "the target is not followed";

    FresnelViewManager::SetTargetTransform(nullptr);
    EXPECT_EQ(Published(), Engine::Vector4(1, 2, 3, 0));
    EXPECT_EQ(object->transform()->position(), Engine::Vector3(1, 2, 3));

    object->transform()->SetPosition({0, 5, 0});
    world.StepFrame(0.02);
    EXPECT_EQ(Published(), Engine::Vector4(0, 5, 0, 0)) << "a moved view is published in its frame";
    FresnelViewManager::SetPosition({7, 7, 7});
    // Back to {1, 2, 3}, where the object stood when the component was added, not to its present
    // {0, 5, 0}.
    FresnelViewManager::ResetPosition();
    EXPECT_EQ(Published(), Engine::Vector4(1, 2, 3, 0));
}

TEST(ReleaseDependent, ShowsItsObjectOnlyWhenActiveIsSet) {
    Engine::World world;
    auto* shown = Engine::GameObject::Create("Shown");
    // Kept inactive while the component is added, so that the flag is set before the object first
    // becomes active with it.
    shown->SetActive(false);
    shown->AddComponent<Game::ReleaseDependent>()->active = true;
    shown->SetActive(true);
    EXPECT_TRUE(shown->activeSelf());
    auto* hidden = Engine::GameObject::Create("Hidden");
    hidden->AddComponent<Game::ReleaseDependent>();
    EXPECT_FALSE(hidden->activeSelf());
}

} // namespace
