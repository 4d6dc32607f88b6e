// The packaged scenes, prefabs and UI templates under content/ name only materials, textures, meshes,
// fonts, prefabs and shaders that resolve: every {"resource": ...} is a packaged file, every material
// it reaches has a known shader and loadable textures, every shader named by a field is a built-in
// one, and each file reads through the scene reader without a warning or an error. Nothing packaged
// is coloured like the missing-material magenta either, so a player never mistakes one for the other.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The folders holding object files (scenes, prefabs, window templates) and the root's own prefabs.
constexpr const char* kObjectFolders[] = {"scenes", "Prefabs", "UI", "tracks"};
// Document-toolkit layouts and panel settings, which are not object trees.
constexpr const char* kDocumentFolders[] = {"UI/Documents", "UI/TesterGUI"};

std::string Relative(const fs::path& file) {
    return fs::relative(file, Engine::Resources::ContentRoot()).generic_string();
}

std::optional<json> Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    json document = json::parse(text.str(), nullptr, false);
    if (!in || document.is_discarded()) return std::nullopt;
    return document;
}

bool IsScene(const json& document) {
    return document.is_object() && document.contains("objects") && document["objects"].is_array();
}

bool IsNode(const json& document) {
    return document.is_object() && (document.contains("components") || document.contains("children"));
}

bool Skipped(const std::string& relative) {
    if (relative == "scenes/BuildScenes.json") return true; // the list of build scenes
    if (relative.find("/materials/") != std::string::npos) return true;
    for (const char* suffix : {".mesh.json", ".sprite.json"})
        if (relative.ends_with(suffix)) return true;
    for (const char* folder : kDocumentFolders)
        if (relative.starts_with(std::string(folder) + "/")) return true;
    return false;
}

// Every object file of the content: the scenes, the prefabs and the window templates.
std::vector<fs::path> ObjectFiles() {
    const fs::path root = Engine::Resources::ContentRoot();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.is_regular_file() && entry.path().string().ends_with(".prefab.json"))
            files.push_back(entry.path());
    for (const char* folder : kObjectFolders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            if (Skipped(Relative(entry.path()))) continue;
            files.push_back(entry.path());
        }
    std::sort(files.begin(), files.end());
    return files;
}

bool Exists(const std::string& path) {
    using Engine::ResourceKind;
    for (ResourceKind kind : {ResourceKind::Text, ResourceKind::Texture, ResourceKind::Mesh,
                              ResourceKind::AudioClip, ResourceKind::Prefab, ResourceKind::Font,
                              ResourceKind::AnimationClip})
        if (Engine::Resources::Exists(path, kind)) return true;
    return false;
}

// What does not resolve in the packaged material at `path`: its shader and the textures it names.
void CheckMaterial(const std::string& path, std::vector<std::string>& problems) {
    const auto text = Engine::Resources::LoadText(path);
    const json document = text ? json::parse(*text, nullptr, false) : json();
    if (!document.is_object() || !document.contains("shader")) return; // not a material
    const std::string shader = document["shader"].is_string() ? document["shader"].get<std::string>() : "";
    if (!Engine::Shader::Find(shader))
        problems.push_back("material " + path + ": no shader '" + shader + "'");
    if (!Engine::Resources::Load<Engine::Material>(path))
        problems.push_back("material " + path + " does not load");
    if (!document.contains("properties") || !document["properties"].is_object()) return;
    for (const auto& [name, value] : document["properties"].items())
        if (value.is_string() && !Engine::Resources::Load<Engine::Texture>(value.get<std::string>()))
            problems.push_back("material " + path + ": no texture '" + value.get<std::string>() + "' for " +
                               name);
}

bool NamesAShader(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("shader") != std::string::npos;
}

