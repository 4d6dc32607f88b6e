// A component registered with the short form (no BASES) is a full component for files and copies.
#include "engine/core/EngineTestWorld.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace ReflectFormTest {

// Registered without naming Component as its base, which is what both tests below depend on.
class Spinner final : public Engine::Component {
public:
    float degreesPerSecond = 90.0f;
};

ENGINE_REFLECT(Spinner, "Tests.ReflectForm.Spinner", FIELD(degreesPerSecond));

} // namespace ReflectFormTest

namespace {

using namespace Engine;
using ReflectFormTest::Spinner;

TEST(ReflectShortForm, ComponentGetsTheComponentBase) {
    const TypeInfo* type = TypeOf<Spinner>();
    ASSERT_TRUE(type);
    // The base chain has to reach Object as well, though the registration mentions neither type.
    EXPECT_TRUE(TypeOf<Component>()->IsAssignableFrom(*type));
    EXPECT_TRUE(TypeOf<Object>()->IsAssignableFrom(*type));
}

// Follows one value through both routes: the file sets 45, the component reads it, and the copy
// must carry it on. The default is 90, so a result of 90 would mean that the field was skipped.
TEST(ReflectShortForm, SceneFilesCreateItAndInstantiateCopiesIt) {
    Testing::TestWorld world;
    std::string error;
    const auto doc = nlohmann::json::parse(R"({"objects": [{"name": "Top", "components": [
        {"type": "Tests.ReflectForm.Spinner", "fields": {"degreesPerSecond": 45}}]}]})");
    ASSERT_TRUE(SceneFile::ReadScene(doc, world.activeScene(), error)) << error;
    auto roots = world.activeScene().GetRootGameObjects();
    // Exactly one root is required, which makes indexing roots[0] valid.
    ASSERT_EQ(roots.size(), 1u);
    auto* spinner = roots[0]->GetComponent<Spinner>();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->degreesPerSecond, 45.0f);
    // Copies the live object, so 45 here comes from the component's current value.
    GameObject* copy = Instantiate(roots[0]);
    ASSERT_TRUE(copy->GetComponent<Spinner>());
    EXPECT_EQ(copy->GetComponent<Spinner>()->degreesPerSecond, 45.0f);
}

} // namespace
