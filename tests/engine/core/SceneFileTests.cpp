/*
 * Exercises reading a scene from JSON, cloning objects and prefabs, and loading scenes by name,
 * with one reflected component whose fields hold a number, a text and three kinds of reference.
 * The first fixture parses documents straight into scenes of a TestWorld. The second writes the
 * same scene text under a temporary content root, so that SceneManager finds it by name, and then
 * steps a world to drive the asynchronous operations. The document, the registered type name and
 * the field names must stay in agreement, since the JSON finds them by text.
 */
#include "engine/core/EngineTestWorld.h"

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

namespace SceneFileTest {

// Probe component for the tests. Its defaults matter: a speed still at 1 means that no value was
// read into it, which both Awake and the bad-document test rely on.
class Linker final : public Component {
public:
    float speed = 1.0f;
    std::string label;
    Ref<GameObject> other;
    Ref<Transform> otherTransform;
    Ref<Linker> peer;
    bool sawFieldsInAwake = false;

protected:
    // Records whether the fields were filled before Awake ran. Both the number and the reference
    // must have arrived, so a document that gives speed 1 would leave the flag false even when the
    // order is right.
    void Awake() override { sawFieldsInAwake = speed != 1.0f && static_cast<bool>(other); }
};

} // namespace SceneFileTest

// The quoted name is what the "type" entries of the JSON texts below use, and the field names are
// their "fields" keys, so renaming either here means changing those texts too.
ENGINE_REFLECT_BASES(SceneFileTest::Linker, "Tests.SceneFile.Linker", BASES(Engine::Component), FIELD(speed),
                     FIELD(label), FIELD(other), FIELD(otherTransform), FIELD(peer));

namespace {

using SceneFileTest::Linker;

// Object A refers to id 2 before B has been read, so references can be resolved only once both
// objects exist. Component id 10 is the target of B's peer, while A's peer gives the object id 2
// instead. The child has no id, and the last component names a type that is not registered, which
// must not fail the read.
const char* kScene = R"({
  "objects": [
    {"id": 1, "name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0], "layer": 8, "tag": "Player",
     "components": [{"type": "Tests.SceneFile.Linker", "id": 10,
                     "fields": {"speed": 5.5, "label": "first", "other": {"ref": 2}, "otherTransform": {"ref": 2},
                                "peer": {"ref": 2}}}],
     "children": [{"name": "A.child", "position": [0, 0, 1]}]},
    {"id": 2, "name": "B", "active": false,
     "components": [{"type": "Tests.SceneFile.Linker", "fields": {"speed": 2, "other": {"ref": 1}, "peer": {"ref": 10}}},
                    {"type": "Tests.SceneFile.NoSuchThing"}]}
  ]})";

// GoogleTest builds a new fixture for each test, so every test here starts with its own world.
class SceneFiles : public ::testing::Test {
protected:
    TestWorld world;
};

TEST_F(SceneFiles, ReadsObjectsPosesComponentsAndCrossReferencesBeforeAwake) {
    Scene scene = world.CreateScene("Test");
    std::string error;
    ASSERT_TRUE(SceneFile::ReadScene(nlohmann::json::parse(kScene), scene, error)) << error;
    auto roots = scene.GetRootGameObjects();
    // Three objects are read, but A.child hangs under A and is not a root.
    ASSERT_EQ(roots.size(), 2u);
    GameObject* a = roots[0];
    GameObject* b = roots[1];
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(a->layer(), 8);
    EXPECT_EQ(a->tag(), "Player");
    EXPECT_FALSE(b->activeSelf());
    auto* la = a->GetComponent<Linker>();
    auto* lb = b->GetComponent<Linker>();
    ASSERT_TRUE(la && lb);
    EXPECT_FLOAT_EQ(la->speed, 5.5f);
    EXPECT_EQ(la->label, "first");
    EXPECT_EQ(la->other.get(), b);
    EXPECT_EQ(la->otherTransform.get(), b->transform());
    EXPECT_EQ(la->peer.get(), lb); // a game object id given for a component field
    // B's peer names component id 10 itself, the other way to point at a component.
    EXPECT_EQ(lb->peer.get(), la);
    EXPECT_TRUE(la->sawFieldsInAwake);
    Transform* child = a->transform()->Find("A.child");
    ASSERT_NE(child, nullptr);
    // (1,2,3) turned 90 degrees: local forward is world right.
    EXPECT_NEAR(child->position().x, 2.0f, 1e-4f);
    // The child's local offset (0,0,1) becomes (1,0,0) in the world, so x is 1 + 1 = 2 and z stays
    // at the parent's 3.
    EXPECT_NEAR(child->position().z, 3.0f, 1e-4f);
}

