// The engine sound on a packaged track: what the mixer hears follows the car's revs.
#include "game/RaceFixture.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/race/sound/SoundManager.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/EngineSound.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Game::Testing::RaceFixture;

// One reading of a mixer voice after a physics step, stored with the engine's gear and revs at
// that moment, so that neighbouring entries can be compared as consecutive frames.
struct Heard {
    int gear;
    float rpm;
    float pitch;
    float gain;
};

TEST(EngineSoundOnATrack, ThePitchRisesWithTheRevsWithinAGearAndDropsAtEachUpshift) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    Game::CarEngine* engine = race.Car()->GetEngine();
    ASSERT_NE(engine, nullptr);
    Game::EngineSound* sound = engine->CurrentSound();
    ASSERT_NE(sound, nullptr) << "the car model's engine sound is loaded at the countdown";
    ASSERT_FALSE(sound->Sources().empty());
    const Engine::AudioSource* loop = sound->Sources()[0].get();
    // The manager has to count exactly the sources this engine owns, so one missing or one extra
    // fails here.
    ASSERT_EQ(Game::SoundManager::Instance()->EngineAudioSourceCount(), sound->Sources().size());

    std::vector<Heard> heard;
    for (int step = 0; step < 600; ++step) {
        race.StepPhysics(1);
        // Voices of other sources are skipped, because pitches are only comparable from frame to
        // frame within one loop.
        for (const Engine::AudioVoice& voice : race.World().Extension<Engine::AudioMixer>().voices())
            if (voice.source == loop) heard.push_back({engine->Gear(), engine->Rpm(), voice.pitch, voice.gain});
    }
    ASSERT_EQ(heard.size(), 600u) << "the engine is heard every frame";

    float loudest = 0.0f;
    for (const Heard& h : heard)
        loudest = std::max(loudest, h.gain);
    EXPECT_GT(loudest, 0.0f) << "the manager gave the engine its volume";

    int upshifts = 0;
    int risesWithinAGear = 0;
    for (size_t i = 1; i < heard.size(); ++i) {
        const Heard& a = heard[i - 1];
        const Heard& b = heard[i];
        // A downshift matches neither branch and is not checked. Within a gear the revs must gain
        // more than 1: from 3000 to 3000.5 is passed over, from 3000 to 3002 must raise the pitch.
        if (b.gear > a.gear) {
            ++upshifts;
            EXPECT_LT(b.pitch, a.pitch) << "upshift to gear " << b.gear << " at frame " << i;
        } else if (b.gear == a.gear && b.rpm > a.rpm + 1.0f) {
            ++risesWithinAGear;
            EXPECT_GT(b.pitch, a.pitch) << "gear " << b.gear << " at frame " << i;
        }
    }
    // The pitch checks sit inside branches, so without these minimums a car that never shifted or
    // revved up would pass.
    EXPECT_GE(upshifts, 3);
    EXPECT_GT(risesWithinAGear, 100);
}

} // namespace
