// The counting number label on a text of its own: the frames of one count with a "." group separator, a
// value set while the label is off (shown at once, counted in when it is back), a count interrupted by
// another, and the counting sound heard once per count in the world's mixer.
#include "engine/ui/UITestSupport.h"
#include "game/SoundTestSupport.h"
#include "game/core/storage/StorageTestSupport.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "game/menus/NumberAnimator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Game::NumberAnimator;

class NumberLabel : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::Canvas* canvas = MakeCanvas();
        text = MakeText("Amount", canvas->transform(), {200, 40}, "");
        // The label is off while the component is added, so the separator is already set when it
        // first becomes active.
        text->gameObject()->SetActive(false);
        number = text->gameObject()->AddComponent<NumberAnimator>();
        number->numberGroupSeparator = ".";
        text->gameObject()->SetActive(true);
    }

    Engine::Text* text = nullptr;
    NumberAnimator* number = nullptr;
};

TEST_F(NumberLabel, CountingFromOneThousandToTwoThousandShowsThirtyStepsAndTheEndOnTheThirtyFirstFrame) {
    number->SetValue(1000.0f);
    EXPECT_EQ(text->text(), "1.000");
    // The arguments after the value are whether to count, the delay in seconds and whether to play
    // the counting sound.
    number->SetValue(2000.0f, true, 0.0f, false);
    // Entry 0 is read before any step, so shown[i] is the text after i steps and shown[30] belongs
    // to the 31st frame.
    std::vector<std::string> shown{text->text()};
    for (int frame = 0; frame < 32; ++frame) {
        Step();
        shown.push_back(text->text());
    }
    ASSERT_GE(shown.size(), 31u);
    EXPECT_EQ(shown[0], "1.000");
    // A thousand over thirty steps is 33.33 a step: 1033.3 shows as 1.033, 1066.7 as 1.067, and
    // the 29th step reaches 1966.7, shown as 1.967.
    EXPECT_EQ(shown[1], "1.033");
    EXPECT_EQ(shown[2], "1.067");
    EXPECT_EQ(shown[15], "1.500");
    EXPECT_EQ(shown[29], "1.967");
    EXPECT_EQ(shown[30], "2.000") << "the end on the 31st frame";
    EXPECT_EQ(shown[31], "2.000");
    EXPECT_FALSE(number->Counting());
    EXPECT_FLOAT_EQ(number->DisplayValue(), 2000.0f);
}

TEST_F(NumberLabel, AValueSetWhileTheLabelIsOffShowsAtOnceAndIsCountedInWhenItIsBack) {
    number->SetValue(1000.0f);
    text->gameObject()->SetActive(false);
    number->SetValue(4000.0f, true, 0.0f, false);
    EXPECT_EQ(text->text(), "4.000") << "shown at once";
    EXPECT_FALSE(number->Counting());
    // Switching the label on starts the held count within the call: the text is back at 1.000
    // before any frame has run.
    text->gameObject()->SetActive(true);
    EXPECT_TRUE(number->Counting()) << "counted in from the number shown before";
    EXPECT_EQ(text->text(), "1.000");
    Step(31);
    EXPECT_EQ(text->text(), "4.000");
    EXPECT_FALSE(number->Counting());
}

TEST_F(NumberLabel, ValueNeverCounts) {
    number->SetValue(10.0f);
    // With the value as the sole argument no count starts, and the new number is shown without a
    // step.
    number->SetValue(12345.0f);
    EXPECT_EQ(text->text(), "12.345");
    EXPECT_FALSE(number->Counting());
    EXPECT_FLOAT_EQ(number->GetValue(), 12345.0f);
}

