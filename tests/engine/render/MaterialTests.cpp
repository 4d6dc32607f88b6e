// Materials and property blocks: named values, shader defaults, tiling, keywords and instances.
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include "engine/render/RenderTestSupport.h"

#include "engine/io/TestFolder.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Checks how a material finds a named value: from what was set on it, or else from its shader's
// defaults. Names turn into ids through Shader::PropertyToID, so a value set by name and one set
// by id meet in the same slot. A property block holds values with no shader behind it, and a
// renderer copies the block on its way in and out. The last tests write JSON and PNG files into a
// content folder and then load them through Resources, so the files must be complete before the
// load.
TEST(Shader, PropertyIdsAreStablePerName) {
    const int color = Shader::PropertyToID("_Color");
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_NE(Shader::PropertyToID("_TintColor"), color);
    EXPECT_EQ(Shader::PropertyName(color), "_Color");
}

// An unknown name gives null here, not the error shader. The fallback belongs to Material, so code
// that calls Find directly has to check the result.
TEST(Shader, BuiltInShadersAreFoundByName) {
    for (const char* name : {"Engine/Unlit", "Engine/Lit", "Engine/CarPaint", "Engine/Transparent",
                             "Engine/Additive", "Engine/Particles", "Engine/Skybox", "Engine/Water",
                             "Engine/UI", "Engine/Sprite", "Engine/Projector", "Hidden/Engine/Bloom"})
        EXPECT_NE(Shader::Find(name), nullptr) << name;
    EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
}

TEST(Material, UnsetValuesReadAsTheShadersDefaults) {
    auto material = Material::Create("Engine/CarPaint");
    // Nothing has been set yet, so 0.5 and 0.0 are the car paint shader's own defaults. Once
    // SetFloat has run, the material's 2.3 hides the default.
    EXPECT_FLOAT_EQ(material->GetFloat("_Metallic"), 0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 0.0f);
    material->SetFloat("_Intensity", 2.3f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 2.3f);
    // True although the test never set it: a property the shader declares counts as present.
    EXPECT_TRUE(material->HasProperty("_BrakeColor"));
    EXPECT_FALSE(material->HasProperty("_Unknown"));
}

TEST(Material, ValuesByNameAndByIdAreTheSame) {
    auto material = Material::Create("Engine/Unlit");
    // Written by id and read by name, then the other way round for _Custom. color() reads the same
    // _Color slot.
    material->SetColor(Shader::PropertyToID("_Color"), Color::green());
    EXPECT_EQ(material->GetColor("_Color"), Color::green());
    EXPECT_EQ(material->color(), Color::green());
    material->SetVector("_Custom", {1, 2, 3, 4});
    EXPECT_EQ(material->GetVector(Shader::PropertyToID("_Custom")), Vector4(1, 2, 3, 4));
}

TEST(Material, TilingAndOffsetOfTheMainTexture) {
    auto material = Material::Create("Engine/Unlit");
    EXPECT_EQ(material->mainTextureScale(), Vector2(1, 1));
    material->SetMainTextureScale({3, 4});
    material->SetMainTextureOffset({0.5f, 0.25f});
    EXPECT_EQ(material->mainTextureScale(), Vector2(3, 4));
    // Tiling and offset share one vector, tiling in x and y, offset in z and w: {3, 4} and {0.5,
    // 0.25} pack into (3, 4, 0.5, 0.25).
    EXPECT_EQ(material->GetVector("_MainTex_ST"), Vector4(3, 4, 0.5f, 0.25f));
}

TEST(Material, MissingShaderFallsBackToTheErrorShader) {
    // A null shader is replaced at construction, so shader() can be used without a null check
    // afterwards.
    Material material(nullptr);
    ASSERT_NE(material.shader(), nullptr);
    EXPECT_EQ(material.shader()->name(), "Hidden/Engine/Error");
}

TEST(Material, ShaderReplacementKeepsTheValues) {
    auto material = Material::Create("Engine/Lit");
    material->SetColor(Color::red());
    material->SetShader(Shader::Find("Engine/Transparent"));
    EXPECT_EQ(material->color(), Color::red());
    // _Fade was never set, so 1.0 is the new shader's default. The queue follows the new shader
    // too, as the material was given none of its own.
    EXPECT_FLOAT_EQ(material->GetFloat("_Fade"), 1.0f);
    EXPECT_EQ(material->renderQueue(), RenderQueue::Transparent);
}

TEST(Material, KeywordsTheShaderKnowsSelectAVariant) {
    ShaderDescription d;
    d.name = "Tests/Keywords";
    d.keywords = {"FIRST", "SECOND"};
    auto shader = Shader::Create(d);
    Material material(shader);
    EXPECT_EQ(material.keywordMask(), 0u);
    // Each keyword's bit is its place in the shader's list: FIRST is bit 0 and SECOND is bit 1,
    // hence a mask of 2. UNKNOWN is not in the list and adds no bit.
    material.EnableKeyword("SECOND");
    material.EnableKeyword("UNKNOWN");
    EXPECT_TRUE(material.IsKeywordEnabled("SECOND"));
    EXPECT_EQ(material.keywordMask(), 2u);
    material.DisableKeyword("SECOND");
    EXPECT_EQ(material.keywordMask(), 0u);
}

