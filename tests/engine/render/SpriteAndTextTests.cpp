// Sprites and 3D text drawn into the scene.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace Engine::Testing {
namespace {

class Sprites : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera = MakeCamera({0, 0, -5}, {0, 0, 0});
        // With an orthographic camera a sprite covers the same pixels at any depth, so the tests
        // can move sprites along z without changing where they sample. The orthographic size is
        // half the view's height.
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(2.4f); // 48 pixels over 4.8 m: 10 pixels a metre
        // A 2×1 texture: left half red, right half green.
        auto texture = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA32, false);
        // Each texel is drawn about 10 pixels wide, so filtering between the two would turn the
        // hard red and green halves into a gradient.
        texture->SetFilterMode(FilterMode::Point);
        texture->SetPixel(0, 0, Color::red());
        texture->SetPixel(1, 0, Color::green());
        texture->Apply(false);
        // At one pixel per unit a texel is one metre across, and the pivot at (0.5, 0.5) centres
        // the picture on its object.
        sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 1.0f); // 2 m × 1 m
    }
    SpriteRenderer* MakeSprite(const Vector3& position) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        return renderer;
    }
    Camera* camera = nullptr;
    std::shared_ptr<Sprite> sprite;
};

TEST_F(Sprites, DrawTheirPictureAtTheSpritesSize) {
    MakeSprite({0, 0, 0});
    RenderFrame();
    const int cx = Width / 2, cy = Height / 2;
    // At 10 pixels a metre the sprite reaches 10 pixels left and right of the centre and 5 up and
    // down. An offset of 5 is the middle of a half, while 15 across and 8 up are clear of the
    // edges.
    EXPECT_TRUE(Near(ScreenPixel(cx - 5, cy), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel(cx + 5, cy), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(ScreenPixel(cx + 15, cy), {0, 0, 0, 255})) << "2 m wide: 10 pixels each side";
    EXPECT_TRUE(Near(ScreenPixel(cx, cy + 8), {0, 0, 0, 255})) << "1 m high";
}

TEST_F(Sprites, ColourTintsAndFlipMirrors) {
    SpriteRenderer* renderer = MakeSprite({0, 0, 0});
    renderer->SetColor({1, 1, 1, 1});
    renderer->SetFlipX(true);
    RenderFrame();
    // The left half shows what was on the right, green instead of red.
    EXPECT_TRUE(Near(ScreenPixel(Width / 2 - 5, Height / 2), {0, 255, 0, 255}));
    renderer->SetFlipX(false);
    // The tint multiplies channel by channel: red (1, 0, 0) times blue (0, 0, 1) leaves nothing,
    // hence black.
    renderer->SetColor({0, 0, 1, 1});
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2 - 5, Height / 2), {0, 0, 0, 255}));
}

TEST_F(Sprites, SlicedModeStretchesToTheSize) {
    SpriteRenderer* renderer = MakeSprite({0, 0, 0});
    renderer->SetDrawMode(SpriteDrawMode::Sliced);
    // 4 m is 40 pixels, 20 to each side. The sample at +15 lies outside the plain 2 m sprite but
    // inside the green half of the stretched one.
    renderer->SetSize({4, 1});
    RenderFrame();
    EXPECT_EQ(renderer->size(), Vector2(4, 1));
    EXPECT_TRUE(Near(ScreenPixel(Width / 2 + 15, Height / 2), {0, 255, 0, 255}));
}

TEST_F(Sprites, HigherSortingOrderDrawsOnTop) {
    SpriteRenderer* below = MakeSprite({0, 0, 0});
    SpriteRenderer* above = MakeSprite({0, 0, 1}); // farther away, yet on top by order
    // The blue tint turns this sprite's red half black, so the sampled pixel tells which sprite is
    // on top: black for this one, red for the other.
    above->SetColor({0, 0, 1, 1});
    above->SetSortingOrder(5);
    below->SetSortingOrder(0);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2 - 5, Height / 2), {0, 0, 0, 255}));
    // Now below the other's order of 0, so the red sprite wins.
    above->SetSortingOrder(-5);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2 - 5, Height / 2), {255, 0, 0, 255}));
}

TEST_F(Sprites, AlphaBlendsOverWhatIsBehind) {
    MakePrimitive(PrimitiveType::Quad, {0, 0, 1}, Color::white())->transform()->SetLocalScale({10, 10, 1});
    SpriteRenderer* renderer = MakeSprite({0, 0, 0});
    // Half of the sprite's red plus half of the white quad: red stays 255, while green and blue
    // are 0 + 127.5, about 128.
    renderer->SetColor({1, 1, 1, 0.5f});
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2 - 5, Height / 2), {255, 128, 128, 255}, 3));
}

class Text : public RenderTest {
protected:
    // Counts the pixels whose red is above half, so it suits only text with a strong red channel,
    // such as yellow or white, on a dark background.
    int LitPixels() {
        int lit = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                lit += ScreenPixel(x, y).r > 128;
        return lit;
    }
};

TEST_F(Text, DrawsItsCharactersInItsColour) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    GameObject* go = GameObject::Create("Label");
    auto* text = go->AddComponent<TextMesh>();
    text->SetText("88");
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->SetAlignment(TextAlignment::Center);
    text->SetCharacterSize(1.5f);
    text->SetColor(Color::yellow());
    RenderFrame();
    const int lit = LitPixels();
    // The lower bound shows that something was drawn; the upper one rules out solid blocks in
    // place of glyphs.
    EXPECT_GT(lit, 20);
    EXPECT_LT(lit, Width * Height / 3);
    text->SetText("");
    RenderFrame();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Text, AnchorPlacesTheBlockAroundTheObject) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->SetText("1234");
    text->SetAnchor(TextAnchor::LowerLeft);
    Matrix4x4 m;
    // Bounds come straight from the mesh, with no frame rendered. They are kept by value because
    // the one-line height is needed again after the text has changed.
    const Bounds lowerLeft = text->GetRenderMesh(m)->bounds();
    EXPECT_GE(lowerLeft.min().x, -1e-4f);
    EXPECT_GE(lowerLeft.min().y, -0.2f);
    text->SetAnchor(TextAnchor::UpperRight);
    const Bounds upperRight = text->GetRenderMesh(m)->bounds();
    // Mirror of the lower-left case: the block now ends at the object instead of starting there.
    // The sideways tolerance is tight, the vertical one looser.
    EXPECT_LE(upperRight.max().x, 1e-4f);
    EXPECT_LE(upperRight.max().y, 0.2f);
    text->SetText("1234\n1234");
    text->SetAnchor(TextAnchor::MiddleCenter);
    const Bounds twoLines = text->GetRenderMesh(m)->bounds();
    EXPECT_NEAR(twoLines.center.y, 0.0f, 0.25f);
    // A second line has to add real height: more than one and a half times that of the single
    // line.
    EXPECT_GT(twoLines.size().y, lowerLeft.size().y * 1.5f);
}

} // namespace
} // namespace Engine::Testing
