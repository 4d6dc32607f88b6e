/*
 * Checks the pool that makes its elements by copying a template, which is either a live object or
 * a prefab named by its resource path. The fixture builds a template and a parent with values
 * unlike the defaults, so a copied value can be told from an unset one. Tests then follow copies
 * through Get and Release, both as plain objects and through a component type. Failures go through
 * the Exceptions policy, which the fixture sets to throw and one test sets to stay silent.
 */
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/pools/TemplateObjectPool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TemplatePoolTest {

class Wheel final : public Engine::Component {
public:
    int size = 1;
};

class Horn final : public Engine::Component {
public:
    int volume = 1;
};

} // namespace TemplatePoolTest

// The quoted name is what a prefab's "type" entry refers to, and the registered field is what its
// "fields" entry fills, so a change here must be made in the JSON below too.
ENGINE_REFLECT_BASES(TemplatePoolTest::Wheel, "Tests.TemplatePool.Wheel", BASES(Engine::Component),
                     FIELD(size));
ENGINE_REFLECT_BASES(TemplatePoolTest::Horn, "Tests.TemplatePool.Horn", BASES(Engine::Component),
                     FIELD(volume));

namespace {

using TemplatePoolTest::Horn;
using TemplatePoolTest::Wheel;
using Vantrel::TemplateObjectPool;

class TemplatePool : public ::testing::Test {
protected:
    void SetUp() override {
        // With this property set, a reported error reaches the test as an exception whose text can
        // be compared.
        diagnostics.AddProperty("throwExceptions", "true");
        Vantrel::Exceptions::Initialize(&diagnostics);
        templateObject = Engine::GameObject::Create("Wheel");
        templateObject->transform()->SetLocalScale({2, 2, 2});
        templateObject->transform()->SetPosition({5, 0, 0});
        templateObject->AddComponent<Wheel>()->size = 7;
        parent = Engine::GameObject::Create("Parent");
        parent->transform()->SetPosition({0, 10, 0});
    }
    // Exceptions was given the address of a fixture member, so it is reset before that member is
    // destroyed.
    void TearDown() override { Vantrel::Exceptions::Initialize(nullptr); }

    Engine::World world;
    Vantrel::PropertyTree diagnostics;
    Engine::GameObject* templateObject = nullptr;
    Engine::GameObject* parent = nullptr;
    std::vector<std::string> history;
};

TEST_F(TemplatePool, CopiesStartAtTheOriginUnderTheParentWithTheTemplateScale) {
    TemplateObjectPool<> pool(templateObject, parent, true);
    Engine::Ref<Engine::GameObject> copy = pool.Get();

    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), templateObject);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    // The template stands at x = 5 and the parent at y = 10. A local x of 0 shows that the
    // template's position was dropped, and a world y of 10 shows that the parent's was applied.
    EXPECT_NEAR(copy->transform()->localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(copy->transform()->position().y, 10.0f, 1e-5f);
    EXPECT_FLOAT_EQ(copy->transform()->localScale().x, 2.0f);
    EXPECT_EQ(copy->GetComponent<Wheel>()->size, 7);
}

TEST_F(TemplatePool, CallbacksFollowTheElementsLife) {
    TemplateObjectPool<>::Callbacks callbacks;
    callbacks.objectCreated = [&](Engine::GameObject*) { history.push_back("created"); };
    callbacks.objectTaken = [&](Engine::GameObject*) { history.push_back("taken"); };
    callbacks.objectReturned = [&](Engine::GameObject*) { history.push_back("returned"); };
    callbacks.willDestroyObject = [&](Engine::GameObject*) { history.push_back("destroying"); };
    TemplateObjectPool<> pool(templateObject, false, callbacks);
    pool.SetMaximumInactiveElements(1);

    auto a = pool.Get();
    auto b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    world.StepFrames(1, 1.0 / 60.0);

    // With room for one inactive element, a is kept and b finds the pool full. The returned
    // callback still runs for b, before the one that announces its destruction.
    EXPECT_EQ(history, (std::vector<std::string>{"created", "taken", "created", "taken", "returned",
                                                 "returned", "destroying"}));
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
}

