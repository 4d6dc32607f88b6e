// The shadowed outline's mesh: ten copies of the glyphs in a fixed order, the drop scaled to the font
// size, the outline offsets scaled by 1.5, nothing when disabled, and a rebuild that allocates nothing.
#include "engine/core/AllocationCounter.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "game/menus/ShadowedOutline.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using Engine::UIVertex;
using Engine::Vector3;

class ShadowedOutlineMesh : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<Engine::Testing::TestWorld>(); }
    void TearDown() override { world.reset(); }

    // An effect on an object with a text of `fontSize`, or with no text at all.
    Game::ShadowedOutline* MakeEffect(int fontSize, bool withText = true) {
        Engine::RectTransform* rect = Engine::RectTransform::Create("Title", nullptr);
        if (withText) {
            Engine::Text* text = rect->gameObject()->AddComponent<Engine::Text>();
            text->SetFont(Engine::Font::GetDefault());
            text->SetFontSize(fontSize);
        }
        auto* effect = rect->gameObject()->AddComponent<Game::ShadowedOutline>();
        effect->SetEffectColor(Engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
        return effect;
    }

    // Two glyph quads side by side, in the triangle list the effect works on (N = 12 vertices).
    static void Glyphs(Engine::VertexHelper& vh) {
        vh.Clear();
        for (int g = 0; g < 2; ++g) {
            std::array<UIVertex, 4> quad{};
            const float x = 20.0f * static_cast<float>(g);
            quad[0].position = {x, 10.0f, 0.0f};
            quad[1].position = {x + 10.0f, 10.0f, 0.0f};
            quad[2].position = {x + 10.0f, 0.0f, 0.0f};
            quad[3].position = {x, 0.0f, 0.0f};
            for (UIVertex& v : quad)
                v.color = {255, 255, 255, 200};
            vh.AddUIVertexQuad(quad);
        }
    }

    static std::vector<UIVertex> Stream(const Engine::VertexHelper& vh) {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        return stream;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
};

// The offset of every block of N vertices from the glyphs, in the order they are drawn.
std::vector<Vector3> BlockOffsets(const std::vector<UIVertex>& before, const std::vector<UIVertex>& after) {
    std::vector<Vector3> offsets;
    const std::size_t n = before.size();
    for (std::size_t block = 0; block * n < after.size(); ++block) {
        const Vector3 d = after[block * n].position - before[0].position;
        // Every vertex of a block moves alike.
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 e = after[block * n + i].position - before[i].position;
            EXPECT_NEAR(e.x, d.x, 1e-4f) << "block " << block << " vertex " << i;
            EXPECT_NEAR(e.y, d.y, 1e-4f) << "block " << block << " vertex " << i;
        }
        offsets.push_back(d);
    }
    return offsets;
}

struct DropCase {
    const char* name;
    int fontSize;
    bool withText;
    float drop;
};

class ShadowedOutlineDrop : public ShadowedOutlineMesh, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ShadowedOutlineDrop, TenCopiesInOrderWithTheDropScaledToTheFont) {
    const DropCase& c = GetParam();
    Game::ShadowedOutline* effect = MakeEffect(c.fontSize, c.withText);
    effect->SetEffectDistance({2.0f, 2.0f});
    EXPECT_FLOAT_EQ(effect->shadowDistance, 6.0f);
    Engine::VertexHelper vh;
    Glyphs(vh);
    const std::vector<UIVertex> before = Stream(vh);
    effect->ModifyMesh(vh);
    const std::vector<UIVertex> after = Stream(vh);
    ASSERT_EQ(after.size(), 10 * before.size());

    const float o = 3.0f; // (2, 2) x 1.5
    const float s = c.drop;
    const std::vector<Vector3> expected = {
        {o, o, 0},      {o, -o, 0},     {-o, o, 0},      {-o, -o, 0},     // the text's outline
        {0, -s, 0},                                                       // the drop shadow
        {o, -s + o, 0}, {o, -s - o, 0}, {-o, -s + o, 0}, {-o, -s - o, 0}, // the shadow's outline
        {0, 0, 0}};                                                       // the glyphs, on top
    const std::vector<Vector3> offsets = BlockOffsets(before, after);
    ASSERT_EQ(offsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(offsets[i].x, expected[i].x, 1e-4f) << "copy " << i;
        EXPECT_NEAR(offsets[i].y, expected[i].y, 1e-4f) << "copy " << i;
    }
    // Copies take the effect colour with the glyphs' alpha; the glyphs keep theirs.
    for (std::size_t i = 0; i < 9 * before.size(); ++i) {
        EXPECT_EQ(after[i].color.r, 0);
        EXPECT_EQ(after[i].color.a, 200);
    }
    for (std::size_t i = 9 * before.size(); i < after.size(); ++i)
        EXPECT_EQ(after[i].color.r, 255);
}

INSTANTIATE_TEST_SUITE_P(, ShadowedOutlineDrop,
                         ::testing::Values(DropCase{"FontSize50", 50, true, 6.0f},
                                           DropCase{"FontSize25", 25, true, 3.0f},
                                           DropCase{"NoText", 50, false, 4.8f}),
                         [](const ::testing::TestParamInfo<DropCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(ShadowedOutlineMesh, ADisabledEffectLeavesTheMeshAsItWas) {
    Game::ShadowedOutline* effect = MakeEffect(50);
    effect->SetEnabled(false);
    Engine::VertexHelper vh;
    Glyphs(vh);
    const std::vector<UIVertex> before = Stream(vh);
    effect->ModifyMesh(vh);
    const std::vector<UIVertex> after = Stream(vh);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].position.x, before[i].position.x);
        EXPECT_EQ(after[i].position.y, before[i].position.y);
    }
}

TEST_F(ShadowedOutlineMesh, ARebuildAllocatesNoNewVertexList) {
    Game::ShadowedOutline* effect = MakeEffect(50);
    Engine::VertexHelper vh;
    Glyphs(vh);
    effect->ModifyMesh(vh);
    Glyphs(vh);
    Engine::Testing::AllocationCounter counter;
    effect->ModifyMesh(vh);
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(Stream(vh).size(), 10u * 12u) << "ten copies of the two quads";
}

} // namespace
