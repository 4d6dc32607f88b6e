// The sound manager with the packaged sound configuration and clips: the effect pool, the music fade,
// the gameplay volume in slow motion and pause, the boost sound, the switches and registered sources.
#include "game/SoundTestSupport.h"
#include "game/core/storage/StorageTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Game::SoundManager;
using Sound = SoundManager::Sound;

// Runs every test on a storage file, a world and a sound manager made from the packaged
// configuration. The storage is set up first and torn down last, because the sound switches are
// saved in it and the manager lives in between.
class SoundManagerTest : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        world = std::make_unique<Engine::Testing::TestWorld>();
        sound = Game::Testing::MakeSoundManager();
        ASSERT_NE(sound, nullptr);
    }
    void TearDown() override {
        world.reset();
        // The nitro flag is static and outlives the world, so a test that sets it would otherwise
        // leak it into the next one.
        Game::NitroManager::SetInUse(false);
        StorageFile::TearDown();
    }
    // A player car with its engine, whose volume the manager sets.
    Game::CarEngine* MakeCar() {
        Engine::GameObject* go = Engine::GameObject::Create("PlayerCar");
        auto* engine = go->AddComponent<Game::CarEngine>();
        go->AddComponent<Game::PlayerCar>();
        return engine;
    }

    // Held by pointer so that a test can throw the world away and build another; the sound pointer
    // is not owned and must not be used after that.
    std::unique_ptr<Engine::Testing::TestWorld> world;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, CreationMakesTheEffectPoolAndLoadsEveryConfiguredClip) {
    ASSERT_EQ(sound->SfxSourceCount(), 10);
    EXPECT_EQ(sound->SfxSource(3)->gameObject()->name(), "SFX_3");
    EXPECT_EQ(sound->SfxSource(3)->maxDistance(), 100.0f);
    EXPECT_FALSE(sound->SfxSource(3)->playOnAwake());
    for (int i = 0; i < SoundManager::SoundCount; ++i)
        EXPECT_NE(sound->SfxClip(static_cast<Sound>(i)), nullptr) << "sound " << i;
    EXPECT_EQ(sound->BoostStartSource()->gameObject()->name(), "SFX_BoostStart");
    EXPECT_TRUE(sound->BoostLoopSource()->loop());
    EXPECT_NE(sound->BoostLoopSource()->clip(), nullptr);
    EXPECT_EQ(SoundManager::Instance(), sound);
}

TEST_F(SoundManagerTest, WithTenEffectsPlayingTheEleventhTakesTheSourceWithTheShortestClip) {
    // Nine long sounds first, the shortest clip last: it is the one taken over.
    const Sound sounds[10] = {Sound::Explosion, Sound::Win, Sound::Loss, Sound::Missile, Sound::Promotion,
                              Sound::Crash, Sound::Go, Sound::Achievement, Sound::BoxOpen, Sound::LightSwitch};
    // Play2D returns the pool index it used, or -1 when nothing plays. No frame is stepped in this
    // test, so none of the ten sounds can end and free its source.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(sound->Play2D(sounds[i]), i) << "a free source is taken in pool order";
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(sound->SfxSource(i)->isPlaying());
    // The takeover compares clips already playing, not the new one: Tap is longer than LightSwitch
    // and still gets its source. Tap then becomes the shortest itself, so Counter lands on 9
    // again.
    ASSERT_LT(sound->SfxClip(Sound::LightSwitch)->length(), sound->SfxClip(Sound::Tap)->length());
    EXPECT_EQ(sound->Play2D(Sound::Tap), 9);
    EXPECT_EQ(sound->SfxSource(9)->clip(), sound->SfxClip(Sound::Tap));
    EXPECT_EQ(sound->Play2D(Sound::Counter), 9) << "now Tap's clip is the shortest playing";
}

