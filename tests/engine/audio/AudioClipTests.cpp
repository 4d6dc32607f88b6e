/*
 * Builds small WAV and Ogg files in memory, writes them below the content folder and loads them
 * back through Resources by a path without ending. A good file must yield a clip whose sample
 * count, channels and rate match what was written, while a damaged or absent one yields null. The
 * decoded samples stay empty, because no sound device is open. The last test builds clips directly
 * to check odd counts and rates.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioTestSupport.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/io/TestFolder.h"

#include <gtest/gtest.h>

using Engine::AudioClip;
using Engine::Files;
using Engine::Resources;

namespace {

class AudioClipFiles : public EngineTests::TestFolder {
protected:
    void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        ASSERT_TRUE(Files::WriteBytes(content / path, bytes));
    }
};

struct ClipCase {
    const char* file;
    int frames;
    int channels;
    int frequency;
    int bits; // 0: Ogg Vorbis
};

class ClipHeaders : public AudioClipFiles, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipHeaders, LengthAndFormatComeFromTheFile) {
    const ClipCase c = GetParam();
    // Zero bits selects the Ogg writer, which takes no bit depth.
    Put(std::string("sounds/") + c.file, c.bits
                                             ? EngineTests::MakeWav(c.frames, c.channels, c.frequency, c.bits)
                                             : EngineTests::MakeOgg(c.frames, c.channels, c.frequency));
    const std::string stem = std::string(c.file).substr(0, std::string(c.file).find('.'));
    const auto clip = Resources::Load<AudioClip>("sounds/" + stem);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), stem);
    EXPECT_EQ(clip->samples(), c.frames);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    // The sample count is per channel: 11025 stereo frames at 44100 Hz last 0.25 s, not 0.5 s.
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / static_cast<float>(c.frequency));
    EXPECT_TRUE(clip->deviceSamples().empty()) << "no sound device is open in tests";
}

INSTANTIATE_TEST_SUITE_P(, ClipHeaders,
                         ::testing::Values(ClipCase{"Tap.wav", 11025, 1, 22050, 16},
                                           ClipCase{"Crash.wav", 11025, 2, 44100, 16},
                                           ClipCase{"Tick.wav", 8000, 1, 8000, 8},
                                           ClipCase{"BoostLoop.ogg", 22050, 2, 44100, 0},
                                           ClipCase{"Intro.ogg", 12000, 1, 24000, 0}));

TEST_F(AudioClipFiles, FilesThatAreNoSoundLoadAsNothing) {
    std::vector<std::uint8_t> truncated = EngineTests::MakeWav(1000, 1, 8000);
    // Thirty bytes end inside the header, which takes 44 bytes in a plain WAV file, so there is no
    // sound data to reach.
    truncated.resize(30);
    Put("sounds/truncated.wav", truncated);
    Put("sounds/text.wav", {'h', 'e', 'l', 'l', 'o'});
    std::vector<std::uint8_t> fakeOgg{'O', 'g', 'g', 'S'};
    // The buffer begins with the real Ogg page mark, but the 196 bytes added here are all 7.
    // Recognising the mark alone is therefore not enough to load it.
    fakeOgg.resize(200, 7);
    Put("sounds/fake.ogg", fakeOgg);
    for (const char* path : {"sounds/truncated", "sounds/text", "sounds/fake", "sounds/missing"})
        EXPECT_EQ(Resources::Load<AudioClip>(path), nullptr) << path;
}

TEST(AudioClip, LengthOfAClipWithNoRateIsZero) {
    // A rate of 0 would mean dividing by zero, so the length is defined as 0. A negative sample
    // count is raised to 0.
    EXPECT_EQ(AudioClip("silence", 100, 1, 0).length(), 0.0f);
    EXPECT_EQ(AudioClip("negative", -5, 1, 100).samples(), 0);
}

} // namespace