TEST_F(SceneFiles, InstantiateCopiesFieldsRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("root");
    GameObject* inner = GameObject::Create("inner");
    // The inner object has to be in root's tree before the copy is made; otherwise the reference
    // to it would count as an outer one and keep naming the original.
    inner->transform()->SetParent(root->transform());
    auto* l = root->AddComponent<Linker>();
    l->speed = 3;
    l->other = inner;
    l->otherTransform = outside->transform();
    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "root(Clone)");
    auto* lc = copy->GetComponent<Linker>();
    ASSERT_NE(lc, nullptr);
    EXPECT_NE(lc, l);
    EXPECT_FLOAT_EQ(lc->speed, 3);
    // The field named the original inner object; in the copy it must name the copy's own child,
    // not the original.
    EXPECT_EQ(lc->other.get(), copy->transform()->GetChild(0)->gameObject());
    // The outside object is not part of the copied tree, so there is no counterpart to switch to
    // and the reference stays as it was.
    EXPECT_EQ(lc->otherTransform.get(), outside->transform());
    // A reference to a transform inside the copied tree names the copy's.
    l->otherTransform = inner->transform();
    GameObject* second = Instantiate(root);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<Linker>()->otherTransform.get(), second->transform()->GetChild(0));
    // Given a component, Instantiate clones the whole game object and returns the matching
    // component of the clone, which is why its owner carries the clone's name.
    Linker* fromComponent = Instantiate(l);
    ASSERT_NE(fromComponent, nullptr);
    EXPECT_EQ(fromComponent->gameObject()->name(), "root(Clone)");
}

TEST_F(SceneFiles, PrefabInstancesUnderAParentKeepTheirLocalPose) {
    // A prefab document is a single object at the top level, without the "objects" list that a
    // scene has.
    Prefab prefab("prefabs/Test", nlohmann::json::parse(
                                      R"({"name": "Crate", "position": [0, 1, 0],
                                          "components": [{"type": "Tests.SceneFile.Linker", "fields": {"speed": 9}}]})"));
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // With a parent, the document's position is taken as local: (0,1,0) under a parent at (10,0,0)
    // ends at (10,1,0) in the world.
    GameObject* a = Instantiate(prefab, parent->transform());
    // This overload takes the pose from the caller, so z is 5 whatever the document says.
    GameObject* b = Instantiate(prefab, Vector3{0, 0, 5}, Quaternion::identity());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_NEAR(a->transform()->position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(a->transform()->position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(b->transform()->position().z, 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(b->GetComponent<Linker>()->speed, 9);
}

TEST_F(SceneFiles, BadDocumentsAreRefusedWithoutCrashing) {
    Scene scene = world.CreateScene("Bad");
    std::string error;
    // A top level that is not an object refuses the whole read and leaves a message in error.
    EXPECT_FALSE(SceneFile::ReadScene(nlohmann::json::parse("[1,2]"), scene, error));
    EXPECT_FALSE(error.empty());
    // Faults further inside are tolerated: the entry 7 is skipped, and a position or speed of the
    // wrong type does not stop its object from being made.
    EXPECT_TRUE(SceneFile::ReadScene(
        nlohmann::json::parse(R"({"objects": [7, {"name": "ok", "position": "here",
                                  "components": [{"type": "Tests.SceneFile.Linker", "fields": {"speed": "fast"}}]}]})"),
        scene, error));
    auto roots = scene.GetRootGameObjects();
    // One root, the object "ok": neither the refused array nor the entry 7 added anything to the
    // scene.
    ASSERT_EQ(roots.size(), 1u);
    // The text "fast" cannot become a float, so the field keeps its default.
    EXPECT_FLOAT_EQ(roots[0]->GetComponent<Linker>()->speed, 1.0f);
}

