// The packaged loading window in a world whose real-time clock moves by the frames stepped: the opponent
// search, the matched intro with its timing, sound and haptic, the tip, and a hide in the middle of the
// intro.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/device/Device.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarConfig.h"
#include "game/SoundTestSupport.h"
#include "game/menus/LoadingWindow.h"
#include "game/menus/MatchPlayerCard.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Game::LoadingWindow;
using Game::MatchPlayerCard;
using Game::MatchSystem;
using Game::RaceGhost;

// The waits below are fractions or multiples of this count, so one step stands for a sixtieth of a
// second: half a second is 30 steps and a tenth is 6.
constexpr int kFramesPerSecond = 60;

// Every test gets its own window, already hidden. The helpers read the window, the device's
// history and the sound sources without changing them, so they can be called between steps at
// will.
class LoadingWindowTest : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::SceneFile::RegisterLoaders();
        sound = Game::Testing::MakeSoundManager();
        ASSERT_NE(sound, nullptr);
        // Haptics() reads the device's whole history and one test expects exactly one entry in it,
        // so calls left from an earlier test have to go first.
        Engine::Device::Reset();
        auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/LoadingWindow");
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs. That
        // is why TearDown tests root before it destroys it.
        ASSERT_TRUE(prefab);
        root = Engine::Instantiate(*prefab);
        ASSERT_NE(root, nullptr);
        window = root->GetComponent<LoadingWindow>();
        ASSERT_NE(window, nullptr);
        // A search started on a window already showing one is ignored, so each test has to begin
        // from a hidden window.
        window->HideWithoutTransition();
        world->Step();
    }
    void TearDown() override {
        // The opponents are set through a static function and would outlast the fixture. Left in
        // place, they would already be known when the next test starts its search.
        MatchSystem::SetCurrentGhosts(nullptr);
        if (root) Engine::Object::Destroy(root);
        // The step still needs the world, so the base class is torn down last.
        world->Step();
        RaceFlow::TearDown();
    }

    // The index goes into both the name and the potential: Ghosts(3) gives Rival0, Rival1 and
    // Rival2 with 100, 101 and 102. Tests use the names to tell which opponent filled which card.
    // A count of zero gives an empty list, not null.
    static std::shared_ptr<const std::vector<RaceGhost>> Ghosts(int count) {
        auto ghosts = std::make_shared<std::vector<RaceGhost>>();
        for (int i = 0; i < count; ++i) {
            RaceGhost ghost;
            ghost.user.username = "Rival" + std::to_string(i);
            ghost.potential = 100 + i;
            ghosts->push_back(ghost);
        }
        return ghosts;
    }
    // Keeps the order of the window's own list and leaves out null and inactive cards. The
    // pointers do not own the cards, so they should not be kept across a hide.
    std::vector<MatchPlayerCard*> ActiveCards() const {
        std::vector<MatchPlayerCard*> cards;
        for (const auto& card : window->PlayerCards())
            if (card && card->gameObject()->activeInHierarchy()) cards.push_back(card.get());
        return cards;
    }
    // Looks at the whole chain of parents, so an object under a hidden parent counts as inactive,
    // and so does an empty reference.
    bool Active(const Engine::Ref<Engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }
    // Returns the first argument of each haptic call in the order made, so comparing the whole
    // list checks the number of calls as well as their kind.
    std::vector<std::string> Haptics() const {
        std::vector<std::string> kinds;
        for (const Engine::DeviceCall& call : Engine::Device::history())
            if (call.name == "Haptic") kinds.push_back(call.arguments.at(0));
        return kinds;
    }
    // Searches all the effect sources, as the caller does not know which one was given the clip.
    // Both conditions are needed: a stopped source may still hold the clip, and a playing one may
    // hold another.
    bool Playing(Game::SoundManager::Sound which) const {
        for (int i = 0; i < sound->SfxSourceCount(); ++i)
            if (sound->SfxSource(i)->isPlaying() && sound->SfxSource(i)->clip() == sound->SfxClip(which)) return true;
        return false;
    }

    Engine::GameObject* root = nullptr;
    LoadingWindow* window = nullptr;
    Game::SoundManager* sound = nullptr;
};

