// Prefabs named in fields, and copies placed before they wake.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/LogCapture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Engine;
using Engine::Testing::TestWorld;

namespace PrefabReferenceTest {

// Holds templates as content sets them, like a game manager's car and ghost templates.
class Spawner final : public Component {
public:
    // Both fields are reflected, so a scene file can fill them by name; an empty pointer means no
    // prefab is set.
    std::shared_ptr<Prefab> carTemplate;
    std::shared_ptr<Prefab> ghostTemplate;
};

// Remembers the world pose it had when it woke and when it was enabled.
class PoseProbe final : public Component {
public:
    // The only reflected field of this class. The poses below are not read from files, so their
    // values come from the callbacks alone.
    int marker = 0;
    // The tests place copies at positive coordinates, so -1 shows that a callback never ran.
    Vector3 awakePosition{-1, -1, -1}, enablePosition{-1, -1, -1};
    Quaternion awakeRotation;
    // Three states: -1 before Awake, 0 for woken without a parent, 1 for woken under one.
    int parentedAtAwake = -1;

protected:
    void Awake() override {
        awakePosition = transform()->position();
        awakeRotation = transform()->rotation();
        parentedAtAwake = transform()->parent() ? 1 : 0;
    }
    void OnEnable() override { enablePosition = transform()->position(); }
};

} // namespace PrefabReferenceTest

ENGINE_REFLECT_BASES(PrefabReferenceTest::Spawner, "Tests.PrefabReference.Spawner", BASES(Engine::Component),
                     FIELD(carTemplate), FIELD(ghostTemplate));
ENGINE_REFLECT_BASES(PrefabReferenceTest::PoseProbe, "Tests.PrefabReference.PoseProbe", BASES(Engine::Component),
                     FIELD(marker));

namespace {

using PrefabReferenceTest::PoseProbe;
using PrefabReferenceTest::Spawner;

// Gives each test a world and a temporary content folder with one prefab, Buggy, which has a probe
// component and one child.
class PrefabFields : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        _root = std::filesystem::temp_directory_path() / ("racer-prefabrefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "Prefabs" / "Cars");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(_root / "Prefabs" / "Cars" / "Buggy.json") << R"({
            "name": "Buggy", "position": [1, 2, 3],
            "components": [{"type": "Tests.PrefabReference.PoseProbe", "fields": {"marker": 7}}],
            "children": [{"name": "Wheel", "position": [0, 0, 1]}]})";
        Resources::SetContentRoot(_root);
    }
    void TearDown() override {
        // The content root is cleared first, so it never points at a folder that has been deleted.
        Resources::SetContentRoot({});
        std::filesystem::remove_all(_root);
    }
    // Puts the given JSON object into a scene with a single Spawner and reads it into the active
    // scene. Returns the last root object, or null if the scene has none. EXPECT is used because
    // the ASSERT macros need a function that returns void.
    GameObject* ReadSpawner(const char* fields) {
        std::string error;
        const auto doc = nlohmann::json::parse(std::string(R"({"objects": [{"name": "Manager", "components": [
            {"type": "Tests.PrefabReference.Spawner", "fields": )") + fields + "}]}]}");
        EXPECT_TRUE(SceneFile::ReadScene(doc, world.activeScene(), error)) << error;
        auto roots = world.activeScene().GetRootGameObjects();
        return roots.empty() ? nullptr : roots.back();
    }

    TestWorld world;
    std::filesystem::path _root;
};

TEST_F(PrefabFields, SceneFieldNamingAPrefabLoadsAndInstantiatesAWorkingCopy) {
    GameObject* manager = ReadSpawner(R"({"carTemplate": {"resource": "Prefabs/Cars/Buggy"}})");
    ASSERT_TRUE(manager);
    auto* spawner = manager->GetComponent<Spawner>();
    ASSERT_TRUE(spawner->carTemplate);
    // The path is kept as the field wrote it, without the ".json" ending of the file on disk.
    EXPECT_EQ(spawner->carTemplate->path(), "Prefabs/Cars/Buggy");
    EXPECT_FALSE(spawner->ghostTemplate);

    GameObject* car = Instantiate(spawner->carTemplate, {10, 0, 0}, Quaternion::Euler(0, 90, 0));
    ASSERT_TRUE(car);
    EXPECT_EQ(car->name(), "Buggy");
    auto* probe = car->GetComponent<PoseProbe>();
    ASSERT_TRUE(probe);
    // 7 comes from the prefab file, as the class default is 0.
    EXPECT_EQ(probe->marker, 7);
    EXPECT_EQ(car->transform()->childCount(), 1);
    world.Step();
    EXPECT_TRUE(car->activeInHierarchy());

    // Copies of the manager keep its template.
    GameObject* second = Instantiate(manager);
    // Compares pointers: the copied manager shares the same Prefab object and does not load
    // another.
    EXPECT_EQ(second->GetComponent<Spawner>()->carTemplate, spawner->carTemplate);
}