// Puts the scene text on disk as scenes/Level.json and points the content root there for the
// length of one test.
class SceneLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        _root = std::filesystem::temp_directory_path() / ("racer-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test can load it.
        std::ofstream(_root / "scenes" / "Level.json") << kScene;
        Resources::SetContentRoot(_root);
    }
    void TearDown() override {
        // The content root outlives the fixture, so it is cleared before the directory it names is
        // removed.
        Resources::SetContentRoot({});
        std::filesystem::remove_all(_root);
    }
    std::filesystem::path _root;
};

TEST_F(SceneLoading, AsyncLoadReportsProgressThenLoadsAndRaisesSceneLoaded) {
    TestWorld world;
    int loadedEvents = 0;
    // The handler captures a local by reference and must be removed before the test returns. It
    // counts only the scene named Level, so events from other scenes would not disturb the count.
    auto handler = SceneManager::sceneLoaded += [&](Scene s, LoadSceneMode) {
        if (s.name() == "Level") ++loadedEvents;
    };
    auto op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone());
    // One step is not enough to finish the load; the operation completes in the second.
    world.Step();
    EXPECT_FALSE(op->isDone());
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(loadedEvents, 1);
    Scene level = SceneManager::GetSceneByName("Level");
    EXPECT_TRUE(level.isLoaded());
    EXPECT_EQ(level.rootCount(), 2);

    // Additive loads keep other scenes; unloading destroys the scene's objects.
    GameObject* keeper = GameObject::Create("keeper");
    Object::DontDestroyOnLoad(keeper);
    // A Ref turns false once its object is destroyed, so it can be tested after the unload, where
    // a raw pointer would dangle.
    Ref<GameObject> a = level.GetRootGameObjects()[0];
    auto unload = SceneManager::UnloadSceneAsync(level);
    world.Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(a);
    EXPECT_FALSE(SceneManager::GetSceneByName("Level").IsValid());
    EXPECT_FALSE(keeper->IsDestroyed());
    SceneManager::sceneLoaded -= handler;
}

TEST_F(SceneLoading, SingleLoadReplacesSceneButKeepsObjectsMarkedToSurvive) {
    TestWorld world;
    GameObject* survivor = GameObject::Create("survivor");
    Object::DontDestroyOnLoad(survivor);
    Ref<GameObject> doomed = GameObject::Create("doomed");
    // The synchronous load has taken effect when it returns, so the checks follow without a step.
    SceneManager::LoadScene("Level", LoadSceneMode::Single);
    EXPECT_FALSE(doomed);
    EXPECT_FALSE(survivor->IsDestroyed());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
}

TEST_F(SceneLoading, BuilderScenesAndMissingScenes) {
    TestWorld world;
    // The builder is handed the new scene and passes it on to Create, so that the object lands
    // there; the root count below depends on it.
    SceneManager::RegisterBuilder("Built", [](Scene s) { GameObject::Create("made", s); });
    auto ok = SceneManager::LoadSceneAsync("Built", LoadSceneMode::Additive);
    auto missing = SceneManager::LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
    // Two steps complete the first load, as for a scene from a file. The second load, queued
    // behind it, needs the third step.
    world.Step(2);
    EXPECT_TRUE(ok->isDone());
    EXPECT_FALSE(missing->isDone()); // loads run one after another
    world.Step();
    EXPECT_EQ(ok->scene().rootCount(), 1);
    EXPECT_TRUE(missing->isDone());
    // A load that finds no scene still ends as done, so a caller has to ask failed() as well as
    // isDone().
    EXPECT_TRUE(missing->failed());
}

} // namespace
