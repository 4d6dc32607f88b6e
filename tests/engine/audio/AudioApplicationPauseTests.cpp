// The mixer follows the application: paused with it, resumed after, except for sources that ignore
// the listener's pause.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace Engine;

namespace {

enum class PauseBy { Application, Listener };

// One way of pausing, with what the source should show. A held source stays at 0.5 s through the
// pause and reaches 1.0 s after it. One that ignores the pause runs on to 2.5 s and then 3.0 s.
struct PauseCase {
    PauseBy by;
    bool ignoresPause;
    float timeAfterPause;   // of a 10 s clip: 0.5 s before the pause, 2 s paused
    bool heardDuringPause;
    float timeAfterResume;  // then 0.5 s more
};

// GoogleTest finds this function by argument lookup, so it must stay in the namespace of
// PauseCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PauseCase& c, std::ostream* out) {
    *out << (c.by == PauseBy::Application ? "application" : "listener")
         << (c.ignoresPause ? ", ignoring pause" : "");
}

class MixerPause : public ::testing::TestWithParam<PauseCase> {
protected:
    // Steps of 0.1 s, with 0.5 added so that the product is rounded and not cut: 0.5 s is 5 steps.
    void Seconds(double seconds) { world.Step(static_cast<int>(seconds * 10.0 + 0.5), 0.1); }
    void Pause(bool paused) {
        if (GetParam().by == PauseBy::Application) {
            world.PostPause(paused);
        } else {
            AudioListener::SetPause(paused);
        }
    }
    // A source is heard if the mixer currently lists a voice for it. This is separate from
    // isPlaying, which stays true for a held source.
    bool Heard(const AudioSource* source) {
        for (const AudioVoice& v : world.Extension<AudioMixer>().voices())
            if (v.source == source) return true;
        return false;
    }
    Testing::TestWorld world;
};

TEST_P(MixerPause, HoldsAndResumesSources) {
    GameObject* go = GameObject::Create("Speaker");
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetIgnoreListenerPause(GetParam().ignoresPause);
    // 10000 samples at 1000 Hz last 10 s, so the clip cannot end within the 3 s of the test.
    source->SetClip(std::make_shared<AudioClip>("music", 10000, 1, 1000));
    source->Play();
    Seconds(0.5);
    Pause(true);
    Seconds(2.0);
    if (GetParam().by == PauseBy::Application) {
        EXPECT_TRUE(world.Extension<AudioMixer>().applicationPaused());
    }
    EXPECT_TRUE(source->isPlaying());
    // The tolerance allows for one step of 0.1 s either way.
    EXPECT_NEAR(source->time(), GetParam().timeAfterPause, 0.11f);
    EXPECT_EQ(Heard(source), GetParam().heardDuringPause);
    Pause(false);
    Seconds(0.5);
    EXPECT_FALSE(world.Extension<AudioMixer>().applicationPaused());
    EXPECT_NEAR(source->time(), GetParam().timeAfterResume, 0.11f);
    EXPECT_TRUE(Heard(source));
}

INSTANTIATE_TEST_SUITE_P(, MixerPause,
                         ::testing::Values(PauseCase{PauseBy::Application, false, 0.5f, false, 1.0f},
                                           PauseCase{PauseBy::Application, true, 2.5f, true, 3.0f},
                                           PauseCase{PauseBy::Listener, false, 0.5f, false, 1.0f},
                                           PauseCase{PauseBy::Listener, true, 2.5f, true, 3.0f}));

} // namespace