TEST_F(TemplatePool, TypedPoolHandsOutTheComponentAndRunsTypedCallbacksAfterTheBaseOnes) {
    TemplateObjectPool<Wheel>::TypedCallbacks callbacks;
    callbacks.objectCreated = [&](Wheel* wheel) {
        history.push_back("created " + std::to_string(wheel->size));
    };
    callbacks.objectReturned = [&](Wheel*) { history.push_back("returned"); };
    TemplateObjectPool<Wheel> pool(templateObject->GetComponent<Wheel>(), false, callbacks);

    Engine::Ref<Wheel> wheel = pool.GetComponent();
    ASSERT_TRUE(wheel);
    pool.ReleaseComponent(wheel.get());

    EXPECT_EQ(pool.Inactive(), 1);
    // The 7 is the template's size, so the component already holds its copied values when
    // objectCreated runs.
    EXPECT_EQ(history, (std::vector<std::string>{"created 7", "returned"}));
}

TEST_F(TemplatePool, MissingTemplateOrComponentIsReportedThroughThePolicy) {
    try {
        // The cast selects the constructor that takes an object, since a bare null pointer does
        // not say which kind of template is meant.
        TemplateObjectPool<> pool(static_cast<Engine::GameObject*>(nullptr));
        // Reached only if the constructor did not throw; FAIL then ends the test.
        FAIL();
    } catch (const Vantrel::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "TemplateObjectPool requires template that is not a null reference.");
    }
    try {
        TemplateObjectPool<> pool("prefabs/NoSuchPrefab");
        FAIL();
    } catch (const Vantrel::ArgumentException& e) {
        EXPECT_STREQ(e.what(),
                     "Resource Load Exception. The resource under prefabs/NoSuchPrefab can't be found!");
    }
    try {
        // The template carries a Wheel but no Horn, and a live template is checked in the
        // constructor.
        TemplateObjectPool<Horn> pool(templateObject);
        FAIL();
    } catch (const Vantrel::ArgumentException& e) {
        EXPECT_STREQ(
            e.what(),
            "TemplateObjectPool<Horn> requires component of Horn type attached to template. Validate ");
    }
}

TEST_F(TemplatePool, PrefabTemplateIsLoadedByItsResourcePath) {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "kernel-template-pool-content";
    std::filesystem::create_directories(root / "prefabs");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a pool loads it.
    std::ofstream(root / "prefabs" / "Crate.json") << R"({"name": "Crate", "scale": [3, 3, 3],
               "components": [{"type": "Tests.TemplatePool.Wheel", "fields": {"size": 4}}]})";
    std::string previousRoot = Engine::Resources::ContentRoot();
    Engine::Resources::SetContentRoot(root);

    TemplateObjectPool<Wheel> pool("prefabs/Crate", parent, true);
    Engine::Ref<Wheel> wheel = pool.GetComponent();
    // A prefab is checked for the component on its first copy.
    TemplateObjectPool<Horn> horns("prefabs/Crate");
    EXPECT_THROW(horns.Get(), Vantrel::ArgumentException);

    // The content root is shared by the whole process. It is put back, and the folder removed,
    // before ASSERT_TRUE, which would leave the test early on failure.
    Engine::Resources::SetContentRoot(previousRoot);
    std::filesystem::remove_all(root);
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->size, 4);
    EXPECT_EQ(wheel->transform()->parent(), parent->transform());
    EXPECT_FLOAT_EQ(wheel->transform()->localScale().y, 3.0f);
}

TEST_F(TemplatePool, WithoutATemplateThePoolHandsOutNothing) {
    // The tree handed over in SetUp is changed in place and Exceptions is not initialized again,
    // so the test relies on the policy seeing the new value.
    diagnostics.AddOrUpdateProperty("throwExceptions", "false");
    // Only the constructor is expected to report, so the console is silent just around it.
    Engine::Debug::SetConsoleEnabled(false);
    TemplateObjectPool<> pool(static_cast<Engine::GameObject*>(nullptr));
    Engine::Debug::SetConsoleEnabled(true);

    EXPECT_FALSE(pool.Get());
}

} // namespace