TEST_F(LoadingWindowTest, TheSearchShowsItsStepAndOneSearchingCardPerOpponent) {
    window->ShowMatching(3);
    world->Step();
    EXPECT_TRUE(window->ShowingMatching());
    EXPECT_EQ(window->ProgressKey(), "MATCHING_PLAYERS");
    EXPECT_FLOAT_EQ(window->Progress(), 0.2f);
    const std::vector<MatchPlayerCard*> cards = ActiveCards();
    ASSERT_EQ(cards.size(), 3u);
    for (MatchPlayerCard* card : cards) {
        // During the search a card stands for an opponent not yet found, so it must be in its
        // searching state and hold no data.
        EXPECT_TRUE(card->Matching());
        EXPECT_FALSE(card->DataShown());
    }
    EXPECT_TRUE(Active(window->raceInfo));
    EXPECT_TRUE(Active(window->tipHolder)) << "three opponents leave room for the tip";
}

// The pair is the number of opponents and whether the tip is expected beside them.
class TipHolder : public LoadingWindowTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(TipHolder, ShowsOnlyBesideFewerThanFourOpponents) {
    window->ShowMatching(GetParam().first);
    world->Step();
    EXPECT_EQ(ActiveCards().size(), static_cast<std::size_t>(GetParam().first));
    EXPECT_EQ(Active(window->tipHolder), GetParam().second);
}

// Three and four are the two sides of the limit, with one and five further out. The empty first
// argument leaves the suite without a prefix in the test names.
INSTANTIATE_TEST_SUITE_P(, TipHolder,
                         ::testing::Values(std::pair{1, true}, std::pair{3, true}, std::pair{4, false},
                                           std::pair{5, false}));

TEST_F(LoadingWindowTest, ASecondSearchWhileShownChangesNothing) {
    window->ShowMatching(3);
    world->Step();
    const std::vector<MatchPlayerCard*> first = ActiveCards();
    // Five opponents would need two more cards and would hide the tip, so both checks below would
    // notice if this call replaced the first search.
    window->ShowMatching(5);
    world->Step();
    EXPECT_EQ(ActiveCards(), first) << "the first caller keeps the cards";
    EXPECT_TRUE(Active(window->tipHolder));
}

