/*
 * Checks the GIF decoder against frames that ImageMagick coalesced, against small files written
 * byte by byte, and against damaged copies. Most tests run DecodeAll over a file and look at the
 * frames it gave and the error text it stopped with, which is empty after a clean end. Canvases
 * are full-screen and stored bottom row first, so the reference frames are flipped on loading
 * before SameCanvas compares them. The damage tests walk the blocks with FrameEnds to learn which
 * frames must survive. The last test takes a frame through a texture and reads it back from a
 * render target.
 */
#include "GifTestFiles.h"

#include "engine/core/AllocationCounter.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTestSupport.h"
#include "framework/crosspromo/codecs/GifDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace Vantrel::CrossPromo::Codecs::Testing {
namespace {

using Engine::Color32;

// ImageMagick's frames of a fixture, each turned bottom row first as the decoder keeps them.
std::vector<GifCanvas> ExpectedFrames(const std::string& name, int width, int height) {
    const std::vector<std::uint8_t> raw = ReadBytes(GifFixturePath(name + ".rgba"));
    const std::size_t frameBytes = static_cast<std::size_t>(width) * height * 4;
    std::vector<GifCanvas> frames;
    // A frame size of zero would never move start on, so it is ruled out first. Bytes at the end
    // that do not fill a frame are left out. An 8 x 8 frame takes 256 bytes.
    for (std::size_t start = 0; frameBytes > 0 && start + frameBytes <= raw.size(); start += frameBytes) {
        GifCanvas frame(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = raw.data() + start + (static_cast<std::size_t>(y) * width + x) * 4;
                // Row y from the top goes to row height - 1 - y, so in an 8 x 8 frame the first
                // pixel of the file lands at index 56.
                frame[static_cast<std::size_t>(height - 1 - y) * width + x] = Color32{p[0], p[1], p[2], p[3]};
            }
        frames.push_back(std::move(frame));
    }
    return frames;
}

// A missing file gives an empty list, which the caller's comparison of sizes then reports.
std::vector<int> ExpectedDelays(const std::string& name) {
    std::ifstream in(GifFixturePath(name + ".delays"));
    std::vector<int> delays;
    for (int delay = 0; in >> delay;)
        delays.push_back(delay);
    return delays;
}

// Equal pixels; two fully transparent pixels are equal whatever colour they carry.
::testing::AssertionResult SameCanvas(const GifCanvas& actual, const GifCanvas& expected, int width) {
    // Both lists are indexed together below, so unequal sizes end the comparison here.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "size " << actual.size() << " vs " << expected.size();
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Color32 a = actual[i], e = expected[i];
        if (a.a == 0 && e.a == 0) continue;
        if (a.r != e.r || a.g != e.g || a.b != e.b || a.a != e.a)
            return ::testing::AssertionFailure()
                   << "pixel (" << i % width << ", " << i / width << " from the bottom) is " << int(a.r) << ","
                   << int(a.g) << "," << int(a.b) << "," << int(a.a) << " instead of " << int(e.r) << "," << int(e.g)
                   << "," << int(e.b) << "," << int(e.a);
    }
    return ::testing::AssertionSuccess();
}

// Each name stands for three files: the .gif, the .rgba with its raw frames and the .delays with
// one number per frame.
const char* const Fixtures[] = {"two-frames",          "local-table",        "transparent",
                                "interlaced",          "interlaced-twin",    "disposal-none",
                                "disposal-asis",       "disposal-background", "disposal-previous",
                                "twelve-bit"};

class GifFixture : public ::testing::TestWithParam<const char*> {};

// The reference files have no header of their own, so the frame size used to split them comes from
// the first decoded frame.
TEST_P(GifFixture, FramesEqualImageMagicksCoalescedFrames) {
    const std::string name = GetParam();
    const Decoded decoded = DecodeAll(ReadBytes(GifFixturePath(name + ".gif")));
    ASSERT_EQ(decoded.error, "");
    ASSERT_FALSE(decoded.frames.empty());
    const int width = decoded.frames[0].width, height = decoded.frames[0].height;
    const std::vector<GifCanvas> expected = ExpectedFrames(name, width, height);
    const std::vector<int> delays = ExpectedDelays(name);
    // Both counts must match before the loop, which uses one index for the decoded frames, the
    // expected ones and the delays.
    ASSERT_EQ(decoded.frames.size(), expected.size());
    ASSERT_EQ(delays.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_TRUE(decoded.frames[i].rawImage);
        EXPECT_TRUE(SameCanvas(*decoded.frames[i].rawImage, expected[i], width));
        EXPECT_EQ(decoded.frames[i].delayInMilliseconds, delays[i]);
    }
}

