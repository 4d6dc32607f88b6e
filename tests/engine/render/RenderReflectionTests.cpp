// Render components are reflected: made by type name and filled from scene JSON through their fields,
// with meshes and materials as resource references.
#include "engine/anim/Animation.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WriteContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using nlohmann::json;

// Resolves the resources of the test's small library by path.
class LibraryContext : public ReadContext {
public:
    // Both the path and the wanted type have to match, so asking for "meshes/cube" as a Material
    // gives null. Types are compared by address, as TypeOf yields one TypeInfo per type. The raw
    // pointers returned are kept alive by the shared pointers below.
    void* ResolveResource(std::string_view path, const TypeInfo& wanted) override {
        if (path == "meshes/cube" && &wanted == TypeOf<Mesh>()) return cube.get();
        if (path == "materials/red" && &wanted == TypeOf<Material>()) return red.get();
        return nullptr;
    }
    // Held as members so that a test can compare what a component received with these very
    // objects.
    std::shared_ptr<Mesh> cube = Mesh::GetPrimitive(PrimitiveType::Cube);
    std::shared_ptr<Material> red = Material::Create("Engine/Lit");

protected:
    // Collects the messages instead of failing at once, so that a test can assert that there were
    // none.
    void OnWarning(std::string_view message) override { warnings.emplace_back(message); }

public:
    std::vector<std::string> warnings;
};

class WriteLibrary : public WriteContext {
public:
    // The reverse of LibraryContext::ResolveResource: an address goes in and a path comes out. An
    // address other than that of the cube has no path here and yields nullopt.
    std::optional<std::string> ResourcePath(const void* resource, const TypeInfo&) override {
        if (resource == cube) return "meshes/cube";
        return std::nullopt;
    }
    // Borrowed, not owned. It has to be set before WriteFields runs, because resources are
    // recognised by comparing with this address.
    const void* cube = nullptr;
};

// The parameter is the registered name of a component type, so each name runs as a test case of
// its own.
class ComponentTypes : public ::testing::TestWithParam<const char*> {};

TEST_P(ComponentTypes, AreMadeByNameAsComponents) {
    Testing::TestWorld world;
    const TypeInfo* type = TypeRegistry::Instance().Find(GetParam());
    // An assertion that ends the test, because the next step dereferences the type.
    ASSERT_NE(type, nullptr) << GetParam();
    std::unique_ptr<Component> component = type->CreateAs<Component>();
    ASSERT_NE(component, nullptr);
    // Closes the circle from name to type to object and back. typeid of the dereferenced pointer
    // gives the dynamic type, so an object of some other class than the registered one would be
    // found out here.
    EXPECT_EQ(TypeRegistry::Instance().Get(typeid(*component)), type);
}

// The empty first argument leaves out the instantiation prefix, so cases are named
// ComponentTypes.AreMadeByNameAsComponents/0 and so on, by position in the list.
INSTANTIATE_TEST_SUITE_P(, ComponentTypes,
                         ::testing::Values("Engine.Camera", "Engine.Light", "Engine.MeshFilter",
                                           "Engine.MeshRenderer", "Engine.SpriteRenderer", "Engine.TextMesh",
                                           "Engine.ParticleSystem", "Engine.ParticleSystemRenderer",
                                           "Engine.Projector", "Engine.PostProcessVolume",
                                           "Engine.PostProcessLayer", "Engine.Animation"));

TEST(RenderReflection, CameraReadsItsSettingsFromJson) {
    Testing::TestWorld world;
    Camera* camera = GameObject::Create("Eye")->AddComponent<Camera>();
    LibraryContext context;
    // The keys are the names of the reflected fields, underscore included. Enums are given by
    // name, colours and rects as nested objects, and a whole number such as 35 is accepted for a
    // float field.
    const json scene = {{"_fieldOfView", 35},
                        {"_clearFlags", "SolidColor"},
                        {"_backgroundColor", {{"r", 1}, {"g", 0.5}, {"b", 0}, {"a", 1}}},
                        {"_cullingMask", 255},
                        {"_rect", {{"x", 0.5}, {"y", 0}, {"width", 0.5}, {"height", 1}}},
                        {"_orthographic", true}};
    ASSERT_TRUE(ReadFields(*TypeOf<Camera>(), camera, scene, context));
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 35.0f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), Color(1, 0.5f, 0, 1));
    // 255 sets bits 0 to 7, so the camera sees the first eight layers.
    EXPECT_EQ(camera->cullingMask(), 255);
    EXPECT_FLOAT_EQ(camera->rect().x, 0.5f);
    EXPECT_TRUE(camera->orthographic());
    // Warnings reach the context apart from the result of ReadFields, so a successful read has to
    // be checked for them separately.
    EXPECT_TRUE(context.warnings.empty());
}

