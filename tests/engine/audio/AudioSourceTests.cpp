/*
 * Steps a test world frame by frame and checks what an audio source reports about itself against
 * the list of voices the mixer gathers for the frame. A test builds a source through the fixture,
 * calls it, lets real time pass, then reads position, gain or pan. Playing a source and hearing it
 * are separate things here: a delayed source, or one held by the listener's pause, counts as
 * playing without having a voice. Time scale, listener volume and listener pause are set through
 * static calls, so they act on the whole world rather than on one source. The last fixture loads a
 * source from JSON and a sound file instead.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/io/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float kTolerance = 1e-4f;

// The clip has one channel at 1000 samples per second, so a sample count reads as milliseconds:
// 0.5 seconds gives 500 samples.
std::shared_ptr<AudioClip> Clip(float seconds, const char* name = "beep") {
    return std::make_shared<AudioClip>(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
}

class AudioSources : public ::testing::Test {
protected:
    // One second steps keep the arithmetic readable: ten frames of 0.1 s of real time.
    void Seconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just
        // under a whole number does not lose one. 0.25 seconds would become 3 frames.
        const int frames = static_cast<int>(seconds * 10.0 + 0.5);
        world.Step(frames, 0.1);
    }

    // The object is inactive while it is set up and is activated last. Otherwise the source could
    // wake before its clip and its play-on-awake flag are in place, and the tests of playing on
    // awake depend on both.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false,
                            const Vector3& position = Vector3::zero()) {
        GameObject* go = GameObject::Create("Speaker");
        go->SetActive(false);
        go->transform()->SetPosition(position);
        auto* source = go->AddComponent<AudioSource>();
        source->SetPlayOnAwake(playOnAwake);
        source->SetClip(std::move(clip));
        go->SetActive(true);
        return source;
    }

    AudioMixer& mixer() { return world.Extension<AudioMixer>(); }

    // Finds the source's clip voice, or its first one-shot voice when oneShot is true. Null means
    // that nothing of that kind is heard, which several tests expect. The tests look the voice up
    // again after stepping rather than keep the pointer, because it points into the mixer's own
    // list.
    const AudioVoice* VoiceOf(const AudioSource* source, bool oneShot = false) {
        for (const AudioVoice& v : mixer().voices())
            if (v.source == source && v.oneShot == oneShot) return &v;
        return nullptr;
    }

    Testing::TestWorld world;
};

TEST_F(AudioSources, PlaysInRealTimeWhateverTheTimeScale) {
    AudioSource* source = MakeSource(Clip(2.0f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // At scale 0 scaled time stands still, and at scale 3 half a second would count as 1.5. The
    // expected positions of 0.5 and then 1.0 fit only unscaled time.
    Time::SetTimeScale(0.0f);
    Seconds(0.5);
    EXPECT_NEAR(source->time(), 0.5f, kTolerance);
    Time::SetTimeScale(3.0f);
    Seconds(0.5);
    EXPECT_NEAR(source->time(), 1.0f, kTolerance);
    ASSERT_NE(VoiceOf(source), nullptr);
    EXPECT_NEAR(VoiceOf(source)->time, 1.0, kTolerance);
}

TEST_F(AudioSources, AClipThatDoesNotLoopStopsAtItsEndAndRewinds) {
    AudioSource* source = MakeSource(Clip(1.0f));
    source->Play();
    Seconds(0.9);
    EXPECT_TRUE(source->isPlaying());
    // Eleven frames have now run, 1.1 seconds against a clip of 1.0, so the end falls inside this
    // step. The position goes back to 0 instead of staying at the clip's length.
    Seconds(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(VoiceOf(source), nullptr);
}

TEST_F(AudioSources, ALoopingClipWrapsAround) {
    AudioSource* source = MakeSource(Clip(1.0f));
    source->SetLoop(true);
    source->Play();
    // 2.3 seconds is two full passes of the one-second clip plus 0.3, and the remainder is the
    // position expected.
    Seconds(2.3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, kTolerance);
    ASSERT_NE(VoiceOf(source), nullptr);
    EXPECT_TRUE(VoiceOf(source)->loop);
}

// One playback of a one-second clip: the pitch to set, the real seconds to run, and the state and
// position expected afterwards. A finished clip is expected at time 0.
struct PitchCase {
    float pitch;
    double seconds;
    bool playing;
    float time;
};

class PitchedPlayback : public AudioSources, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchedPlayback, PitchChangesTheRateAndSoTheLength) {
    const PitchCase c = GetParam();
    AudioSource* source = MakeSource(Clip(1.0f));
    source->SetPitch(c.pitch);
    source->Play();
    Seconds(c.seconds);
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_NEAR(source->time(), c.time, kTolerance);
}

// While the clip plays, the position is pitch times seconds: 2 x 0.3 = 0.6. At 0.6 seconds the
// same pitch would reach 1.2, past the end, so the source has stopped at 0. A negative pitch
// counts down from the length, 1.0 - 0.3 = 0.7, and ends on reaching the start. Pitch 9 is limited
// to 3, and 3 x 0.2 = 0.6.
INSTANTIATE_TEST_SUITE_P(, PitchedPlayback,
                         ::testing::Values(PitchCase{2.0f, 0.3, true, 0.6f},  // twice as fast
                                           PitchCase{2.0f, 0.6, false, 0.0f}, // so over in half a second
                                           PitchCase{0.5f, 1.5, true, 0.75f}, // half speed lasts two seconds
                                           PitchCase{-1.0f, 0.3, true, 0.7f}, // backwards from the end
                                           PitchCase{-1.0f, 1.1, false, 0.0f},
                                           PitchCase{9.0f, 0.2, true, 0.6f})); // held at the fastest rate, 3

TEST_F(AudioSources, PauseHoldsThePositionAndPlayOrUnPauseResume) {
    AudioSource* source = MakeSource(Clip(2.0f));
    source->Play();
    Seconds(0.4);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // This second must add nothing: the position stays at 0.4, and the 0.2 seconds after UnPause
    // bring it to 0.6.
    Seconds(1.0);
    EXPECT_NEAR(source->time(), 0.4f, kTolerance);
    EXPECT_EQ(VoiceOf(source), nullptr) << "a paused source is not heard";
    source->UnPause();
    Seconds(0.2);
    EXPECT_NEAR(source->time(), 0.6f, kTolerance);
    source->Pause();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.6f, kTolerance) << "Play on a paused source resumes it";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // The same call resumed from 0.6 above because the source was paused. Stop discards the
    // position, so here it begins at 0 and one frame gives 0.1.
    source->Play();
    Seconds(0.1);
    EXPECT_NEAR(source->time(), 0.1f, kTolerance) << "after Stop, Play starts over";
}

TEST_F(AudioSources, PlayDelayedWaitsInRealTimeThenPlays) {
    AudioSource* source = MakeSource(Clip(1.0f));
    Time::SetTimeScale(0.25f);
    source->PlayDelayed(0.5f);
    Seconds(0.3);
    EXPECT_TRUE(source->isPlaying()) << "a scheduled source counts as playing";
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(VoiceOf(source), nullptr) << "but is not heard yet";
    // 0.8 real seconds have passed since the call; less the delay of 0.5, the clip has played 0.3.
    // Counted in time scaled by 0.25, only 0.2 seconds would have passed and the source would
    // still be waiting.
    Seconds(0.5);
    EXPECT_NEAR(source->time(), 0.3f, kTolerance);
    EXPECT_NE(VoiceOf(source), nullptr);
}

TEST_F(AudioSources, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    AudioSource* source = MakeSource(Clip(2.0f, "music"));
    source->SetVolume(0.8f);
    source->PlayOneShot(Clip(0.5f, "coin"), 0.5f);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone makes the source play";
    EXPECT_EQ(source->clip()->name(), "music");
    // The coin was started before the clip, yet the list below has the clip's voice first and the
    // one-shots after it in the order they were started. The indexes 1 and 2 used for the gains
    // rely on that order.
    source->Play();
    source->PlayOneShot(Clip(1.0f, "crash"));
    Seconds(0.3);
    std::vector<std::string> heard;
    for (const AudioVoice& v : mixer().voices())
        heard.push_back(v.clip->name() + (v.oneShot ? "*" : ""));
    EXPECT_EQ(heard, (std::vector<std::string>{"music", "coin*", "crash*"}));
    // A one-shot's gain is the source's volume times its own scale: 0.8 x 0.5 = 0.4 for the coin.
    // The crash was given no scale and gets the full 0.8.
    EXPECT_NEAR(mixer().voices()[1].gain, 0.4f, kTolerance);
    EXPECT_NEAR(mixer().voices()[2].gain, 0.8f, kTolerance);
    EXPECT_NEAR(source->time(), 0.3f, kTolerance) << "one-shots leave the clip's position alone";
    Seconds(0.3);
    EXPECT_EQ(mixer().voices().size(), 2u) << "the half-second coin is over";
    source->Stop();
    // A frame runs after Stop so that the mixer's voice list is brought up to date before it is
    // checked.
    Seconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(mixer().voices().empty()) << "Stop ends the one-shots too";
}

TEST_F(AudioSources, MuteSilencesWithoutStopping) {
    AudioSource* source = MakeSource(Clip(1.0f));
    source->SetMute(true);
    source->Play();
    Seconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    // A muted source keeps its voice at gain 0 rather than losing it, unlike a paused one, so its
    // position goes on advancing and unmuting picks up in place.
    ASSERT_NE(VoiceOf(source), nullptr);
    EXPECT_EQ(VoiceOf(source)->gain, 0.0f);
    source->SetMute(false);
    // The volume belongs to the listener class and applies even though no listener component was
    // created in this test. The source's volume was left alone, so the gain expected is 1 x 0.5.
    AudioListener::SetVolume(0.5f);
    Seconds(0.1);
    EXPECT_NEAR(VoiceOf(source)->gain, 0.5f, kTolerance) << "the listener volume scales everything";
}

// One placement of a source relative to the listener, with the gain expected from it. The distance
// is in the same units as the minimum and maximum distance.
struct RolloffCase {
    AudioRolloffMode mode;
    float spatialBlend;
    float minDistance;
    float maxDistance;
    float distance;
    float gain;
};

class DistanceAttenuation : public AudioSources, public ::testing::WithParamInterface<RolloffCase> {};

TEST_P(DistanceAttenuation, FollowsTheRolloffBlendedBySpatialBlend) {
    const RolloffCase c = GetParam();
    GameObject* ears = GameObject::Create("Camera");
    // The listener stands away from the origin, and the source shares its x and y, so the two are
    // exactly c.distance apart along z. A gain worked out from the distance to the origin would
    // fail.
    ears->transform()->SetPosition({10.0f, 2.0f, 0.0f});
    ears->AddComponent<AudioListener>();
    AudioSource* source = MakeSource(Clip(5.0f), false, {10.0f, 2.0f, c.distance});
    source->SetSpatialBlend(c.spatialBlend);
    source->SetMinDistance(c.minDistance);
    source->SetMaxDistance(c.maxDistance);
    source->SetRolloffMode(c.mode);
    // The curve falls from 1 at 0 to 0 at 1. It is set in every case, but the Logarithmic and
    // Linear cases expect gains that ignore it, so it also shows that the mode decides.
    source->SetCustomCurve(AudioSourceCurveType::CustomRolloff,
                           AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f));
    source->Play();
    Seconds(0.1);
    ASSERT_NE(VoiceOf(source), nullptr);
    EXPECT_NEAR(VoiceOf(source)->gain, c.gain, kTolerance);
}

// Logarithmic gain is minimum over distance, with the distance held between the two limits: 1 / 4
// = 0.25, and at 40 with limits 2 and 10 it is 2 / 10 = 0.2. Linear falls from 1 at the minimum to
// 0 at the maximum, so 5 of 10 gives 0.5. Custom reads the curve at distance over maximum: 2.5 /
// 10 = 0.25 gives 0.75. The blend mixes the result with an unattenuated 1: 0.5 x 1 + 0.5 x 0.25 =
// 0.625.
INSTANTIATE_TEST_SUITE_P(
    , DistanceAttenuation,
    ::testing::Values(RolloffCase{AudioRolloffMode::Logarithmic, 1.0f, 1.0f, 100.0f, 0.5f, 1.0f},
                      RolloffCase{AudioRolloffMode::Logarithmic, 1.0f, 1.0f, 100.0f, 4.0f, 0.25f},
                      RolloffCase{AudioRolloffMode::Logarithmic, 1.0f, 2.0f, 10.0f, 40.0f,
                                  0.2f}, // held past max
                      RolloffCase{AudioRolloffMode::Logarithmic, 0.5f, 1.0f, 100.0f, 4.0f, 0.625f},
                      RolloffCase{AudioRolloffMode::Logarithmic, 0.0f, 1.0f, 100.0f, 400.0f, 1.0f}, // 2D
                      RolloffCase{AudioRolloffMode::Linear, 1.0f, 0.0f, 10.0f, 5.0f, 0.5f},
                      RolloffCase{AudioRolloffMode::Linear, 1.0f, 2.0f, 10.0f, 1.0f, 1.0f},
                      RolloffCase{AudioRolloffMode::Linear, 1.0f, 0.0f, 10.0f, 20.0f, 0.0f},
                      RolloffCase{AudioRolloffMode::Custom, 1.0f, 1.0f, 10.0f, 2.5f, 0.75f},
                      RolloffCase{AudioRolloffMode::Custom, 1.0f, 1.0f, 10.0f, 30.0f, 0.0f}));

// Pan is measured in the listener's own frame, not along world axes. With the listener turned by
// 90 degrees, a source at z = -3 is fully to the right, pan 1, and one at x = 3 is straight ahead,
// pan 0. Without the turn the two results would change places.
TEST_F(AudioSources, A3DSoundIsPannedTowardsItsSideOfTheListener) {
    GameObject* ears = GameObject::Create("Camera");
    ears->AddComponent<AudioListener>();
    ears->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f}); // facing +X: its right is -Z
    AudioSource* right = MakeSource(Clip(1.0f), false, {0.0f, 0.0f, -3.0f});
    AudioSource* ahead = MakeSource(Clip(1.0f), false, {3.0f, 0.0f, 0.0f});
    for (AudioSource* s : {right, ahead}) {
        s->SetSpatialBlend(1.0f);
        s->Play();
    }
    Seconds(0.1);
    EXPECT_NEAR(VoiceOf(right)->pan, 1.0f, kTolerance);
    EXPECT_NEAR(VoiceOf(ahead)->pan, 0.0f, kTolerance);
}

TEST_F(AudioSources, TheListenersPauseHoldsEverySource) {
    AudioSource* music = MakeSource(Clip(3.0f));
    music->Play();
    music->PlayOneShot(Clip(1.0f));
    Seconds(0.5);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    Seconds(2.0);
    // Unlike Pause on the source itself, the listener's pause leaves isPlaying true; just the
    // position and the voices are held back.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.5f, kTolerance);
    EXPECT_TRUE(mixer().voices().empty()) << "nothing is heard while the listener is paused";
    AudioSource* late = MakeSource(Clip(1.0f));
    late->Play();
    Seconds(0.3);
    EXPECT_EQ(late->time(), 0.0f) << "a source started during the pause waits too";
    AudioListener::SetPause(false);
    // The clip goes from 0.5 to 0.9. The one-shot has also used 0.9 of its 1.0 seconds, so it
    // still sounds, and with the late source that makes three voices. Had the pause counted, both
    // one-second sounds would be over.
    Seconds(0.4);
    EXPECT_NEAR(music->time(), 0.9f, kTolerance);
    EXPECT_EQ(mixer().voices().size(), 3u) << "the one-shot resumes with the clip";
}

TEST_F(AudioSources, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    AudioSource* source = MakeSource(Clip(1.0f), true);
    EXPECT_TRUE(source->isPlaying());
    // Half a second is played first so that the position of 0 after reactivation proves a fresh
    // start and not a resume.
    Seconds(0.5);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << "deactivating stops the source";
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    AudioSource* quiet = MakeSource(Clip(1.0f), false);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioSources, ADisabledSourceDoesNotPlay) {
    AudioSource* source = MakeSource(Clip(1.0f));
    // Only the component is disabled; its object stays active.
    source->SetEnabled(false);
    Testing::LogCapture log;
    source->Play();
    source->PlayOneShot(Clip(1.0f));
    EXPECT_FALSE(source->isPlaying());
    // One warning is expected from Play and one from PlayOneShot; the vector holds the same text
    // twice. The capture is created before both calls so that it sees them.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>(2, "Can not play a disabled audio source")));
    Seconds(0.1);
    EXPECT_TRUE(mixer().voices().empty());
}

TEST_F(AudioSources, SettingTheTimeOrANewClipTakesEffectAtOnce) {
    AudioSource* source = MakeSource(Clip(2.0f));
    source->SetLoop(true);
    source->Play();
    Seconds(0.2);
    source->SetTime(1.5f);
    Seconds(0.2);
    EXPECT_NEAR(source->time(), 1.7f, kTolerance);
    // The clamp is read back with no frame in between, so the looping source has had no chance to
    // wrap round from its end.
    source->SetTime(99.0f);
    EXPECT_NEAR(source->time(), 2.0f, kTolerance) << "held to the clip's length";
    source->SetClip(Clip(1.0f, "other"));
    EXPECT_FALSE(source->isPlaying()) << "a new clip stops the old one";
    EXPECT_EQ(source->time(), 0.0f);
}

// Records what a backend is handed each frame.
class RecordingBackend final : public AudioBackend {
public:
    // Keeps a reference to the caller's list, because the mixer takes ownership of the backend
    // while the test still has to read the frames. The list must outlive the last Submit.
    explicit RecordingBackend(std::vector<std::vector<AudioVoice>>& frames) : _frames(frames) {}
    void Submit(std::span<const AudioVoice> voices) override {
        // The span does not own the voices, so they are copied to keep this frame apart from later
        // ones.
        _frames.emplace_back(voices.begin(), voices.end());
    }

private:
    std::vector<std::vector<AudioVoice>>& _frames;
};

TEST_F(AudioSources, TheBackendSeesAVoiceKeepItsIdUntilPlaybackJumps) {
    std::vector<std::vector<AudioVoice>> frames;
    mixer().SetBackend(std::make_unique<RecordingBackend>(frames));
    AudioSource* source = MakeSource(Clip(2.0f));
    source->Play();
    // The steps add up to five frames and so five submissions: 0 and 1 play on undisturbed, 2
    // follows the jump, 3 the restart and 4 the stop.
    world.Step(2, 0.1);
    source->SetTime(1.0f);
    world.Step(1, 0.1);
    source->Play();
    world.Step(1, 0.1);
    source->Stop();
    world.Step(1, 0.1);
    ASSERT_EQ(frames.size(), 5u);
    ASSERT_EQ(frames[0].size(), 1u);
    EXPECT_EQ(frames[0][0].id, frames[1][0].id);
    EXPECT_NE(frames[2][0].id, frames[1][0].id) << "a new position is a new voice";
    // The jump went to 1.0 and one frame of 0.1 was played before the voice was handed over.
    EXPECT_NEAR(frames[2][0].time, 1.1, kTolerance);
    EXPECT_NE(frames[3][0].id, frames[2][0].id);
    // A frame with no voices is still submitted, as an empty list, which is how a backend learns
    // that the last voice has gone.
    EXPECT_TRUE(frames[4].empty());
}

TEST_F(AudioSources, DestroyingASourceRemovesItsVoices) {
    AudioSource* source = MakeSource(Clip(2.0f));
    source->Play();
    source->PlayOneShot(Clip(2.0f));
    Seconds(0.1);
    EXPECT_EQ(mixer().voices().size(), 2u);
    // Both sounds last 2 seconds and just 0.2 will have passed at the check, so an empty list can
    // come only from the destruction.
    Object::Destroy(source->gameObject());
    Seconds(0.1);
    EXPECT_TRUE(mixer().voices().empty());
}

TEST_F(AudioSources, FramesWithPlayingSourcesAllocateNothing) {
    GameObject::Create("Camera")->AddComponent<AudioListener>();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 20; ++i) {
        AudioSource* s = MakeSource(Clip(0.35f), false, {static_cast<float>(i), 0.0f, 5.0f});
        // The ten sources with an even index loop and the other ten end after 0.35 seconds. With
        // the 0.2 second one-shots gone too, ten voices are left for the final count.
        s->SetLoop(i % 2 == 0);
        s->SetSpatialBlend(1.0f);
        s->Play();
        s->PlayOneShot(Clip(0.2f));
        sources.push_back(s);
    }
    Seconds(0.5); // one-shots end, clips that do not loop end, lists reach their size
    // Counting begins after the warm-up, so setup and growing lists are not included. The 2
    // seconds that follow take the looping clips through several wraps, which must not allocate
    // either.
    Testing::AllocationCounter counter;
    Seconds(2.0);
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(mixer().voices().size(), 10u);
}

} // namespace

namespace {

class AudioInPrefabs : public EngineTests::TestFolder {
protected:
    Testing::TestWorld world;
};

TEST_F(AudioInPrefabs, ASourceReadFromAPrefabPlaysItsClipOnAwake) {
    // 22050 frames at 22050 Hz make a clip of one second. The file has to exist before the object
    // is read, and the JSON names it without its extension.
    ASSERT_TRUE(Files::WriteBytes(content / "sounds/Engine.wav", EngineTests::MakeWav(22050, 1, 22050)));
    const auto node = nlohmann::json::parse(R"({
        "name": "EngineSound",
        "components": [
            {"type": "Engine.AudioListener"},
            {"type": "Engine.AudioSource", "fields": {
                "_clip": {"resource": "sounds/Engine"}, "_loop": true, "_volume": 7.5, "_pitch": 0.5,
                "_spatialBlend": 1, "_rolloffMode": "Linear", "_maxDistance": 40}}]})");
    std::string error;
    GameObject* go = SceneFile::ReadObject(node, nullptr, world.activeScene(), error);
    ASSERT_NE(go, nullptr) << error;
    auto* source = go->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "Engine");
    // The JSON does not mention playing on awake, so this relies on it being on by default for a
    // source that is read in.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->volume(), 1.0f) << "held to its range";
    EXPECT_EQ(source->rolloffMode(), AudioRolloffMode::Linear);
    EXPECT_EQ(source->maxDistance(), 40.0f);
    // 1.5 real seconds at pitch 0.5 move the clip to 0.75, still inside its first pass.
    world.Step(15, 0.1);
    EXPECT_NEAR(source->time(), 0.75f, kTolerance);
}

} // namespace
