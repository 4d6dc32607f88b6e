// Haptics behind the vibration switch, and voice lines in the active language.
#include "framework/kernel/LocalizationServiceStub.h"
#include "game/SoundTestSupport.h"
#include "game/core/storage/StorageTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
#include "engine/io/Resources.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/localization/Language.h"
#include "game/race/sound/VibrationManager.h"
#include "game/race/sound/VocalManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::VibrationManager;
using Game::VocalManager;
using Haptic = VibrationManager::HapticTypes;

// Drives the vibration switch and the voice player and reads back what reached the engine. The
// vibration tests compare the device's call history, which outlives a test and is therefore
// cleared before and after each one. The voice tests look at the clip, volume and position of a
// single audio source. Both fixtures extend the storage fixture, because the switch is a saved
// setting. The language of the voice lines comes from a localization service that stays registered
// for as long as its fixture exists.
class Vibration : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        // Cleared after the base set-up, so Calls() starts empty whatever was recorded before the
        // test body.
        Engine::Device::ClearHistory();
    }
    void TearDown() override {
        // Stopping comes before clearing, because stopping a running haptic is itself recorded as
        // a device call and would otherwise stay in the history.
        Engine::Haptics::StopContinuous();
        Engine::Device::ClearHistory();
        StorageFile::TearDown();
    }
    // Turns each recorded call into its name, followed by a space and the first argument if it has
    // one. Further arguments are dropped, so the tests compare only the kind of a haptic.
    static std::vector<std::string> Calls() {
        std::vector<std::string> names;
        for (const Engine::DeviceCall& call : Engine::Device::history())
            names.push_back(call.name + (call.arguments.empty() ? "" : " " + call.arguments[0]));
        return names;
    }
};

TEST_F(Vibration, HapticsPlayOnlyWhileVibrationIsOn) {
    EXPECT_TRUE(VibrationManager::VibrationOn()) << "on by default";
    VibrationManager::Haptic(Haptic::RigidImpact);
    const std::string rigid(Engine::HapticKindName(Engine::HapticKind::RigidImpact));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Haptic " + rigid}));
    VibrationManager::SetVibrationOn(false);
    // Cleared after the switch, so only the three requests below could add a call, and none of
    // them may.
    Engine::Device::ClearHistory();
    VibrationManager::Haptic(Haptic::HeavyImpact);
    VibrationManager::ContinuousHaptic(0.5f, 0.5f, 2.0f);
    VibrationManager::UpdateContinuousHaptic(0.8f, 0.2f);
    EXPECT_TRUE(Calls().empty());
    // Nothing saves explicitly between the switch and the restart, so the value read afterwards
    // shows that the setter stored it.
    Restart();
    EXPECT_FALSE(VibrationManager::VibrationOn()) << "saved at once";
}

TEST_F(Vibration, SwitchingVibrationOffStopsAContinuousHapticAndTellsTheSettings) {
    std::vector<bool> changes;
    // A named delegate, because the same one has to be handed to Remove. It writes to a local
    // vector while the event is static, so it must not stay registered after the test.
    Engine::Delegate<void(bool)> handler([&](bool on) { changes.push_back(on); });
    VibrationManager::OnVibrationChange.Add(handler);
    VibrationManager::ContinuousHaptic(0.6f, 0.4f, 5.0f);
    // Only the first value changes, from 0.6 to 0.9, so the 0.9 read back below must come from the
    // update and not from the start.
    VibrationManager::UpdateContinuousHaptic(0.9f, 0.4f);
    ASSERT_TRUE(Engine::Haptics::isContinuousPlaying());
    EXPECT_FLOAT_EQ(Engine::Haptics::continuousIntensity(), 0.9f);
    VibrationManager::SetVibrationOn(false);
    EXPECT_FALSE(Engine::Haptics::isContinuousPlaying());
    VibrationManager::SetVibrationOn(true);
    VibrationManager::OnVibrationChange.Remove(handler);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // The stop is still the last call although vibration went on again, so switching on sends
    // nothing to the device.
    EXPECT_EQ(Calls().back(), "StopContinuousHaptic") << "the stop comes before the switch is saved";
}