// Test names may not contain dashes, so "two-frames" becomes "two_frames".
INSTANTIATE_TEST_SUITE_P(, GifFixture, ::testing::ValuesIn(Fixtures), [](const auto& fixture) {
    std::string name = fixture.param;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
});

TEST(GifDecoder, TwoFramesKeepTheirDelaysAndTheInterlacedImageEqualsItsTwin) {
    const Decoded two = DecodeAll(ReadBytes(GifFixturePath("two-frames.gif")));
    ASSERT_EQ(two.frames.size(), 2u);
    EXPECT_EQ(two.frames[0].delayInMilliseconds, 100);
    EXPECT_EQ(two.frames[1].delayInMilliseconds, 500);

    const Decoded interlaced = DecodeAll(ReadBytes(GifFixturePath("interlaced.gif")));
    const Decoded twin = DecodeAll(ReadBytes(GifFixturePath("interlaced-twin.gif")));
    ASSERT_EQ(interlaced.frames.size(), 1u);
    ASSERT_EQ(twin.frames.size(), 1u);
    // Ten rows give every interlace pass something to draw: rows 0 and 8, then 4, then 2 and 6,
    // then the odd ones. A pass with a wrong start or step would differ from the twin.
    EXPECT_EQ(interlaced.frames[0].height, 10);
    EXPECT_TRUE(SameCanvas(*interlaced.frames[0].rawImage, *twin.frames[0].rawImage, 5));
}

struct ErrorCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
};

