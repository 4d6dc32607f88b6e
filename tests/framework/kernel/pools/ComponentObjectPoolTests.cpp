/*
 * Checks that a pool of components puts its elements on one shared host object, reuses released
 * ones up to its limit, and drops an element that was destroyed while it waited.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/kernel/pools/ComponentObjectPool.h"

#include <gtest/gtest.h>

using Vantrel::ComponentObjectPool;

namespace {

class Pooled : public Engine::Component {};

class ComponentPool : public ::testing::Test {
protected:
    Engine::World world;
    ComponentObjectPool<Pooled> pool;
};

TEST_F(ComponentPool, ElementsAreComponentsOfOneHostObject) {
    Engine::Ref<Pooled> a = pool.Get();
    Engine::Ref<Pooled> b = pool.Get();

    ASSERT_TRUE(a);
    ASSERT_TRUE(pool.HostObject());
    EXPECT_EQ(a->gameObject(), pool.HostObject().get());
    EXPECT_EQ(b->gameObject(), pool.HostObject().get());
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.HostObject()->name(), "ComponentObjectPool`1Root");
}

TEST_F(ComponentPool, ReleasedComponentsAreReusedAndSurplusOnesDestroyed) {
    pool.SetMaximumInactiveElements(1);
    Engine::Ref<Pooled> a = pool.Get();
    Engine::Ref<Pooled> b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    // A frame passes before the references are read, so a destruction put off to the end of a
    // frame has happened by then.
    world.StepFrames(1, 1.0 / 60.0);

    EXPECT_TRUE(a);
    EXPECT_FALSE(b); // the pool was full
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Get(), a);
}

TEST_F(ComponentPool, AComponentDestroyedWhileWaitingIsSkipped) {
    Engine::Ref<Pooled> a = pool.Get();
    pool.Release(a);
    Engine::Object::DestroyImmediate(a.get());

    Engine::Ref<Pooled> next = pool.Get();

    EXPECT_TRUE(next);
    // The destroyed element has left the count: only the newly made one remains, and it is in use.
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.Active(), 1);
}

} // namespace