// A localization whose active language is set by the test.
class LanguageChoice final : public Vantrel::CoreService, public Vantrel::Testing::LocalizationServiceStub {
public:
    LanguageChoice() { Vantrel::CoreSeam::SetService<Vantrel::Localization::ILocalizationService>(this); }
    // The seam was given a bare pointer to this object, so it is withdrawn before the object goes.
    ~LanguageChoice() override { Vantrel::CoreSeam::SetService<Vantrel::Localization::ILocalizationService>(nullptr); }
    // A copy would not register itself, yet its destructor would withdraw the original, so copying
    // is ruled out.
    LanguageChoice(const LanguageChoice&) = delete;
    LanguageChoice& operator=(const LanguageChoice&) = delete;
    using LocalizationServiceStub::SetActiveLanguage;
    using LocalizationServiceStub::TryGetString;
    // Points at the member, so a test that changes language.name between two lines affects the
    // very next lookup.
    const Vantrel::Localization::ILanguage* ActiveLanguage() const override { return &language; }
    bool TryGetString(std::string_view key, std::string& text) override {
        text = std::string(key);
        return false;
    }
    void SetActiveLanguage(std::string_view name) override { language.name = std::string(name); }
    Vantrel::Localization::Language language;

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

class VoiceLines : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        world = std::make_unique<Engine::Testing::TestWorld>();
        sound = Game::Testing::MakeSoundManager();
        ASSERT_NE(VocalManager::Instance(), nullptr) << "the voice player sits beside the sound manager";
        localization.language.name = "English";
    }
    void TearDown() override {
        world.reset();
        StorageFile::TearDown();
    }
    std::unique_ptr<Engine::Testing::TestWorld> world;
    Game::SoundManager* sound = nullptr;
    // As a member it is registered before SetUp builds the sound manager, and it stays so until
    // after TearDown has ended the world.
    LanguageChoice localization;
};

TEST_F(VoiceLines, ALinePlaysInTheActiveLanguageAndTheNextCutsItOff) {
    Engine::AudioSource* voice = VocalManager::Source();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->gameObject()->name(), "Vocal");
    VocalManager::Play("SteerLeft", 0.7f);
    ASSERT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip(), Engine::Resources::Load<Engine::AudioClip>("Audios/Vocals/English/SteerLeft"));
    EXPECT_FLOAT_EQ(voice->volume(), 0.7f);
    // Lets the first line run on for a while; without these frames a position near zero would say
    // nothing about a restart.
    world->Step(10);
    VocalManager::Play("Nitro", 1.0f);
    EXPECT_EQ(voice->clip(), Engine::Resources::Load<Engine::AudioClip>("Audios/Vocals/English/Nitro"));
    EXPECT_LT(voice->time(), 0.01f) << "the new line starts from its beginning";
}

TEST_F(VoiceLines, VoiceLinesIgnoreTheEffectsSwitchAndTheGameplayMute) {
    Game::SoundManager::SetSfxOn(false);
    sound->MuteGameplaySound();
    VocalManager::Play("WellDone", 1.0f);
    EXPECT_TRUE(VocalManager::Source()->isPlaying());
}

TEST_F(VoiceLines, ALanguageWithoutRecordingsIsSilentAndQuietButAMissingLineIsAnError) {
    Engine::Testing::LogCapture log;
    localization.language.name = "German";
    VocalManager::Play("SteerLeft", 1.0f);
    EXPECT_FALSE(VocalManager::Source()->isPlaying());
    EXPECT_TRUE(log.Errors().empty());
    localization.language.name = "Japanese";
    VocalManager::Play("", 1.0f);
    VocalManager::Play("NoSuchLine", 1.0f);
    // The name is joined to the folder as it stands. SteerLeft does exist in English, as the first
    // voice test shows, yet a name that climbs out of the language folder is reported as missing.
    VocalManager::Play("../English/SteerLeft", 1.0f);
    EXPECT_FALSE(VocalManager::Source()->isPlaying());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Vocal not exist: Audios/Vocals/Japanese/NoSuchLine",
                                                        "Vocal not exist: Audios/Vocals/Japanese/../English/SteerLeft"}));
    // The same player still works after the misses, so a failed line does not block the next one.
    VocalManager::Play("SteerLeft", 1.0f);
    EXPECT_TRUE(VocalManager::Source()->isPlaying()) << "every listed language has the lines";
}

} // namespace
