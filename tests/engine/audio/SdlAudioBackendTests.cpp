/*
 * Runs the SDL backend against a dummy driver and against a sound card that cannot be opened. The
 * first test follows one device through its life: opened, used to decode clips, handed to a
 * world's mixer, closed with that world, after which clips load without samples. The second
 * captures the process's stderr to show that a failed opening reports through its error string
 * alone. The driver is picked through environment variables, so they must be set before Open is
 * called.
 */
#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace Engine;

namespace {

// The real backend on SDL's dummy driver: a device that takes samples and plays them nowhere.
class SdlAudioBackendTest : public EngineTests::TestFolder {
protected:
    void SetUp() override {
        // The base class goes first, as the content folder used below comes from it.
        TestFolder::SetUp();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Both sounds last 0.1 seconds, 2205 / 22050 and 4410 / 44100, so they should come to the
        // same size once decoded for the device.
        ASSERT_TRUE(Files::WriteBytes(content / "sounds/Go.wav", EngineTests::MakeWav(2205, 1, 22050)));
        ASSERT_TRUE(Files::WriteBytes(content / "sounds/Win.ogg", EngineTests::MakeOgg(4410, 2, 44100)));
    }
};

TEST_F(SdlAudioBackendTest, ClipsLoadedWhileTheDeviceIsOpenAreDecodedForIt) {
    EXPECT_EQ(AudioClip::DeviceFrequency(), 0) << "no device yet";
    std::string error;
    auto backend = SdlAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;
    EXPECT_EQ(AudioClip::DeviceFrequency(), SdlAudioBackend::kFrequency);
    std::string second;
    // The first backend is still held here, which is what makes the second opening fail.
    EXPECT_EQ(SdlAudioBackend::Open(second), nullptr) << "one device per process";
    EXPECT_FALSE(second.empty());

    auto wav = Resources::Load<AudioClip>("sounds/Go");
    const auto ogg = Resources::Load<AudioClip>("sounds/Win");
    ASSERT_NE(wav, nullptr);
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(wav->deviceFrequency(), SdlAudioBackend::kFrequency);
    // 2205 frames at 22050 Hz become 4410 at 44.1 kHz, and two channels make 8820 samples. The
    // tolerance of 8 leaves room for the resampler's rounding at the ends.
    EXPECT_NEAR(static_cast<double>(wav->deviceSamples().size()), 2.0 * 4410, 8.0)
        << "resampled to 44.1 kHz stereo";
    EXPECT_NEAR(static_cast<double>(ogg->deviceSamples().size()), 2.0 * 4410, 8.0);
    EXPECT_FLOAT_EQ(wav->length(), 0.1f);

    {
        Testing::TestWorld world;
        AudioMixer& mixer = world.Extension<AudioMixer>();
        // The mixer now owns the backend, so the device lives as long as the world in this block.
        mixer.SetBackend(std::move(backend));
        auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(wav);
        source->Play();
        world.Step(3);
        EXPECT_TRUE(source->isPlaying());
    } // the world closes the device with its mixer

    // The source's hold on the clip went with the world, and this drops the test's own. The ogg is
    // still held, so exactly one asset is unloaded and the next Load has to read the file again.
    wav.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    const auto again = Resources::Load<AudioClip>("sounds/Go");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->deviceSamples().empty()) << "with the device closed only the header is read";
    EXPECT_EQ(again->samples(), 2205);
}

// What the process writes to stderr while `run` runs, through a real file.
template <class Run> std::string StderrOf(const std::filesystem::path& file, Run run) {
    // Text buffered earlier goes to the real stderr now, or it would end up in the file. The flush
    // after the call does the reverse, pushing its output into the file before the switch back.
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int target = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(target, 0) << file;
    ::dup2(target, 2);
    ::close(target);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::ostringstream text;
    // An empty file sets the fail bit on the text stream, but str() still returns an empty string,
    // which is the result the test hopes for.
    text << std::ifstream(file).rdbuf();
    return text.str();
}

class NoSoundCard : public EngineTests::TestFolder {};

TEST_F(NoSoundCard, TheOpeningFailsWithAnErrorAndTheSoundLibraryPrintsNothing) {
    // ALSA asked for a card that no machine has: its device search fails on every machine.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("AUDIODEV", "hw:97", 1);
    std::string error;
    std::unique_ptr<SdlAudioBackend> backend;
    const std::string printed = StderrOf(root / "stderr.txt", [&] { backend = SdlAudioBackend::Open(error); });
    ::unsetenv("AUDIODEV");
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver is already back on dummy at this point, so tests later in the same process do not
    // inherit the ALSA settings.
    EXPECT_EQ(backend, nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printed, "") << "the error is the caller's to report, once";
}

} // namespace
