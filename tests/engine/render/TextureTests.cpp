// Textures: pixels, PNG and JPEG files from the content folder, and refusal of bad images.
#include "engine/render/Texture2D.h"

#include "engine/io/Files.h"
#include "engine/io/TestFolder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

namespace Engine {
namespace {

TEST(Texture2D, PixelsRoundTripAndRowZeroIsTheBottom) {
    Texture2D texture(2, 2, TextureFormat::RGBA32, false);
    texture.SetPixel(0, 0, Color::red());
    texture.SetPixel(1, 1, Color::blue());
    EXPECT_EQ(texture.GetPixel(0, 0), Color::red());
    // Pixels are stored row by row from the bottom, so (1, 1) in a texture 2 wide is at 1 * 2 + 1
    // = 3.
    EXPECT_EQ(texture.GetPixels32()[3], (Color32{0, 0, 255, 255}));
    // Both coordinates are past the edge and clamp to 1, the blue corner.
    EXPECT_EQ(texture.GetPixel(5, 5), Color::blue()) << "reads clamp to the edge";
}

TEST(Texture2D, FormatsWithoutAlphaAreOpaque) {
    Texture2D texture(1, 1, TextureFormat::RGB24, false);
    // The alpha of 0 is given on purpose: RGB24 has nowhere to keep it, so it must read back as 1.
    texture.SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_FLOAT_EQ(texture.GetPixel(0, 0).a, 1.0f);
}

TEST(Texture2D, SetPixelsNeedsEveryPixel) {
    Texture2D texture(2, 2);
    std::vector<Color> three(3, Color::white());
    // A 2×2 texture takes exactly four colours here; three are refused through the return value.
    EXPECT_FALSE(texture.SetPixels(three));
    std::vector<Color> four(4, Color::white());
    EXPECT_TRUE(texture.SetPixels(four));
}

TEST(Texture2D, PngEncodesAndDecodesTheSamePixels) {
    Texture2D source(3, 2, TextureFormat::RGBA32, false);
    source.SetPixel(0, 0, Color::red());
    source.SetPixel(2, 1, Color(0, 1, 0, 0.5f));
    const std::vector<std::uint8_t> png = source.EncodeToPNG();
    // A PNG's signature alone takes 8 bytes.
    ASSERT_GT(png.size(), 8u);
    // Starts at another size to show that loading takes width, height and format from the image.
    Texture2D decoded(1, 1);
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_EQ(decoded.width(), 3);
    EXPECT_EQ(decoded.height(), 2);
    EXPECT_EQ(decoded.format(), TextureFormat::RGBA32);
    EXPECT_EQ(decoded.GetPixels32()[0], (Color32{255, 0, 0, 255}));
    // Pixel (2, 1) is at 1 * 3 + 2 = 5, and its alpha of 0.5 becomes 127.5, rounded to 128.
    // Finding it there also shows that the rows kept their order, although PNG stores the top one
    // first.
    EXPECT_EQ(decoded.GetPixels32()[5], (Color32{0, 255, 0, 128}));
}

TEST(Texture2D, UnreadableBytesLeaveTheTextureAsItWas) {
    Texture2D texture(2, 2);
    const std::vector<std::uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(texture.LoadImage(garbage));
    // Empty input is refused like garbage, and the size checked below is still the original one.
    EXPECT_FALSE(texture.LoadImage({}));
    EXPECT_EQ(texture.width(), 2);
}

TEST(Texture2D, ImagesTooLargeToDecodeAreRefused) {
    Texture2D small(1, 1);
    // Starts from a real PNG. Its width is at bytes 16 to 19, after the 8-byte signature and the
    // header chunk's length and type, high byte first: 0x000186A0 is 65536 + 34464 = 100000.
    std::vector<std::uint8_t> png = small.EncodeToPNG();
    // The width in the header becomes 100000 pixels.
    png[16] = 0;
    png[17] = 1;
    png[18] = 0x86;
    png[19] = 0xA0;
    Texture2D texture(2, 2);
    EXPECT_FALSE(texture.LoadImage(png));
}

class TextureFiles : public EngineTests::TestFolder {};

// Write callback for stb, which may hand over the file in several pieces, so each is appended. The
// context is the vector given to stbi_write_jpg_to_func.
void AppendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<char>*>(context);
    out->insert(out->end(), static_cast<char*>(data), static_cast<char*>(data) + size);
}

TEST_F(TextureFiles, PngAndJpegLoadFromTheContentFolderByPath) {
    Texture2D source(4, 4, TextureFormat::RGBA32, false);
    // Rows 0 and 1, the lower half, are red and the upper half white, so a picture loaded upside
    // down would be noticed.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            source.SetPixel(x, y, y < 2 ? Color::red() : Color::white());
    const std::vector<std::uint8_t> png = source.EncodeToPNG();
    // An ofstream creates files but not folders.
    std::filesystem::create_directories(content / "textures");
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(content / "textures/flag.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    // The same picture as a JPEG, top rows first as files store them.
    std::vector<std::uint8_t> rgb;
    for (int row = 3; row >= 0; --row)
        for (int x = 0; x < 4; ++x) {
            const Color32 c = source.GetPixels32()[row * 4 + x];
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    std::vector<char> jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(&AppendTo, &jpeg, 4, 4, 3, rgb.data(), 95));
    std::ofstream(content / "textures/photo.jpg", std::ios::binary)
        .write(jpeg.data(), static_cast<std::streamsize>(jpeg.size()));

    // Paths carry no extension; the PNG and the JPEG are both found by name alone.
    auto flag = Resources::Load<Texture2D>("textures/flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->width(), 4);
    EXPECT_EQ(flag->GetPixels32()[0], (Color32{255, 0, 0, 255})) << "bottom rows are red";
    EXPECT_EQ(flag->GetPixels32()[15], (Color32{255, 255, 255, 255}));

    auto photo = Resources::Load<Texture2D>("textures/photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->format(), TextureFormat::RGB24);
    // JPEG is lossy, so colours are compared by threshold. Green tells the halves apart: near 0 in
    // red, near 1 in white.
    const Color bottom = photo->GetPixel(1, 0), top = photo->GetPixel(1, 3);
    EXPECT_GT(bottom.r, 0.8f);
    EXPECT_LT(bottom.g, 0.25f);
    EXPECT_GT(top.g, 0.8f);

    EXPECT_NE(Resources::Load<Texture>("textures/flag"), nullptr) << "also loads as the base type";
}

TEST_F(TextureFiles, ABrokenImageFileLoadsNothing) {
    std::filesystem::create_directories(content / "textures");
    std::ofstream(content / "textures/broken.png", std::ios::binary) << "not an image";
    EXPECT_EQ(Resources::Load<Texture2D>("textures/broken"), nullptr);
}

} // namespace
} // namespace Engine