TEST_F(SoundManagerTest, TheSoundsSourceIsTheFirstPoolSourceStillHoldingItsClipEvenWhenFinished) {
    // The frame counts below depend on this range. At 60 frames a second the first Win has run 40
    // frames, 0.67 s, and is over, while the second has run 20 frames, 0.33 s, and still plays.
    ASSERT_GT(sound->SfxClip(Sound::Win)->length(), 0.5f);
    ASSERT_LT(sound->SfxClip(Sound::Win)->length(), 0.6f);
    EXPECT_EQ(sound->Play2D(Sound::Win), 0);
    world->Step(20);
    EXPECT_EQ(sound->Play2D(Sound::Win), 1);
    world->Step(20); // the first has ended, the second plays on
    ASSERT_FALSE(sound->SfxSource(0)->isPlaying());
    ASSERT_TRUE(sound->SfxSource(1)->isPlaying());
    // The lookup goes by clip and takes the lowest index, playing or not. IsPlaying, SetSoundPitch
    // and Stop without an index all act on that source, so they miss the copy still sounding on
    // source 1.
    EXPECT_EQ(sound->GetSfxSource(Sound::Win), sound->SfxSource(0));
    EXPECT_FALSE(sound->IsPlaying(Sound::Win));
    sound->SetSoundPitch(Sound::Win, 1.5f);
    EXPECT_EQ(sound->SfxSource(0)->pitch(), 1.5f);
    EXPECT_EQ(sound->SfxSource(1)->pitch(), 1.0f);
    sound->Stop(Sound::Win);
    EXPECT_TRUE(sound->SfxSource(1)->isPlaying()) << "Stop reaches the finished source only";
    EXPECT_EQ(sound->GetSound(sound->SfxSource(1)), Sound::Win);
    // With an index, Stop acts only if that source holds the given sound, so a caller with an
    // outdated index cannot cut off another sound.
    sound->Stop(Sound::Tap, 1);
    EXPECT_TRUE(sound->SfxSource(1)->isPlaying()) << "source 1 holds another sound";
    sound->Stop(Sound::Win, 1);
    EXPECT_FALSE(sound->SfxSource(1)->isPlaying());
    // The pool has 10 sources, so 99 is out of range and must be ignored without a crash.
    sound->Stop(Sound::Win, 99);
}

TEST_F(SoundManagerTest, ASingletonSoundStopsItsPreviousSource) {
    EXPECT_EQ(sound->Play2D(Sound::Tick), 0);
    // The second Tick gets source 1, not 0, because the first still occupies source 0 when the new
    // source is chosen.
    EXPECT_EQ(sound->Play2D(Sound::Tick), 1);
    EXPECT_FALSE(sound->SfxSource(0)->isPlaying()) << "the old source is stopped";
    EXPECT_EQ(sound->Play2D(Sound::Tap), 0);
    // Source 0 holds the first Tap and source 1 the second Tick, so the next free one is 2.
    EXPECT_EQ(sound->Play2D(Sound::Tap), 2) << "an ordinary sound plays over itself";
    EXPECT_TRUE(sound->SfxSource(0)->isPlaying());
}