TEST(Material, CopyIsIndependent) {
    auto original = Material::Create("Engine/Unlit");
    original->SetColor(Color::red());
    Material copy(*original);
    copy.SetColor(Color::blue());
    EXPECT_EQ(original->color(), Color::red());
    EXPECT_EQ(copy.color(), Color::blue());
}

TEST(MaterialPropertyBlock, HoldsOnlyWhatWasSet) {
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetFloat("_Alpha", 0.5f);
    block.SetTexture("_Decal", Texture2D::whiteTexture());
    EXPECT_FLOAT_EQ(block.GetFloat("_Alpha"), 0.5f);
    EXPECT_EQ(block.GetTexture(Shader::PropertyToID("_Decal")), Texture2D::whiteTexture());
    // A block has no shader to ask for defaults, so a colour that was not set reads as all zeros.
    EXPECT_EQ(block.GetColor("_Color"), Color(0, 0, 0, 0));
    block.Clear();
    EXPECT_TRUE(block.isEmpty());
}

class RendererMaterials : public Testing::RenderTest {};

TEST_F(RendererMaterials, MaterialGivesTheRendererItsOwnCopyOnce) {
    auto shared = Material::Create("Engine/Unlit");
    GameObject* a = MakePrimitive(PrimitiveType::Cube, {}, Color::white());
    GameObject* b = MakePrimitive(PrimitiveType::Cube, {}, Color::white());
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    // The first call to material() makes the copy and keeps it on this renderer. Changes to it
    // must reach neither the shared material nor the other renderer that uses it.
    auto own = ra->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(ra->material(), own) << "the same copy on later calls";
    own->SetColor(Color::red());
    EXPECT_EQ(rb->sharedMaterial(), shared);
    EXPECT_EQ(shared->color(), Color::white());
}

TEST_F(RendererMaterials, PropertyBlockIsCopiedInAndOut) {
    GameObject* go = MakePrimitive(PrimitiveType::Cube, {}, Color::white());
    auto* renderer = go->GetComponent<MeshRenderer>();
    MaterialPropertyBlock block;
    block.SetColor("_TintColor", Color::green());
    renderer->SetPropertyBlock(block);
    // Changed after the hand-over, so the green read back below proves that the renderer kept a
    // copy and not a reference.
    block.SetColor("_TintColor", Color::red());
    MaterialPropertyBlock read;
    // Planted so that the read has something to replace: GetPropertyBlock overwrites the whole
    // block and does not merge into it.
    read.SetFloat("_Stale", 1.0f);
    renderer->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_TintColor"), Color::green());
    EXPECT_FALSE(read.HasProperty(Shader::PropertyToID("_Stale")));
    EXPECT_TRUE(renderer->HasPropertyBlock());
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

class MaterialFiles : public EngineTests::TestFolder {};

TEST_F(MaterialFiles, LoadWithTheirShaderValuesAndTextures) {
    Texture2D picture(2, 2);
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    // An ofstream creates no directories, so both have to exist before the files are opened.
    std::filesystem::create_directories(content / "textures");
    std::filesystem::create_directories(content / "materials");
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the load.
    std::ofstream(content / "textures/paint.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::ofstream(content / "materials/body.json") << R"({
        "shader": "Engine/CarPaint", "renderQueue": 2100, "keywords": ["SHINY"],
        "properties": {"_Color": [1, 0, 0], "_Metallic": 0.9, "_MainTex": "textures/paint", "_MainTex_ST": [2, 2, 0, 0]}
    })";
    // Paths leave out the extension, both here and for the texture named inside the file. The load
    // brings the texture in as well.
    auto material = Resources::Load<Material>("materials/body");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader()->name(), "Engine/CarPaint");
    EXPECT_EQ(material->renderQueue(), 2100);
    EXPECT_TRUE(material->IsKeywordEnabled("SHINY"));
    // The file gives three numbers for _Color; the missing alpha is filled in as 1, or this would
    // not equal red.
    EXPECT_EQ(material->color(), Color::red());
    EXPECT_FLOAT_EQ(material->GetFloat("_Metallic"), 0.9f);
    EXPECT_EQ(material->mainTextureScale(), Vector2(2, 2));
    ASSERT_NE(material->mainTexture(), nullptr);
    EXPECT_EQ(material->mainTexture()->width(), 2);
}

TEST_F(MaterialFiles, UnknownShadersAndBadFilesAreHandled) {
    std::filesystem::create_directories(content / "materials");
    std::ofstream(content / "materials/odd.json")
        << R"({"shader": "No/Such", "properties": {"_X": {"nested": 1}, "_Color": [0, 1, 0]}})";
    std::ofstream(content / "materials/broken.json") << "{ not json";
    // The nested object under _X is no usable value, yet it does not stop the load: _Color after
    // it is still read.
    auto odd = Resources::Load<Material>("materials/odd");
    ASSERT_NE(odd, nullptr);
    // Drawn with the lit shader and its own values rather than the error shader's magenta.
    EXPECT_EQ(odd->shader()->name(), "Engine/Lit");
    EXPECT_EQ(odd->color(), Color::green());
    // Text that does not parse as JSON gives null, unlike a readable file with an unknown shader.
    EXPECT_EQ(Resources::Load<Material>("materials/broken"), nullptr);
}

} // namespace
} // namespace Engine