// The references of one document that do not resolve, walking every value.
void CheckReferences(const json& value, bool underShaderKey, std::vector<std::string>& problems) {
    if (value.is_array()) {
        for (const json& item : value)
            CheckReferences(item, underShaderKey, problems);
        return;
    }
    if (!value.is_object()) return;
    for (const auto& [key, item] : value.items()) {
        const bool shaderKey = underShaderKey || NamesAShader(key);
        if (item.is_string()) {
            const std::string text = item.get<std::string>();
            if (key == "resource") {
                if (!Exists(text))
                    problems.push_back("no resource '" + text + "'");
                else
                    CheckMaterial(text, problems);
            } else if (key == "prefab" && !Engine::Resources::Exists(text, Engine::ResourceKind::Prefab)) {
                problems.push_back("no prefab '" + text + "'");
            } else if (shaderKey && !text.empty() && !Engine::Shader::Find(text)) {
                problems.push_back("no shader '" + text + "' for " + key);
            }
        } else {
            CheckReferences(item, shaderKey, problems);
        }
    }
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

class ContentReferences : public ::testing::Test {
protected:
    void SetUp() override { Engine::SceneFile::RegisterLoaders(); }
    Engine::Testing::TestWorld world;
};

TEST_F(ContentReferences, EveryObjectFileIsAReadableSceneOrPrefab) {
    const std::vector<fs::path> files = ObjectFiles();
    ASSERT_GT(files.size(), 40u);
    for (const fs::path& file : files) {
        const auto document = Read(file);
        EXPECT_TRUE(document && (IsScene(*document) || IsNode(*document)))
            << Relative(file) << " is neither a scene nor a prefab";
    }
}

TEST_F(ContentReferences, EveryMaterialTextureShaderAndResourceResolves) {
    for (const fs::path& file : ObjectFiles()) {
        const auto document = Read(file);
        if (!document) continue;
        std::vector<std::string> problems;
        CheckReferences(*document, false, problems);
        EXPECT_TRUE(problems.empty()) << Relative(file) << ":" << Joined(problems);
    }
}

// What goes wrong when a scene or prefab document is read as the game reads it, under an inactive
// holder so that nothing wakes: every warning and error (an unknown type or field, a resource that
// does not load), and every renderer without a material of a known shader in each of its slots.
std::vector<std::string> ReadProblems(const json& document, Engine::Scene scene) {
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->SetActive(false);
    Engine::Testing::LogCapture log;
    std::string error;
    // A scene's roots are read as the children of one node, so that they may refer to each other.
    const json tree =
        IsScene(document) ? json{{"name", "Scene"}, {"children", document["objects"]}} : document;
    std::vector<std::string> problems;
    if (!Engine::SceneFile::ReadObject(tree, holder->transform(), scene, error)) problems.push_back(error);
    for (const std::string& message : log.Errors())
        problems.push_back(message);
    for (const std::string& message : log.Warnings())
        problems.push_back(message);
    std::vector<Engine::Renderer*> renderers;
    holder->GetComponentsInChildren(renderers, true);
    for (Engine::Renderer* renderer : renderers) {
        // A list with one unreadable entry is dropped whole: the renderer then draws nothing.
        const auto& materials = renderer->sharedMaterials();
        const bool usable =
            !materials.empty() && std::all_of(materials.begin(), materials.end(), [](const auto& m) {
                return m && m->shader() != Engine::BuiltinShaders::Error();
            });
        if (!usable)
            problems.push_back("a renderer of " + renderer->gameObject()->name() + " has no usable material");
    }
    Engine::Object::DestroyImmediate(holder);
    return problems;
}

TEST_F(ContentReferences, EveryObjectFileReadsCleanWithMaterialsInEveryRendererSlot) {
    for (const fs::path& file : ObjectFiles()) {
        const auto document = Read(file);
        if (!document || !(IsScene(*document) || IsNode(*document))) continue;
        const std::vector<std::string> problems = ReadProblems(*document, world.activeScene());
        EXPECT_TRUE(problems.empty()) << Relative(file) << ":" << Joined(problems);
    }
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& problem) { return problem.find(text) != std::string::npos; });
}