TEST_F(SoundManagerTest, ThreeDEffectsSitUnderTheirParentAndTwoDEffectsUnderTheManager) {
    Engine::GameObject* car = Engine::GameObject::Create("Car");
    const int index = sound->Play(Sound::Crash, 0.5f, 1.2f, car->transform());
    ASSERT_GE(index, 0);
    Engine::AudioSource* source = sound->SfxSource(index);
    EXPECT_EQ(source->transform()->parent(), car->transform());
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_EQ(source->pitch(), 1.2f);
    EXPECT_EQ(source->rolloffMode(), Engine::AudioRolloffMode::Custom);
    // The overload with a position keeps the source under the manager and stores the point as its
    // local position.
    const int at = sound->Play(Sound::Bounce, Engine::Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(sound->SfxSource(at)->transform()->parent(), sound->transform());
    EXPECT_EQ(sound->SfxSource(at)->transform()->localPosition(), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    const int flat = sound->Play2D(Sound::Tap, 1.0f, 1.0f, 0.5f);
    EXPECT_EQ(sound->SfxSource(flat)->spatialBlend(), 0.0f);
    // The crash source still hangs under the car; this brings it back to the manager, so the pool
    // no longer depends on the car's hierarchy.
    sound->ResetParents();
    EXPECT_EQ(source->transform()->parent(), sound->transform());
}

TEST_F(SoundManagerTest, AGameplaySoundStartedAtHalfScalePlaysAtHalfVolumeAndTheEndOfSlowMotionRestoresIt) {
    sound->ScaleGameplayVolume(0.5f);
    // Crash counts as gameplay sound and starts at 0.8 * 0.5 = 0.4, while Tap stays at 0.8.
    const int crash = sound->Play2D(Sound::Crash, 0.8f);
    const int tap = sound->Play2D(Sound::Tap, 0.8f);
    EXPECT_FLOAT_EQ(sound->SfxSource(crash)->volume(), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(sound->SfxSource(tap)->volume(), 0.8f) << "menu sounds are not scaled";
    sound->ScaleGameplayVolume(1.0f);
    // A rescale works from the configured volume times the scale, here 1.0 * 1.0. Had the play's
    // own volume been remembered, this would be 0.8.
    EXPECT_FLOAT_EQ(sound->SfxSource(crash)->volume(), 1.0f) << "the config volume; the play's own is not kept";
    EXPECT_FLOAT_EQ(sound->SfxSource(tap)->volume(), 0.8f);
}

TEST_F(SoundManagerTest, WhileMutedGameplaySoundsAreRefusedAndScalingIsIgnored) {
    Game::CarEngine* engine = MakeCar();
    sound->ScaleGameplayVolume(0.5f);
    const int skid = sound->Play2D(Sound::Skidmarks1);
    sound->MuteGameplaySound();
    // Muting silences the running skid sound without stopping it, so it can be heard again after
    // the restore.
    EXPECT_TRUE(sound->SfxSource(skid)->mute());
    EXPECT_EQ(engine->GetVolume(), 0.0f);
    EXPECT_EQ(sound->Play2D(Sound::Crash), -1);
    EXPECT_GE(sound->Play2D(Sound::Tap), 0) << "menu sounds still play";
    // The refused 0.2 must not be stored for later either: the restore brings the engine back at
    // 0.5, the scale set before muting.
    sound->ScaleGameplayVolume(0.2f);
    EXPECT_EQ(sound->GameplayVolumeScale(), 0.5f);
    sound->RestoreGameplaySound();
    EXPECT_FALSE(sound->SfxSource(skid)->mute());
    EXPECT_FLOAT_EQ(engine->GetVolume(), 0.5f);
    EXPECT_GE(sound->Play2D(Sound::Crash), 0);
}

TEST_F(SoundManagerTest, WithEffectsOffNothingPlaysAndNewlyRegisteredSourcesAreStopped) {
    int changes = 0;
    bool last = true;
    Engine::Delegate<void(bool)> handler([&](bool on) {
        ++changes;
        last = on;
    });
    SoundManager::OnSfxOnChange.Add(handler);
    SoundManager::SetSfxOn(false);
    // The handler captures locals by reference and the event is static, so it has to be removed
    // before the test returns. Removing it here also keeps the later switch back on out of the
    // count.
    SoundManager::OnSfxOnChange.Remove(handler);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(last);
    EXPECT_EQ(sound->Play2D(Sound::Tap), -1);
    auto* scene = Engine::GameObject::Create("Fountain")->AddComponent<Engine::AudioSource>();
    scene->SetClip(sound->SfxClip(Sound::Helicopter));
    // Started directly on the source, this plays although effects are off; it is the registration
    // that stops it.
    scene->Play();
    sound->RegisterSceneAudioSource(scene);
    // Registering the same source twice must leave a single entry, so that one unregister at the
    // end empties the list.
    sound->RegisterSceneAudioSource(scene);
    EXPECT_EQ(sound->SceneAudioSourceCount(), 1u);
    EXPECT_FALSE(scene->isPlaying());
    Restart();
    EXPECT_FALSE(SoundManager::SfxOn()) << "saved at once";
    SoundManager::SetSfxOn(true);
    scene->SetLoop(true);
    sound->PlaySceneAudioSources();
    EXPECT_TRUE(scene->isPlaying());
    sound->StopSceneAudioSources();
    EXPECT_FALSE(scene->isPlaying());
    sound->UnRegisterSceneAudioSource(scene);
    EXPECT_EQ(sound->SceneAudioSourceCount(), 0u);
}

TEST_F(SoundManagerTest, MusicPlaysOnceFadesToOnePercentInTwoThirdsOfASecondAndCanStartAgain) {
    sound->PlayMusic(1.0f);
    Engine::AudioSource* music = sound->MusicSource();
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(sound->CurrentMusicClipIndex(), 1);
    music->SetTime(1.0f);
    // Brainstorm is the track PlayMusic has already started. A restart would put the time back to
    // 0, so the 1.0 set above shows that it was left running.
    sound->Play(SoundManager::Music::Brainstorm, 1.0f);
    EXPECT_EQ(music->time(), 1.0f) << "the same track goes on";
    music->SetVolume(1.0f);
    sound->FadeOutMusic(7.0f);
    // The index is cleared as soon as the fade begins, while the clip stays on the source until
    // the fade ends. That is why the loop below waits on the clip.
    EXPECT_EQ(sound->CurrentMusicClipIndex(), -1);
    int frames = 0;
    // The limit of 120 frames, two seconds, turns a fade that never ends into a failed check
    // instead of a hang.
    while (music->clip() && frames < 120) {
        world->Step();
        ++frames;
    }
    EXPECT_EQ(music->clip(), nullptr) << "stopped once at 1 %";
    // An exponential fall at rate 7 reaches 1 % after ln(100) / 7, about 0.66 s or 40 frames. The
    // tolerance of 0.07 s allows about four frames either way.
    EXPECT_NEAR(frames / 60.0f, 2.0f / 3.0f, 0.07f) << "from full volume";
    sound->PlayMusic(1.0f);
    EXPECT_TRUE(music->isPlaying());
    sound->FadeOutMusic(7.0f);
    // Five frames leave the fade well short of its end, so the restart meets one still running. If
    // it were not cancelled, the volume would keep dropping during the 30 frames below.
    world->Step(5);
    sound->PlayMusic(1.0f);
    const float restarted = music->volume();
    world->Step(30);
    EXPECT_EQ(music->volume(), restarted) << "starting the track stops the fade";
}

TEST_F(SoundManagerTest, WithMusicOffNewTracksAreRefusedButThePlayingOneGoesOn) {
    sound->PlayMusic(1.0f);
    SoundManager::SetMusicOn(false);
    EXPECT_TRUE(sound->MusicSource()->isPlaying());
    // The playing track must be stopped first, so that the next two checks show PlayMusic and
    // ResumeMusic each refusing to start one.
    sound->StopMusic();
    sound->PlayMusic(1.0f);
    EXPECT_FALSE(sound->MusicSource()->isPlaying());
    sound->ResumeMusic();
    EXPECT_FALSE(sound->MusicSource()->isPlaying());
    SoundManager::SetMusicOn(true);
    sound->ResumeMusic();
    EXPECT_TRUE(sound->MusicSource()->isPlaying()) << "no clip loaded: the race track starts";
    sound->PauseMusic();
    EXPECT_TRUE(sound->MusicSource()->isPaused());
    // Here ResumeMusic has a paused clip to continue, whereas above it had none and started a
    // track.
    sound->ResumeMusic();
    EXPECT_FALSE(sound->MusicSource()->isPaused());
}

TEST_F(SoundManagerTest, TheBoostStartsItsLoopAfterTheDelayFadesItInAndFadesBothOut) {
    Engine::Transform* car = Engine::GameObject::Create("Car")->transform();
    sound->PlayBoosting(car);
    Engine::AudioSource* start = sound->BoostStartSource();
    Engine::AudioSource* loop = sound->BoostLoopSource();
    EXPECT_EQ(start->transform()->parent(), car);
    EXPECT_TRUE(start->isPlaying());
    // Only the start sound plays at first; the loop follows within the 8 frames below and is then
    // still near the bottom of its fade-in.
    EXPECT_FALSE(loop->isPlaying());
    world->Step(8); // 0.13 s
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_LT(loop->volume(), 0.2f);
    world->Step(24); // 0.4 s on: the fade-in of 0.36 s is over
    EXPECT_FLOAT_EQ(loop->volume(), 1.0f);
    sound->StopBoosting();
    // 22 frames are 0.37 s, so a linear fade over 0.72 s stands at about 0.49. The 24 frames after
    // that bring it to 0.77 s, past the end, where both sources must have stopped.
    world->Step(22); // about half of 0.72 s
    EXPECT_NEAR(loop->volume(), 0.5f, 0.05f);
    world->Step(24);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(start->isPlaying());
}

TEST_F(SoundManagerTest, RestoringAfterAPauseInMidBoostRestartsOnlyTheLoopAtTheScaledVolume) {
    MakeCar();
    sound->ScaleGameplayVolume(0.5f);
    sound->PlayBoosting(nullptr);
    // 40 frames, 0.67 s, take the boost past the loop's delay and fade-in, so it is muted in its
    // steady phase.
    world->Step(40);
    // The nitro is marked as in use before the pause, so there is still a boost to bring back on
    // restore.
    Game::NitroManager::SetInUse(true);
    sound->MuteGameplaySound();
    EXPECT_FALSE(sound->BoostLoopSource()->isPlaying());
    sound->PlayBoosting(nullptr);
    EXPECT_FALSE(sound->BoostStartSource()->isPlaying()) << "no boost while muted";
    sound->RestoreGameplaySound();
    EXPECT_TRUE(sound->BoostLoopSource()->isPlaying());
    EXPECT_FALSE(sound->BoostStartSource()->isPlaying());
    // Checked without stepping a frame: the loop returns directly at full volume times the scale,
    // 1.0 * 0.5, with no new fade-in.
    EXPECT_FLOAT_EQ(sound->BoostLoopSource()->volume(), 0.5f);
}

TEST_F(SoundManagerTest, ASoundWhoseClipIsMissingStopsTheChosenSourceAndPlaysNothing) {
    // The packaged manager has a clip for every sound, so this test builds its own. The old world
    // goes first, so that two never exist at once, and the fixture's sound pointer is not used
    // from here on.
    world.reset();
    world = std::make_unique<Engine::Testing::TestWorld>();
    Engine::GameObject* go = Engine::GameObject::Create("Sound");
    // The pool and clips are made on activation, from the fields set while the object is inactive.
    go->SetActive(false);
    auto* bare = go->AddComponent<SoundManager>();
    bare->sfxPath = "sounds/";
    bare->sfxBufferCount = 1;
    // One entry for each sound keeps indexing by enum value in range; only Tap and Win get a file
    // name.
    bare->sounds.resize(SoundManager::SoundCount);
    bare->sounds[static_cast<int>(Sound::Tap)].fileName = "Tap";
    bare->sounds[static_cast<int>(Sound::Win)].fileName = "NoSuchClip";
    go->SetActive(true);
    ASSERT_EQ(bare->SfxSourceCount(), 1);
    EXPECT_EQ(bare->SfxClip(Sound::Win), nullptr);
    EXPECT_EQ(bare->Play2D(Sound::Tap), 0);
    // Tap occupies the only source, so Win has to take it over. Its clip is null, so the call
    // returns -1, yet Tap has already been stopped.
    EXPECT_EQ(bare->Play2D(Sound::Win), -1);
    EXPECT_FALSE(bare->SfxSource(0)->isPlaying());
    EXPECT_FALSE(bare->IsPlaying(Sound::Win));
}

// A crash's varied pitch is no part of the race: drawing it leaves the engine's shared random numbers
// (which a seeded race draws its offers and enemy shots from) where they were.
TEST(SoundPitch, IsDrawnInItsRangeWithoutMovingTheSharedRandomNumbers) {
    Engine::Random::InitState(3);
    const Engine::Random::State before = Engine::Random::state();
    // Both start outside the range on the far side, so the first draw replaces each of them.
    float low = 2.0f, high = 0.0f;
    for (int i = 0; i < 500; ++i) {
        const float pitch = SoundManager::RandomPitch(0.5f, 1.2f);
        low = std::min(low, pitch);
        high = std::max(high, pitch);
    }
    EXPECT_GE(low, 0.5f);
    EXPECT_LE(high, 1.2f);
    // A function returning one constant would pass the two range checks; this shows that the pitch
    // really varies.
    EXPECT_LT(low, high);
    const Engine::Random::State after = Engine::Random::state();
    // All four words of the state are compared, so one draw from the shared generator among the
    // 500 calls would show.
    EXPECT_EQ(after.s0, before.s0);
    EXPECT_EQ(after.s1, before.s1);
    EXPECT_EQ(after.s2, before.s2);
    EXPECT_EQ(after.s3, before.s3);
}

} // namespace