TEST_F(NumberLabel, AnInterruptedCountStartsTheNextOneFromWhereItBegan) {
    number->SetValue(0.0f);
    number->SetValue(300.0f, true, 0.0f, false);
    Step(10);
    // After ten steps the first count stands at 100, but the next starts from 0 again. At 20 a
    // step it shows 300 after 15 steps; starting from 100 it would show 350.
    number->SetValue(600.0f, true, 0.0f, false);
    EXPECT_EQ(text->text(), "0");
    Step(15);
    EXPECT_EQ(text->text(), "300");
    Step(16);
    EXPECT_EQ(text->text(), "600");
}

TEST_F(NumberLabel, ADelayWaitsInGameTimeBeforeTheCount) {
    number->SetValue(0.0f);
    Engine::Time::SetTimeScale(0.5f);
    number->SetValue(30.0f, true, 0.5f, false);
    // At half speed the 0.5 s delay lasts 60 frames, so 40 frames are still inside it. The next 61
    // make 101 in all, leaving 41 for a count of thirty steps.
    Step(40); // a third of a second of game time
    EXPECT_EQ(text->text(), "0");
    Step(31 + 30);
    EXPECT_EQ(text->text(), "30");
    // The time scale is global, so it is put back for the tests that follow.
    Engine::Time::SetTimeScale(1.0f);
}

TEST(NumberFormat, TheGroupSeparatorReplacesTheInvariantOneInNumbersOnly) {
    Game::NumberFormatInfo info;
    info.numberGroupSeparator = " ";
    EXPECT_EQ(info.Format("{0:N0}", 1234567.0f), "1 234 567");
    // The comma after the placeholder is literal text and stays, while the one grouping 2500
    // becomes a space; doubled braces come out single.
    EXPECT_EQ(info.Format("x{0:N0}, {{ok}}", 2500.0f), "x2 500, {ok}");
    EXPECT_EQ(info.Format("{0:F1}", 1234.5f), "1234.5");
}

// ---- the counting sound -------------------------------------------------------------------------------------

class NumberLabelSound : public StorageTesting::StorageFile {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        world = std::make_unique<Engine::Testing::TestWorld>();
        sound = Game::Testing::MakeSoundManager();
        ASSERT_NE(sound, nullptr);
        auto* go = Engine::GameObject::Create("Amount");
        go->SetActive(false);
        go->AddComponent<Engine::Text>();
        number = go->AddComponent<NumberAnimator>();
        go->SetActive(true);
        number->SetValue(0.0f);
    }
    void TearDown() override {
        // The world goes first, so its sound manager and label are gone before the storage file is
        // torn down.
        world.reset();
        StorageFile::TearDown();
    }
    // Steps `frames` frames and gathers the counting sound's voices heard meanwhile.
    void Listen(int frames) {
        // A voice lasts many frames but keeps its id, so the set counts it once. The set is not
        // cleared between calls, so the sizes a test checks are running totals.
        for (int i = 0; i < frames; ++i) {
            world->Step();
            for (const Engine::AudioVoice& voice : world->Extension<Engine::AudioMixer>().voices())
                if (voice.clip && voice.clip == sound->SfxClip(Game::SoundManager::Sound::Counter))
                    voices.insert(voice.id);
        }
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Game::SoundManager* sound = nullptr;
    NumberAnimator* number = nullptr;
    std::set<std::uint64_t> voices;
};

TEST_F(NumberLabelSound, TheCounterSoundPlaysOncePerCount) {
    // No voice matches a null clip, so a missing clip would look just like a silent count.
    ASSERT_NE(sound->SfxClip(Game::SoundManager::Sound::Counter), nullptr);
    number->SetValue(100.0f, true, 0.0f, true);
    // Forty frames cover the thirty steps of a count with some to spare.
    Listen(40);
    EXPECT_EQ(voices.size(), 1u);
    number->SetValue(200.0f, true, 0.0f, false);
    Listen(40);
    EXPECT_EQ(voices.size(), 1u) << "a count without its sound";
    number->SetValue(300.0f, true, 0.0f, true);
    Listen(40);
    EXPECT_EQ(voices.size(), 2u);
}

} // namespace
