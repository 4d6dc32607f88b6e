// What a packaged material that does not fully resolve draws like: never the error shader's magenta.
// An unknown shader falls back to the lit shader with the file's colour, a missing texture leaves the
// colour alone, and a renderer whose material could not be loaded draws plain white lit.
#include "engine/render/RenderTestSupport.h"

#include "engine/core/LogCapture.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Engine::Testing {
namespace {

struct LookCase {
    const char* name;
    const char* file; // the material file's text; empty: the renderer's material is missing
    Color32 expected; // the colour the middle of the cube shows, roughly
};

void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingMaterialLook : public RenderTest, public ::testing::WithParamInterface<LookCase> {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-materials-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _content = pattern;
        std::filesystem::create_directories(_content / "materials");
        Resources::SetContentRoot(_content);
    }
    void TearDown() override {
        Resources::SetContentRoot({});
        std::error_code error;
        std::filesystem::remove_all(_content, error);
        RenderTest::TearDown();
    }

    // The middle pixel of a cube facing the camera, lit from the front, drawn with the case's material.
    Color32 Draw(const LookCase& c) {
        if (*c.file) std::ofstream(_content / "materials/look.json") << c.file;
        RenderSettings::SetAmbientLight({0.4f, 0.4f, 0.4f, 1});
        MakeCamera({0, 0, -3}, {0, 0, 0});
        MakeSun({0, 0, 1});
        GameObject* cube = MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::white());
        cube->transform()->SetLocalScale({3, 3, 1});
        cube->GetComponent<MeshRenderer>()->SetSharedMaterial(Resources::Load<Material>("materials/look"));
        RenderFrame();
        return ScreenPixel(Width / 2, Height / 2);
    }

    std::filesystem::path _content;
};

TEST_P(MissingMaterialLook, DrawsTheIntendedColourNotMagenta) {
    LogCapture log;
    const Color32 pixel = Draw(GetParam());
    EXPECT_FALSE(Near(pixel, {255, 0, 255, 255}, 60)) << "magenta";
    EXPECT_TRUE(Near(pixel, GetParam().expected, 40))
        << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b);
    if (*GetParam().file) {
        EXPECT_EQ(log.Warnings().size(), 1u) << "the unresolved reference is still named";
    }
}

INSTANTIATE_TEST_SUITE_P(
    , MissingMaterialLook,
    ::testing::Values(
        LookCase{"UnknownShader",
                 R"({"shader": "No/Such", "properties": {"_Color": [1, 0.1, 0.1, 1]}})",
                 {255, 26, 26, 255}},
        LookCase{
            "MissingTexture",
            R"({"shader": "Engine/Unlit", "properties": {"_Color": [0.1, 0.8, 0.1, 1], "_MainTex": "textures/none"}})",
            {26, 204, 26, 255}},
        LookCase{"MissingMaterial", "", {255, 255, 255, 255}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace Engine::Testing