// Follows one search through its whole course: progress 0.2 while searching, 0.4 for the single
// frame of the match, 0.8 while the track loads, then the cards one after another and the end of
// the race information.
TEST_F(LoadingWindowTest, OpponentsKnownEarlyKeepTheSearchUntilItsTimeThenTheIntroFillsTheCardsInTurn) {
    window->ShowMatching(3);
    world->Step(kFramesPerSecond / 2);
    MatchSystem::SetCurrentGhosts(Ghosts(3));
    // Known after half a second: the search still shows until two seconds after it began.
    world->Step(kFramesPerSecond + kFramesPerSecond / 2 - 3);
    // 30 + 87 = 117 frames have passed since the search began, three short of two seconds, and the
    // opponents have been known for 87 of them.
    EXPECT_TRUE(window->ShowingMatching());
    EXPECT_EQ(window->ProgressKey(), "MATCHING_PLAYERS");
    EXPECT_TRUE(Haptics().empty());
    // Minus one means not seen yet. The loop must stop on the very frame of the match, because the
    // key lasts one frame and the checks after it read that frame's state. Ten frames leave room
    // for rounding in the clock.
    int matchedFrame = -1;
    for (int frame = 0; frame < 10 && matchedFrame < 0; ++frame) {
        world->Step();
        if (window->ProgressKey() == "MATCHED") matchedFrame = frame;
    }
    ASSERT_GE(matchedFrame, 0) << "matched within a few frames of two seconds";
    EXPECT_FALSE(window->ShowingMatching());
    EXPECT_TRUE(window->ShowingRaceInfo());
    EXPECT_FLOAT_EQ(window->Progress(), 0.4f);
    EXPECT_EQ(Haptics(), std::vector<std::string>{"Success"});
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::StartRace));
    // The next frame replaces "MATCHED" with the track's loading.
    world->Step();
    EXPECT_EQ(window->ProgressKey(), "LOADING_TRACK");
    EXPECT_FLOAT_EQ(window->Progress(), 0.8f);
    // The cards fill one by one, a tenth of a second apart.
    std::map<std::string, int> filledAt;
    // Each card is looked at before the step, so one already filled on entry gets frame 0. A name
    // is recorded once, which keeps the first frame its data was seen.
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        for (MatchPlayerCard* card : ActiveCards())
            if (card->DataShown() && !filledAt.contains(card->PlayerName())) filledAt[card->PlayerName()] = frame;
        world->Step();
    }
    // Checked before the differences, because operator[] would quietly add a missing name with
    // frame 0.
    ASSERT_EQ(filledAt.size(), 3u);
    // A tenth of a second is 6 frames; one frame either way is allowed for rounding.
    EXPECT_NEAR(filledAt["Rival1"] - filledAt["Rival0"], kFramesPerSecond / 10, 1);
    EXPECT_NEAR(filledAt["Rival2"] - filledAt["Rival1"], kFramesPerSecond / 10, 1);
    // Two seconds after the match the race information stops holding the start.
    world->Step(2 * kFramesPerSecond);
    // By now 1 + 60 + 120 = 181 frames have passed since the match, well beyond the two seconds.
    EXPECT_FALSE(window->ShowingRaceInfo());
}

TEST_F(LoadingWindowTest, AHideDuringTheIntroReleasesTheCardsAndFillsNoMore) {
    window->ShowMatching(3);
    MatchSystem::SetCurrentGhosts(Ghosts(3));
    // The key is tested before each step, so the loop ends on the first frame of the track's
    // loading, while cards are still waiting to be filled. The limit of 180 frames covers the two
    // seconds of searching.
    for (int frame = 0; frame < 3 * kFramesPerSecond && window->ProgressKey() != "LOADING_TRACK"; ++frame)
        world->Step();
    ASSERT_EQ(window->ProgressKey(), "LOADING_TRACK");
    // Copied because the hide empties the window's own list. The entries are tested before each
    // use below, as a card may be gone by then.
    std::vector<Engine::Ref<MatchPlayerCard>> cards = window->PlayerCards();
    ASSERT_EQ(cards.size(), 3u);
    window->HideWithoutTransition();
    world->Step();
    EXPECT_TRUE(window->PlayerCards().empty());
    EXPECT_FALSE(window->ShowingMatching());
    EXPECT_FALSE(window->ShowingRaceInfo());
    std::vector<bool> filled;
    for (const auto& card : cards) filled.push_back(card && card->DataShown());
    // Three cards a tenth of a second apart need about 18 frames, so a fill still pending after
    // the hide would show within these 60.
    world->Step(kFramesPerSecond);
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i]) {
            EXPECT_EQ(cards[i]->DataShown(), filled[i]) << "card " << i << " changed after the hide";
        }
    EXPECT_FALSE(filled.back()) << "the last card was still waiting its turn";
}