// The bytes are taken by value, so the caller's intact copy can be used for the next case. An
// offset past the end throws instead of writing there.
std::vector<std::uint8_t> WithByte(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

TEST(GifDecoder, DamagedHeadersAndBlocksGiveTheirErrors) {
    const std::vector<std::uint8_t> two = ReadBytes(GifFixturePath("two-frames.gif"));
    // The first block follows the header (13 bytes) and the global table.
    ASSERT_TRUE(two[10] & 0x80);
    // The low three bits n of the flags mean 2 << n table entries of 3 bytes. With n = 1 that is 4
    // entries or 12 bytes, and the first block would start at 25.
    const std::size_t firstBlock = 13 + 3 * (2u << (two[10] & 7));
    // The first case is one byte short of the header. Offset 4 is the second digit of the version,
    // offset 0 the first letter of the signature, and 0x00 begins neither an extension, an image
    // nor the end of the file.
    const ErrorCase cases[] = {
        {"12 bytes", std::vector<std::uint8_t>(two.begin(), two.begin() + 12), "Invalid data"},
        {"GIF88a", WithByte(two, 4, '8'), "Unsupported GIF version"},
        {"not a GIF", WithByte(two, 0, 'P'), "Unsupported GIF version"},
        {"stray block byte", WithByte(two, firstBlock, 0x00), "Unexpected block type"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded decoded = DecodeAll(c.bytes);
        EXPECT_TRUE(decoded.frames.empty());
        EXPECT_EQ(decoded.error, c.error);
    }
}

// A frame that was finished before the data ran out is still handed over, with its delay. The
// error follows at the next call.
TEST(GifDecoder, ACopyCutAfterTheFirstFrameGivesThatFrameThenTheReadPastTheEnd) {
    const Decoded cut = DecodeAll(ReadBytes(GifFixturePath("cut-after-frame1.gif")));
    ASSERT_EQ(cut.frames.size(), 1u);
    EXPECT_EQ(cut.error, "Read past the end of the data");
    const std::vector<GifCanvas> expected = ExpectedFrames("two-frames", 8, 8);
    EXPECT_TRUE(SameCanvas(*cut.frames[0].rawImage, expected[0], 8));
    EXPECT_EQ(cut.frames[0].delayInMilliseconds, 100);
}

TEST(GifDecoder, AHugeLogicalScreenIsRefusedBeforeAnyCanvasIsMade) {
    // One side of 4097 is enough to be refused, however small the other is, so each side is
    // checked by itself and not just the area.
    for (const auto& [w, h] : {std::pair{65535, 65535}, std::pair{4097, 1}, std::pair{1, 4097}, std::pair{4096, 4097}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        std::vector<std::uint8_t> bytes =
            GifWriter(w, h).Image(0, 0, 2, 1, {1, 2}).End();
        GifDecoder decoder(std::move(bytes));
        // Counting starts after the decoder has taken over the bytes, so only NextImage is
        // measured. Even the 4097 x 1 canvas would need 16388 bytes and break the limit below.
        Engine::Testing::AllocationCounter counter;
        try {
            decoder.NextImage();
            ADD_FAILURE() << "no error";
        } catch (const GifDecodingException& e) {
            EXPECT_STREQ(e.what(), "Unsupported GIF size");
        }
        EXPECT_LT(counter.Bytes(), 4096u);
    }
    // The largest side that is allowed still decodes.
    const Decoded wide = DecodeAll(GifWriter(4096, 2).Image(0, 0, 2, 1, {1, 2}).End());
    EXPECT_EQ(wide.error, "");
    ASSERT_EQ(wide.frames.size(), 1u);
}

TEST(GifDecoder, AHeaderFollowedByTheEndGivesNoFrame) {
    const Decoded decoded = DecodeAll(GifWriter(4, 4).End());
    EXPECT_EQ(decoded.error, "");
    EXPECT_TRUE(decoded.frames.empty());
}

// A control block stays in force until another replaces it. Its delay of 7 hundredths gives 70
// milliseconds for both images, and its transparent index 0 matters only in the second, as the
// first uses index 1 alone.
TEST(GifDecoder, OneControlBlockServesEveryImageAfterIt) {
    // Red over the whole 2 x 1 screen, then a second image whose index 0 is transparent.
    const Decoded decoded =
        DecodeAll(GifWriter(2, 1).Control(7, 0).Image(0, 0, 2, 1, {1, 1}).Image(0, 0, 2, 1, {0, 3}).End());
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.frames.size(), 2u);
    for (const GifImage& frame : decoded.frames)
        EXPECT_EQ(frame.delayInMilliseconds, 70);
    const GifCanvas& second = *decoded.frames[1].rawImage;
    EXPECT_EQ(second[0].r, 255); // the transparent pixel lets the red show
    EXPECT_EQ(second[1].b, 255);
}

// Disposal is put off until the next frame is drawn, and it clears to transparent, not to a
// background colour. The 8 passed to Control is method 2, restore to background, in its place in
// the flags (2 << 2).
TEST(GifDecoder, RestoreBackgroundClearsOnlyThatFramesRectangleBeforeTheNextFrame) {
    // Screen 3 x 1: red everywhere, then green on pixel 1 disposed to background, then blue on pixel 2.
    const Decoded decoded = DecodeAll(GifWriter(3, 1)
                                          .Control(1)
                                          .Image(0, 0, 3, 1, {1, 1, 1})
                                          .Control(1, -1, 8)
                                          .Image(1, 0, 1, 1, {2})
                                          .Control(1)
                                          .Image(2, 0, 1, 1, {3})
                                          .End());
    ASSERT_EQ(decoded.frames.size(), 3u);
    const GifCanvas& second = *decoded.frames[1].rawImage;
    EXPECT_EQ(second[1].g, 255); // the frame itself shows before its disposal
    const GifCanvas& third = *decoded.frames[2].rawImage;
    EXPECT_EQ(third[0].r, 255);
    EXPECT_EQ(third[1].a, 0);
    EXPECT_EQ(third[2].b, 255);
}

// The first image covers columns and rows 1 to 4, of which only (1, 1) is on the screen. The
// second writes nothing at all but still counts as a frame, so its canvas equals the first.
TEST(GifDecoder, ImagesReachingPastTheScreenWriteOnlyInsideIt) {
    // A 4 x 4 image at (1, 1) on a 2 x 2 screen, and one placed wholly outside.
    std::vector<std::uint8_t> pixels(16, 2);
    const Decoded decoded =
        DecodeAll(GifWriter(2, 2).Image(1, 1, 4, 4, pixels).Image(5, 5, 2, 2, {3, 3, 3, 3}).End());
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.frames.size(), 2u);
    const GifCanvas& canvas = *decoded.frames[1].rawImage;
    ASSERT_EQ(canvas.size(), 4u);
    // Bottom row first: (1, 1) from the top is index 1.
    EXPECT_EQ(canvas[1].g, 255);
    EXPECT_EQ(canvas[0].a, 0);
    EXPECT_EQ(canvas[2].a, 0);
    EXPECT_EQ(canvas[3].a, 0);
}

TEST(GifDecoder, AnUndefinedCodeRightAfterAClearIsIgnored) {
    // Codes (3 bits): clear, 7 (not defined yet), 1, end.
    GifWriter writer(1, 1);
    // An image descriptor for one pixel at the origin, with no local table.
    writer.Raw({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0});
    // With a minimum code size of 2, clear is 4 and end is 5. Codes are packed from the lowest
    // bit: 4 + 56 + 64 + 2560 = 0x0A7C, so the bytes are 0x7C and 0x0A.
    const std::uint32_t bits = 4u | (7u << 3) | (1u << 6) | (5u << 9);
    // The minimum code size, a sub-block length of 2, the two bytes of codes and the empty
    // sub-block that ends the data.
    writer.Raw({2, 2, static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8), 0});
    const Decoded decoded = DecodeAll(writer.End());
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.frames.size(), 1u);
    EXPECT_EQ((*decoded.frames[0].rawImage)[0].r, 255);
}

