// Primitive meshes as scene files name them: each of the six shapes gives its object the engine's mesh
// (a capsule too), an unknown name is one error line naming the object and a cube stands in, and every
// packaged prefab and scene names only shapes that exist.
#include "game/core/helpers/PrimitiveMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

namespace {

using Engine::PrimitiveType;

// Builds a small prop through the scene reader, so the shape's name passes through the component's
// field as it would from a real scene file.
class PrimitiveMeshes : public ::testing::Test {
protected:
    // Done before any read, so the reader has its loaders when it meets the component types below.
    void SetUp() override { Engine::SceneFile::RegisterLoaders(); }

    // A prop "Model" under a root "Prop", its mesh named `primitive`.
    Engine::MeshFilter* Read(const std::string& primitive) {
        // In nested braces, a list made up only of name and value pairs becomes an object, and
        // other lists become arrays. "children" is therefore an array with one object and
        // "components" an array with two. The mesh filter is listed ahead of the component that
        // gives it its mesh.
        const nlohmann::json node = {
            {"name", "Prop"},
            {"children",
             {{{"name", "Model"},
               {"components",
                {{{"type", "Engine.MeshFilter"}},
                 {{"type", "Game.PrimitiveMesh"}, {"fields", {{"primitive", primitive}}}}}}}}}};
        std::string error;
        Engine::GameObject* root =
            Engine::SceneFile::ReadObject(node, nullptr, Engine::SceneManager::GetActiveScene(), error);
        EXPECT_NE(root, nullptr) << error;
        // Gives null when the tree isn't one root with one child, so callers assert on the result
        // before using it.
        if (!root || root->transform()->childCount() != 1) return nullptr;
        return root->transform()->GetChild(0)->gameObject()->GetComponent<Engine::MeshFilter>();
    }

    Engine::World world;
};

TEST_F(PrimitiveMeshes, EachShapeNameGivesItsMesh) {
    const std::pair<const char*, PrimitiveType> shapes[] = {
        {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Cube", PrimitiveType::Cube},     {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
    for (const auto& [name, type] : shapes) {
        // A new capture for each shape, so a message is blamed on the shape that caused it.
        Engine::Testing::LogCapture log;
        Engine::MeshFilter* filter = Read(name);
        ASSERT_NE(filter, nullptr) << name;
        ASSERT_NE(filter->sharedMesh(), nullptr) << name << " draws nothing";
        // Compares the mesh itself and not its contents: the filter must hold the engine's shared
        // mesh, not a copy.
        EXPECT_EQ(filter->sharedMesh(), Engine::Mesh::GetPrimitive(type)) << name;
        EXPECT_EQ(Game::PrimitiveMesh::Shape(name), filter->sharedMesh()) << name;
        EXPECT_TRUE(log.Errors().empty()) << name;
        EXPECT_TRUE(log.Warnings().empty()) << name;
    }
}

TEST_F(PrimitiveMeshes, AnUnknownShapeIsOneErrorNamingTheObjectAndACubeStandsIn) {
    Engine::Testing::LogCapture log;
    Engine::MeshFilter* filter = Read("Capsul");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh(), Engine::Mesh::GetPrimitive(PrimitiveType::Cube));
    // The lookup alone reports an unknown name as null. The cube is put in only when the component
    // is loaded, which lets the content test below recognise wrong names.
    EXPECT_EQ(Game::PrimitiveMesh::Shape("Capsul"), nullptr);
    const std::vector<std::string> errors = log.Errors();
    // Fatal, because the lines below index the first error.
    ASSERT_EQ(errors.size(), 1u);
    // The message gives the path from the root, so the object can be found in a large scene.
    EXPECT_NE(errors[0].find("'Prop/Model'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("no primitive shape 'Capsul'"), std::string::npos) << errors[0];
}

// Every primitive mesh below `node` (objects, their children and the objects of a scene document).
void CollectShapes(const nlohmann::json& node, std::vector<std::string>& found) {
    // Walks the document depth first and adds to `found` in the order met. Names used twice are
    // kept twice, since the caller counts uses and not distinct shapes.
    if (node.is_array()) {
        for (const auto& item : node)
            CollectShapes(item, found);
        return;
    }
    if (!node.is_object()) return;
    if (node.value("type", "") == "Game.PrimitiveMesh") {
        const auto fields = node.find("fields");
        // A component with no fields, or with no "primitive" among them, is recorded as a Cube.
        found.push_back(fields != node.end() && fields->is_object() ? fields->value("primitive", "Cube") : "Cube");
    }
    // Goes into every nested object and array whatever its key, so children and components are
    // found at any depth. Plain values are skipped.
    for (const auto& [key, value] : node.items())
        if (value.is_structured()) CollectShapes(value, found);
}

TEST(PackagedContent, NamesOnlyPrimitiveShapesThatExist) {
    const std::filesystem::path content = Engine::Resources::ContentRoot();
    int files = 0;
    int shapes = 0;
    // Checks each JSON file below the content root, so a misspelt shape is caught here and not
    // first seen as a stray cube in the game.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || !path.ends_with(".json")) continue;
        std::ifstream in(entry.path());
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        // Files that don't parse are passed over; this test only judges shape names.
        if (document.is_discarded()) continue;
        std::vector<std::string> found;
        CollectShapes(document, found);
        // `files` counts only documents that name at least one shape.
        if (found.empty()) continue;
        ++files;
        for (const std::string& name : found) {
            ++shapes;
            // Not fatal, so one run lists every wrong name together with its file.
            EXPECT_NE(Game::PrimitiveMesh::Shape(name), nullptr)
                << std::filesystem::relative(entry.path(), content).string() << " names the shape '" << name << "'";
        }
    }
    // Without these lower limits the test would also pass if the folder were empty or the walk
    // found no components.
    EXPECT_GT(files, 10);
    EXPECT_GT(shapes, 100);
}

} // namespace