TEST(RenderReflection, MeshAndMaterialsAreResourceReferences) {
    Testing::TestWorld world;
    GameObject* go = GameObject::Create("Box");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    LibraryContext context;
    // A resource reference is an object with a "resource" path. Reading it hands the path and the
    // field's resource type to ResolveResource, and the result becomes the field's value.
    ASSERT_TRUE(
        ReadFields(*TypeOf<MeshFilter>(), filter, json{{"_mesh", {{"resource", "meshes/cube"}}}}, context));
    // The materials are a list even when there is one. json::array says so explicitly, because
    // nlohmann turns a braced list of string-keyed pairs into an object.
    ASSERT_TRUE(ReadFields(*TypeOf<MeshRenderer>(), renderer,
                           json{{"_materials", json::array({{{"resource", "materials/red"}}})},
                                {"_shadowCastingMode", "Off"},
                                {"_sortingOrder", 3}},
                           context));
    // Compares pointers: the filter must refer to the library's own mesh, not to an equal copy.
    EXPECT_EQ(filter->sharedMesh(), context.cube);
    // Stops the test unless there is exactly one material, so that the check of the single shared
    // material below is meaningful.
    ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->sharedMaterial(), context.red);
    EXPECT_EQ(renderer->shadowCastingMode(), ShadowCastingMode::Off);
    EXPECT_EQ(renderer->sortingOrder(), 3);
    // Materials read from a file are shared until the renderer asks for its own.
    EXPECT_NE(renderer->material(), context.red);

    WriteLibrary write;
    write.cube = context.cube.get();
    const json written = WriteFields(*TypeOf<MeshFilter>(), filter, write);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping
    // and would split the macro's arguments at the comma inside them.
    EXPECT_EQ(written.at("_mesh"), (json{{"resource", "meshes/cube"}}));
}

TEST(RenderReflection, LightAndTextRoundTrip) {
    Testing::TestWorld world;
    GameObject* go = GameObject::Create("Lamp");
    Light* light = go->AddComponent<Light>();
    light->SetType(LightType::Spot);
    light->SetSpotAngle(45);
    light->SetShadows(LightShadows::Soft);
    TextMesh* text = go->AddComponent<TextMesh>();
    text->SetText("1st");
    text->SetAnchor(TextAnchor::MiddleCenter);
    // The plain contexts are enough here, since none of the values checked is a reference to a
    // resource.
    WriteContext write;
    const json lightJson = WriteFields(*TypeOf<Light>(), light, write);
    const json textJson = WriteFields(*TypeOf<TextMesh>(), text, write);

    // The values are read into new components on another object, which still have their defaults,
    // so the settings found there can have come through the JSON alone.
    GameObject* copy = GameObject::Create("Copy");
    Light* light2 = copy->AddComponent<Light>();
    TextMesh* text2 = copy->AddComponent<TextMesh>();
    ReadContext read;
    ASSERT_TRUE(ReadFields(*TypeOf<Light>(), light2, lightJson, read));
    ASSERT_TRUE(ReadFields(*TypeOf<TextMesh>(), text2, textJson, read));
    EXPECT_EQ(light2->type(), LightType::Spot);
    EXPECT_FLOAT_EQ(light2->spotAngle(), 45);
    EXPECT_EQ(light2->shadows(), LightShadows::Soft);
    EXPECT_EQ(text2->text(), "1st");
    EXPECT_EQ(text2->anchor(), TextAnchor::MiddleCenter);
}

TEST(RenderReflection, ParticleModulesReadNestedValues) {
    Testing::TestWorld world;
    auto* system = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    ReadContext read;
    // Each module is an object in a field of the system, and curves are objects one level deeper.
    // The start lifetime names its mode to use two constants, whereas the emission rate and the
    // burst count give just a constant and leave the mode out.
    const json modules = {
        {"_main",
         {{"duration", 2},
          {"loop", false},
          {"startLifetime", {{"mode", "TwoConstants"}, {"constantMin", 1}, {"constantMax", 3}}}}},
        {"_emission",
         {{"rateOverTime", {{"constant", 25}}},
          {"bursts", json::array({{{"time", 0.5}, {"count", {{"constant", 12}}}}})}}},
        {"_shape", {{"shapeType", "Sphere"}, {"radius", 0.5}}}};
    ASSERT_TRUE(ReadFields(*TypeOf<ParticleSystem>(), system, modules, read));
    EXPECT_FLOAT_EQ(system->main().duration, 2.0f);
    EXPECT_FALSE(system->main().loop);
    EXPECT_EQ(system->main().startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
    EXPECT_FLOAT_EQ(system->main().startLifetime.constantMax, 3.0f);
    EXPECT_FLOAT_EQ(system->emission().rateOverTime.constant, 25.0f);
    // Ends the test if the burst was not read, because GetBurst(0) needs one to be there.
    ASSERT_EQ(system->emission().burstCount(), 1);
    EXPECT_FLOAT_EQ(system->emission().GetBurst(0).count.constant, 12.0f);
    EXPECT_EQ(system->shape().shapeType, ParticleSystemShapeType::Sphere);
}

} // namespace
} // namespace Engine