TEST_F(LoadingWindowTest, KnownOpponentsShowAtOnceThenTheTracksStep) {
    // The list lives only until the end of this statement, yet Rival3 is expected on a card a
    // frame later, so the window must take what it needs during the call.
    window->ShowRaceInfo(*Ghosts(4));
    EXPECT_EQ(window->ProgressKey(), "LOADING");
    EXPECT_FLOAT_EQ(window->Progress(), 0.4f);
    world->Step();
    EXPECT_EQ(window->ProgressKey(), "LOADING_TRACK");
    const std::vector<MatchPlayerCard*> cards = ActiveCards();
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[3]->PlayerName(), "Rival3");
    EXPECT_FALSE(Active(window->tipHolder));
    EXPECT_TRUE(window->ShowingRaceInfo());
    // With the step above this makes 123 frames, just past the two seconds that the race
    // information holds.
    world->Step(2 * kFramesPerSecond + 2);
    EXPECT_FALSE(window->ShowingRaceInfo());
}

TEST_F(LoadingWindowTest, EachShowingDrawsATipFromOneToFour) {
    std::set<std::string> keys;
    // The tip is drawn anew at each showing, so every round hides the window again. Forty rounds
    // give the draw ample chance to vary; the test does not ask that all four tips turn up.
    for (int i = 0; i < 40; ++i) {
        window->ShowWithoutTransition();
        world->Step();
        ASSERT_NE(window->tipLabel, nullptr);
        keys.insert(window->tipLabel->LocalizedStringKey());
        window->HideWithoutTransition();
        world->Step();
    }
    for (const std::string& key : keys) {
        EXPECT_TRUE(key == "TIP_DESC_1" || key == "TIP_DESC_2" || key == "TIP_DESC_3" || key == "TIP_DESC_4") << key;
    }
    EXPECT_GT(keys.size(), 1u) << "the tip changes between showings";
}

TEST_F(LoadingWindowTest, ASuccessfulHideFillsTheBarAndSaysFinished) {
    window->Show("LOADING_TRACK", 0.4f);
    world->Step();
    window->Hide(true);
    // Read without a step in between: the hide itself has to set the key and the full bar.
    EXPECT_EQ(window->ProgressKey(), "FINISHED");
    EXPECT_FLOAT_EQ(window->Progress(), 1.0f);
}

} // namespace

namespace {

// An opponent whose car is not in the catalogue: the unknown car, the plain colours, the ghost's own
// stars and its name exactly as typed; the searching state dims every star again.
TEST_F(LoadingWindowTest, AnOpponentOnAnUnknownCarShowsTheUnknownCarWithItsStarsAndName) {
    window->ShowMatching(1);
    world->Step();
    ASSERT_FALSE(ActiveCards().empty());
    MatchPlayerCard* card = ActiveCards().front();
    RaceGhost ghost;
    // The name holds a colour tag and a format placeholder. The label must keep the text
    // unchanged, and with rich text off the tag is shown as plain characters.
    ghost.user.username = "<color=red>{0}</color>";
    ghost.potential = 321;
    ghost.stars = 2;
    ghost.visuals = std::vector<int>{97, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    card->SetData(ghost);
    EXPECT_EQ(card->carLabel->LocalizedStringKey(), "UNKNOWN");
    EXPECT_EQ(card->playerLabel->LabelController().NonLocalizedText(), ghost.user.username);
    EXPECT_FALSE(card->playerLabel->supportRichText());
    EXPECT_EQ(card->potentialLabel->LabelController().NonLocalizedText(), "321");
    EXPECT_EQ(card->carImage->sprite(), Game::GraphicManager::GetCarImage(-1));
    ASSERT_EQ(card->starImages.size(), 3u);
    // Two stars light the first two of the three images, counted from the front.
    EXPECT_TRUE(card->starImages[0]->enabled());
    EXPECT_TRUE(card->starImages[1]->enabled());
    EXPECT_FALSE(card->starImages[2]->enabled());
    EXPECT_EQ(card->frameImage->color(), Game::GraphicManager::GetRarityColor(Game::CarRarity::Common));
    card->SetMatching();
    for (const auto& star : card->starImages) EXPECT_FALSE(star->enabled());
    EXPECT_EQ(card->carLabel->LocalizedStringKey(), "MATCHING");
}

} // namespace