TEST_F(PrefabFields, MissingPrefabIsAnErrorNamingThePathAndTheFieldStaysEmpty) {
    // The capture has to exist before the scene is read, since the error is logged during that
    // read.
    Testing::LogCapture log;
    GameObject* manager = ReadSpawner(
        R"({"carTemplate": {"resource": "Prefabs/Cars/Nope"}, "ghostTemplate": {"resource": "Prefabs/Cars/Buggy"}})");
    ASSERT_TRUE(manager);
    auto* spawner = manager->GetComponent<Spawner>();
    EXPECT_FALSE(spawner->carTemplate);
    EXPECT_TRUE(spawner->ghostTemplate);
    const auto errors = log.Errors();
    // Exactly one error, so the valid ghostTemplate next to the missing prefab loads without
    // complaint.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Prefabs/Cars/Nope"), std::string::npos) << errors[0];
    // Instantiating an empty prefab pointer gives null, so callers can test the result.
    EXPECT_EQ(Instantiate(spawner->carTemplate), nullptr);
}

// --- placed copies ---

struct PlaceCase {
    // Becomes the last part of the test's name, so it must be unique and use only characters that
    // GoogleTest accepts.
    const char* name;
    bool fromPrefab;
    bool withParent;
};

// Reuses the fixture's world and Buggy file. WithParamInterface adds the parameter without
// bringing in a second Test base.
class PlacedInstantiate : public PrefabFields, public ::testing::WithParamInterface<PlaceCase> {};

// Runs for copies of a prefab and of a live object, each with and without a parent. The pose must
// be final before Awake, or a component that reads its position there would see the wrong place.
TEST_P(PlacedInstantiate, AwakeAndOnEnableSeeTheFinalWorldPose) {
    const auto prefab = Resources::Load<Prefab>("Prefabs/Cars/Buggy");
    ASSERT_TRUE(prefab);
    GameObject* parent = GameObject::Create("Parent");
    // The raised parent separates world from local coordinates: if the requested position were
    // taken as local, the probe would see y = 106 instead of 6.
    parent->transform()->SetPosition({0, 100, 0});
    const Vector3 where{5, 6, 7};
    const Quaternion turn = Quaternion::Euler(0, 45, 0);
    Transform* under = GetParam().withParent ? parent->transform() : nullptr;
    GameObject* copy = nullptr;
    if (GetParam().fromPrefab) {
        copy = Instantiate(prefab, where, turn, under);
    } else {
        // This original is placed without a given pose, so the copy cannot pass merely by
        // inheriting the right one.
        GameObject* original = Instantiate(prefab);
        copy = Instantiate(original, where, turn, under);
    }
    ASSERT_TRUE(copy);
    auto* probe = copy->GetComponent<PoseProbe>();
    EXPECT_EQ(probe->parentedAtAwake, GetParam().withParent ? 1 : 0);
    // Checks both callbacks, with a small tolerance because placing under a parent may convert
    // world to local and back with rounding.
    for (const Vector3& seen : {probe->awakePosition, probe->enablePosition}) {
        EXPECT_NEAR(seen.x, 5, 1e-4f);
        EXPECT_NEAR(seen.y, 6, 1e-4f);
        EXPECT_NEAR(seen.z, 7, 1e-4f);
    }
    EXPECT_NEAR(Quaternion::Angle(probe->awakeRotation, turn), 0.0f, 1e-2f);
    EXPECT_EQ(copy->transform()->parent(), under);
}

INSTANTIATE_TEST_SUITE_P(, PlacedInstantiate,
                         ::testing::Values(PlaceCase{"Prefab", true, false}, PlaceCase{"PrefabUnderParent", true, true},
                                           PlaceCase{"Copy", false, false}, PlaceCase{"CopyUnderParent", false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