// The first file is left half-way on purpose: Load has to drop its canvas, tables and position, or
// the second file would show the wrong size or number of frames.
TEST(GifDecoder, ADecoderReusedForAnotherFileStartsOver) {
    GifDecoder decoder(ReadBytes(GifFixturePath("twelve-bit.gif")));
    ASSERT_TRUE(decoder.NextImage());
    decoder.Load(ReadBytes(GifFixturePath("two-frames.gif")));
    int frames = 0;
    while (const GifImage* image = decoder.NextImage()) {
        EXPECT_EQ(image->width, 8);
        ++frames;
    }
    EXPECT_EQ(frames, 2);
}

// The offsets just past each image's data in an intact file.
std::vector<std::size_t> FrameEnds(const std::vector<std::uint8_t>& data) {
    std::vector<std::size_t> ends;
    std::size_t p = 13;
    if (data[10] & 0x80) p += 3u * (2u << (data[10] & 7));
    // Each sub-block is a length byte and that many bytes. A length of 0 ends the chain, and the
    // last step moves past that byte.
    auto skipSubBlocks = [&] {
        while (data[p]) p += data[p] + 1u;
        ++p;
    };
    while (data[p] != 0x3B) {
        if (data[p] == 0x21) {
            // The marker and the label are passed over, and what remains of any extension is a
            // chain of sub-blocks, so the kinds need not be told apart.
            p += 2;
            skipSubBlocks();
        } else {
            // The flags follow the marker and four fields of two bytes each, 1 + 8 = 9. A local
            // table, when there is one, comes after the descriptor.
            const std::uint8_t flags = data[p + 9];
            p += 10;
            if (flags & 0x80) p += 3u * (2u << (flags & 7));
            // One byte for the minimum code size stands before the image data.
            ++p;
            skipSubBlocks();
            ends.push_back(p);
        }
    }
    return ends;
}