// The checks on a small content folder of their own: each kind of unresolved reference is named.
TEST_F(ContentReferences, TheChecksNameEveryKindOfUnresolvedReference) {
    std::string pattern = (fs::temp_directory_path() / "racer-content-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "materials");
    fs::create_directories(root / "Prefabs");
    std::ofstream(root / "materials/Odd.json")
        << R"({"shader": "No/Such", "properties": {"_MainTex": "textures/gone"}})";
    std::ofstream(root / "materials/Plain.json")
        << R"({"shader": "Engine/Lit", "properties": {"_Color": [1, 1, 1, 1]}})";
    std::ofstream(root / "Prefabs/Broken.prefab.json") << R"({"name": "Broken", "components": [
        {"type": "Engine.MeshRenderer", "fields": {"_materials": [{"resource": "materials/Odd"},
            {"resource": "materials/Gone"}, {"resource": "materials/Plain"}]}},
        {"type": "Game.SceneEnvironment", "fields": {"skyboxShader": "No/Sky"}}],
        "children": [{"name": "Wheel", "prefab": "Prefabs/Wheel"}]})";
    Engine::Resources::SetContentRoot(root);
    const auto document = Read(root / "Prefabs/Broken.prefab.json");
    std::vector<std::string> references;
    std::vector<std::string> reading;
    if (document) {
        CheckReferences(*document, false, references);
        reading = ReadProblems(*document, world.activeScene());
    }
    Engine::Resources::SetContentRoot({});
    std::error_code ignored;
    fs::remove_all(root, ignored);
    ASSERT_TRUE(document);
    EXPECT_TRUE(Mentions(references, "no shader 'No/Such'")) << Joined(references);
    EXPECT_TRUE(Mentions(references, "no texture 'textures/gone'")) << Joined(references);
    EXPECT_TRUE(Mentions(references, "no resource 'materials/Gone'")) << Joined(references);
    EXPECT_TRUE(Mentions(references, "no shader 'No/Sky' for skyboxShader")) << Joined(references);
    EXPECT_TRUE(Mentions(references, "no prefab 'Prefabs/Wheel'")) << Joined(references);
    EXPECT_FALSE(Mentions(references, "materials/Plain")) << "a sound material passes";
    EXPECT_TRUE(Mentions(reading, "materials/Gone")) << Joined(reading);
    EXPECT_TRUE(Mentions(reading, "has no usable material")) << Joined(reading);
}

// Hue in degrees, saturation and value of a colour.
struct Hsv {
    float h, s, v;
};
Hsv ToHsv(float r, float g, float b) {
    const float high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
    float h = 0;
    if (range > 0) {
        if (high == r)
            h = 60 * std::fmod((g - b) / range + 6, 6.0f);
        else if (high == g)
            h = 60 * ((b - r) / range + 2);
        else
            h = 60 * ((r - g) / range + 4);
    }
    return {h, high > 0 ? range / high : 0, high};
}

// Magenta to hot pink, bright and saturated: what the error shader and its near neighbours look like.
bool ReadsAsMissingMagenta(float r, float g, float b, float a) {
    const Hsv c = ToHsv(r, g, b);
    return a > 0.3f && c.h >= 295 && c.h <= 345 && c.s > 0.5f && c.v > 0.5f;
}

bool NamesAColour(const std::string& key) {
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("color") != std::string::npos || lower.find("colour") != std::string::npos;
}

void CheckColours(const json& value, const std::string& key, std::vector<std::string>& problems) {
    auto number = [](const json& v) { return v.is_number() ? v.get<float>() : 0.0f; };
    if (value.is_object() && value.contains("r") && value.contains("g") && value.contains("b")) {
        const float a = value.contains("a") ? number(value["a"]) : 1.0f;
        if (ReadsAsMissingMagenta(number(value["r"]), number(value["g"]), number(value["b"]), a))
            problems.push_back(key + " " + value.dump());
        return;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4) && NamesAColour(key) &&
        std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); })) {
        if (ReadsAsMissingMagenta(number(value[0]), number(value[1]), number(value[2]),
                                  value.size() == 4 ? number(value[3]) : 1.0f))
            problems.push_back(key + " " + value.dump());
        return;
    }
    if (value.is_array())
        for (const json& item : value)
            CheckColours(item, key, problems);
    if (value.is_object())
        for (const auto& [member, item] : value.items())
            CheckColours(item, member, problems);
}

TEST(ContentColours, NothingPackagedIsColouredLikeTheMissingMaterialMagenta) {
    EXPECT_TRUE(ReadsAsMissingMagenta(1, 0, 1, 1)) << "the error shader's colour itself";
    EXPECT_FALSE(ReadsAsMissingMagenta(0.7f, 0.3f, 1.0f, 0.75f)) << "a violet is not magenta";
    const fs::path root = Engine::Resources::ContentRoot();
    int files = 0;
    for (const char* folder : kObjectFolders)
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            const auto document = Read(entry.path());
            if (!document) continue;
            ++files;
            std::vector<std::string> problems;
            CheckColours(*document, "", problems);
            EXPECT_TRUE(problems.empty()) << Relative(entry.path()) << ":" << Joined(problems);
        }
    EXPECT_GT(files, 100);
}

} // namespace
} // namespace Game::Testing