TEST_P(GifFixture, DamagedCopiesDecodeSafelyAndKeepTheFramesBeforeTheDamage) {
    const std::string name = GetParam();
    const std::vector<std::uint8_t> intact = ReadBytes(GifFixturePath(name + ".gif"));
    const Decoded whole = DecodeAll(intact);
    const std::vector<std::size_t> ends = FrameEnds(intact);
    // The walk and the decoder must agree on the number of frames, or the offsets could not be
    // matched to frames below.
    ASSERT_EQ(ends.size(), whole.frames.size());
    const int width = whole.frames[0].width;

    // A frame must survive if its data ended at or before the first damaged byte. With ends at 40
    // and 90, damage at 60 or at 40 leaves one frame that has to be unchanged. Later frames may be
    // missing or differ.
    auto checkPrefix = [&](const Decoded& damaged, std::size_t damageAt, const std::string& what) {
        std::size_t intactFrames = 0;
        while (intactFrames < ends.size() && ends[intactFrames] <= damageAt) ++intactFrames;
        ASSERT_GE(damaged.frames.size(), intactFrames) << what;
        for (std::size_t i = 0; i < intactFrames; ++i)
            ASSERT_TRUE(SameCanvas(*damaged.frames[i].rawImage, *whole.frames[i].rawImage, width))
                << what << ", frame " << i;
    };

    // Large fixtures are cut at every 7th byte, small ones everywhere.
    const std::size_t step = intact.size() > 2000 ? 7 : 1;
    // Each cut removes at least the end marker, so an error is expected every time, even when all
    // the images are still whole.
    for (std::size_t length = 0; length < intact.size(); length += step) {
        const Decoded damaged = DecodeAll(std::vector<std::uint8_t>(intact.begin(), intact.begin() + length));
        EXPECT_NE(damaged.error, "") << "cut at " << length;
        checkPrefix(damaged, length, "cut at " + std::to_string(length));
    }
    // The fixed seed repeats the same sequence of damage on each run, so a failure can be
    // reproduced.
    std::mt19937 random(66);
    std::uniform_int_distribution<std::size_t> position(0, intact.size() - 1);
    std::uniform_int_distribution<int> value(0, 255);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::uint8_t> bytes = intact;
        const std::size_t at = position(random);
        // The rounds take turns at changing 1, 2, 3 and 4 bytes.
        const int changes = 1 + round % 4;
        std::size_t first = at;
        for (int c = 0; c < changes; ++c) {
            const std::size_t where = c == 0 ? at : position(random);
            // The lowest changed offset decides which frames are untouched, whatever the order in
            // which the bytes were picked.
            first = std::min(first, where);
            // The new value may equal the old one or leave the file readable, so unlike the cuts
            // these copies are not required to give an error.
            bytes[where] = static_cast<std::uint8_t>(value(random));
        }
        checkPrefix(DecodeAll(std::move(bytes)), first, "changed from " + std::to_string(first));
    }
}

class GifTexture : public Engine::Testing::RenderTest {};

// Point filtering, no further mipmaps and a target of the same 8 x 8 size map each texel to one
// pixel, so the read-back can be compared without blending.
TEST_F(GifTexture, CreateTextureReadBackGivesTheFramesPixels) {
    if (!surface) GTEST_SKIP() << "no headless surface";
    const Decoded decoded = DecodeAll(ReadBytes(GifFixturePath("two-frames.gif")));
    ASSERT_EQ(decoded.frames.size(), 2u);
    const GifImage& frame = decoded.frames[1];
    std::shared_ptr<Engine::Texture2D> texture = frame.CreateTexture();
    EXPECT_EQ(texture->format(), Engine::TextureFormat::RGBA32);
    EXPECT_EQ(texture->mipmapCount(), 1);
    EXPECT_EQ(texture->filterMode(), Engine::FilterMode::Point);
    EXPECT_EQ(texture->wrapMode(), Engine::TextureWrapMode::Clamp);

    auto target = std::make_shared<Engine::RenderTexture>(8, 8, 0);
    Engine::Graphics::Blit(texture.get(), target.get());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Canvas and read-back are both indexed from the bottom row, so no flip is needed
            // here. The tolerance of 1 allows for rounding on the way through the render target.
            const Color32 expected = (*frame.rawImage)[static_cast<std::size_t>(y) * 8 + x];
            EXPECT_TRUE(Engine::Testing::Near(TexturePixel(*target, x, y), expected, 1)) << x << ", " << y;
        }
}

} // namespace
} // namespace Vantrel::CrossPromo::Codecs::Testing
