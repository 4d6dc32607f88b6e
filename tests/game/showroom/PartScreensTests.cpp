// The part screens from their packaged templates over a real storage file: the parts list (order, the
// installed part, an empty type, combo labels) and the part upgrade screen (the stage preview, the
// price of what is consumed, refusals, auto-select).
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/menus/GenericTip.h"
#include "game/menus/ItemCard.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/PartCard.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/ShopSystem.h"
#include "game/race/hud/AlphaTip.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/showroom/PartDetailCard.h"
#include "game/showroom/PartPopup.h"
#include "game/showroom/PartsPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::CarPart;
using Game::CurrencyType;
using Game::PartRarity;
using Game::PartType;
using Game::ShopSystem;

// Every record differs only in id, type and rarity, so all tests share one set of numbers. Stages
// run from 0 to 3, the last at 400 experience, and hp grows evenly from 50 at stage 0 to 110 at
// stage 3, 20 per stage.
Game::PartConfig Part(int id, PartType type, PartRarity rarity) {
    Game::PartConfig part;
    part.id = id;
    part.type = type;
    part.rarity = rarity;
    part.basicPerf = {0.0f, 50, 0, 0};
    part.topPerf = {0.0f, 110, 0, 0};
    // Indexed by stage: 99 experience is still stage 0, 100 is stage 1, and 400 is the maximum,
    // above which no experience is kept.
    part.stageExps = {0, 100, 200, 400};
    part.coinCostFactor = 0.5f;
    return part;
}

// Cars 0 (in use) and 1; armor parts of each rarity (ids 0 to 2) and an engine part (3), stages
// starting at 0, 100, 200 and 400 experience, half a coin per point fed in; no part owned, the
// install tutorial finished. A fed part keeps 0.9 of its experience per stage it had.
class PartScreens : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::SceneFile::RegisterLoaders();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        // The id doubles as the position in both lists, so car 0 in the configuration matches the
        // model at index 0.
        for (int id = 0; id < 2; ++id) {
            Game::CarConfig car;
            car.id = id;
            config->carSystem.cars.push_back(car);
            auto model = std::make_shared<Game::CarModel>();
            model->configId = id;
            model->unlocked = true;
            cars.push_back(model);
        }
        // Give() uses the config id as an index into this list, so a new record must go at the
        // position equal to its id.
        config->partSystem.parts = {Part(0, PartType::Armor, PartRarity::Common),
                                    Part(1, PartType::Armor, PartRarity::Rare),
                                    Part(2, PartType::Armor, PartRarity::Epic),
                                    Part(3, PartType::Engine, PartRarity::Common)};
        // The configuration is a shared static setting, set up before any part is given or any
        // screen is shown.
        Game::DefaultGameConfiguration::SetActive(config);
        Game::CarSystem::SetCars(cars, 0);
        Game::TutorialSystem::FinishTutorial(Game::TutorialStep::InstallPart);
        graphics = Engine::GameObject::Create("Graphics")->AddComponent<Game::GraphicManager>();
        // Playing() dereferences the sound manager's instance without a null check, so one has to
        // exist before a test asks about a sound.
        Game::Testing::MakeSoundManager();
        // The hook is global. It is kept here and put back in TearDown, because the replacement
        // captures this fixture and would dangle once the test object is gone.
        savedInfo = Game::UIRequests::ShowInfoPopup;
        // Records the request instead of opening a popup, and returns true to the caller. Tests
        // read the requests from infos in the order they came.
        Game::UIRequests::ShowInfoPopup = [this](Game::PopupRequest request) {
            infos.push_back(std::move(request));
            return true;
        };
        list = Load<Game::PartsPopup>("UI/PartsPopup");
        popup = Load<Game::PartPopup>("UI/PartPopup");
        toast = Load<Game::GenericTip>("UI/GenericTip");
        world->Step();
    }
    void TearDown() override {
        // The pointers start as null, and TearDown also runs after a fatal failure in SetUp, so
        // the ones never filled have to be skipped.
        for (Engine::Component* c : std::vector<Engine::Component*>{list, popup, toast, graphics})
            if (c) Engine::Object::Destroy(c->gameObject());
        world->Step();
        ui.windows.clear();
        Game::UIRequests::ShowInfoPopup = savedInfo;
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        // Owned parts and cars are static state that outlives the fixture. Clearing them lets the
        // next test start with no part owned.
        Game::PartSystem::ResetData();
        Game::CarSystem::SetCars({}, 0);
        RaceFlow::TearDown();
    }
    template <class T> T* Load(const char* path) { return LoadWindow<T>(path, true); }
    // An owned part of a record with that experience and combo.
    std::shared_ptr<CarPart> Give(int configId, int exp, int comboCar = -1, float comboRate = 0.0f) {
        // The experience and combo are written after the part is handed over, through the shared
        // pointer, so every holder of this instance sees them. Set them before showing a screen
        // that sorts or labels by them.
        auto part = Game::PartSystem::GivePart(config->partSystem.parts[static_cast<size_t>(configId)],
                                               Game::PartStatusSource::Debug);
        part->exp = exp;
        part->comboCar = comboCar;
        part->comboRate = comboRate;
        return part;
    }
    // The parts on active cards in the order of the cards, so comparing with a vector checks both
    // the filter and the sorting. Inactive cards are left out.
    std::vector<std::shared_ptr<CarPart>> Listed() const {
        std::vector<std::shared_ptr<CarPart>> parts;
        for (const auto& card : list->Cards())
            if (card && card->gameObject()->activeSelf()) parts.push_back(card->Part());
        return parts;
    }
    // Finds the card by the part's identity, not its record, so two parts of the same config id
    // stay distinct. Gives null when no active card holds the part; the popup keeps ownership of
    // the card.
    Game::ItemCard* CandidateOf(const std::shared_ptr<CarPart>& part) const {
        for (const auto& card : popup->Cards())
            if (card && card->gameObject()->activeSelf() && card->Part() == part) return card.get();
        return nullptr;
    }
    // Clicks the card as a player would, so a second call for the same part deselects it. The
    // assertion leaves only this helper on failure: the test is marked failed but runs on.
    void Select(const std::shared_ptr<CarPart>& part) {
        Game::ItemCard* card = CandidateOf(part);
        ASSERT_NE(card, nullptr);
        popup->OnCardClick(card);
    }
    // Reads the owned parts back from the storage property rather than from the part system. Tests
    // search the result by pointer, which works because the property holds the same instances that
    // Give() returned.
    static std::vector<std::shared_ptr<CarPart>> Stored() {
        return Tamsol::Storage::Storage::GetProperty<std::vector<std::shared_ptr<CarPart>>>(
                   Game::PartSystem::CarPartsKey, {}, Game::PartSystem::DataContainerKey)
            ->Value();
    }
    // For labels that hold literal text, such as numbers. Labels set by a localization key are
    // checked through LocalizedStringKey() instead.
    static std::string Text(const Engine::Ref<Vantrel::UI::Label>& label) {
        return label->LabelController().NonLocalizedText();
    }
    bool Playing(Game::SoundManager::Sound sound) const {
        return Game::SoundManager::Instance()->GetSfxSource(sound) != nullptr;
    }
    // A missing object counts as not shown, so a false expectation also passes when the reference
    // is empty. Only the object's own flag is read, not that of its parents.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }

    std::shared_ptr<Game::DefaultGameConfiguration> config;
    std::vector<std::shared_ptr<Game::CarModel>> cars;
    Game::GraphicManager* graphics = nullptr;
    Game::PartsPopup* list = nullptr;
    Game::PartPopup* popup = nullptr;
    Game::GenericTip* toast = nullptr;
    // The popup hook as it was before SetUp replaced it.
    Game::Hook<bool(Game::PopupRequest)> savedInfo;
    std::vector<Game::PopupRequest> infos;
};

// ---- the parts list ----

TEST_F(PartScreens, TheListShowsTheBestPartsFirstAndScrollsToTheInstalledOne) {
    // Given in an order unlike the expected one, so the list has to sort them: the rare part leads
    // although it has stage 0, and 200 experience puts the staged part at stage 2.
    const auto common = Give(0, 0);
    const auto rare = Give(1, 0);
    const auto staged = Give(0, 200);
    // The combo belongs to car 1, which is not in use, yet the part still ranks above the plain
    // one.
    const auto combo = Give(0, 0, 1, 0.1f);
    Give(3, 0); // an engine part, not listed
    // Installed before the list is shown, so that the list opens with a current part to find.
    Game::PartSystem::InstallPart(staged);
    list->Show(PartType::Armor);
    world->Step(2);
    EXPECT_EQ(Listed(), (std::vector<std::shared_ptr<CarPart>>{rare, staged, combo, common}))
        << "rarity, then stage, then combo";
    // The installed part comes second, after the rare one.
    EXPECT_EQ(list->CurrentIndex(), 1);
    EXPECT_FALSE(Shown(list->emptyTip));
    EXPECT_EQ(list->titleLabel->LabelController().LocalizedStringKey(), "PART_ARMOR");
    EXPECT_TRUE(Shown(list->Cards()[1]->uninstallButton));
    EXPECT_TRUE(Shown(list->Cards()[1]->highlighter));
    EXPECT_TRUE(Shown(list->Cards()[0]->installButton));
    EXPECT_FALSE(Shown(list->Cards()[0]->installTutorialTip)) << "the tutorial is finished";
    // The jump to the installed part is delayed: it is still pending after two steps and has run
    // five steps later.
    EXPECT_TRUE(list->IsInvoking("JumpToCurrent"));
    world->Step(5);
    EXPECT_FALSE(list->IsInvoking("JumpToCurrent"));
}

TEST_F(PartScreens, ATypeWithoutPartsShowsOnlyTheEmptyTip) {
    // An armor part is owned, so the empty list below comes from filtering by type and not from
    // owning nothing.
    Give(0, 0);
    list->Show(PartType::Melee);
    world->Step(2);
    EXPECT_TRUE(Shown(list->emptyTip));
    EXPECT_TRUE(Listed().empty());
    // With nothing listed there is no current index, which is given as -1.
    EXPECT_EQ(list->CurrentIndex(), -1);
}

struct ComboCase {
    // Becomes the end of the test's name, so it must be unique within the suite and use only
    // letters, digits and underscores.
    const char* name;
    // Compared with car 0, the one in use: 0 turns the combo on, 1 leaves it off.
    int comboCar;
    bool labels; // the combo labels show
};

class PartCombo : public PartScreens, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(PartCombo, TheComboLabelsShowOnlyWhileTheComboCarIsInUse) {
    const auto part = Give(0, 0, GetParam().comboCar, 0.25f);
    list->Show(PartType::Armor);
    world->Step(2);
    Game::PartDetailCard* card = list->Cards()[0].get();
    EXPECT_EQ(card->hpComboLabel->gameObject()->activeSelf(), GetParam().labels);
    if (GetParam().labels) {
        EXPECT_EQ(Text(card->hpComboLabel), "(+25%)");
        EXPECT_EQ(Text(card->hpLabel), "+62") << "50 hp with a quarter more, 62.5 rounded half to even";
    } else {
        EXPECT_EQ(Text(card->hpLabel), "+50");
    }
    EXPECT_FALSE(card->speedPanel->activeSelf()) << "no speed";
    // The upgrade screen must agree with the list about the same part. The combo tip stays visible
    // in both cases, and only the check and wrong icons swap.
    popup->Show(part);
    EXPECT_EQ(popup->hpComboLabel->gameObject()->activeSelf(), GetParam().labels);
    EXPECT_EQ(Shown(popup->comboWrongIcon), !GetParam().labels);
    EXPECT_EQ(Shown(popup->comboCheckIcon), GetParam().labels);
    EXPECT_TRUE(Shown(popup->comboTip)) << "a part with a combo explains it";
}

INSTANTIATE_TEST_SUITE_P(, PartCombo, ::testing::Values(ComboCase{"ComboCarInUse", 0, true},
                                                        ComboCase{"ComboCarNotInUse", 1, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- the part upgrade screen ----

TEST_F(PartScreens, TheCandidatesAreTheLowerOrEqualRarityPartsNotInstalledLowestFirst) {
    // The part being upgraded is itself of a fitting rarity but must not appear among its own
    // candidates.
    const auto part = Give(1, 0);
    const auto low = Give(0, 0);
    // The same record as the upgraded part but another instance, so it may be fed in.
    const auto equal = Give(1, 0);
    Give(2, 0);                       // epic: too rare
    // Common and therefore of a fitting rarity; it is left out only because it is installed.
    const auto installed = Give(0, 100);
    Game::PartSystem::InstallPart(installed);
    popup->Show(part);
    std::vector<std::shared_ptr<CarPart>> shown;
    for (const auto& card : popup->Cards())
        if (card && card->gameObject()->activeSelf()) shown.push_back(card->Part());
    EXPECT_EQ(shown, (std::vector<std::shared_ptr<CarPart>>{low, equal}));
    Game::PartCard* face = CandidateOf(low)->GetPartCard();
    EXPECT_EQ(face->nameLabel->LabelController().LocalizedStringKey(), "STAGE_NO");
    EXPECT_FALSE(face->activeIcon->enabled());
}

TEST_F(PartScreens, ASelectionPastTheNextStageFillsAboveOneAndPreviewsTheStageReached) {
    const auto part = Give(0, 0);
    const auto fed = Give(0, 250); // stage 2: 250 x 0.81 = 202.5, 202 fed
    popup->Show(part);
    EXPECT_FALSE(popup->newStageLabel->gameObject()->activeSelf());
    Select(fed);
    // The fill is the fed points over the width of the next stage, 202 / 100, and is not capped at
    // 1.
    EXPECT_NEAR(popup->progressBar->fillValue, 2.02f, 1e-5f);
    EXPECT_TRUE(popup->newStageLabel->gameObject()->activeSelf());
    EXPECT_EQ(Text(popup->newStageLabel), "3") << "two stages up, counted from 1";
    EXPECT_EQ(Text(popup->progressLabel), "202/100");
    EXPECT_TRUE(Shown(popup->progressFullIcon));
    EXPECT_FALSE(Shown(popup->progressIcon));
    EXPECT_EQ(popup->newHpLabel->Value(), 90.0f) << "stage 2 of 3 between 50 and 110";
    EXPECT_TRUE(CandidateOf(fed)->GetPartCard()->activeIcon->enabled());
    // The second click on the same card undoes the selection, and the preview has to go back to
    // empty.
    Select(fed);
    EXPECT_FALSE(popup->newStageLabel->gameObject()->activeSelf()) << "deselected";
    EXPECT_NEAR(popup->progressBar->fillValue, 0.0f, 1e-6f);
}

struct PriceCase {
    const char* name;
    // Raw experience of the two fed parts. All cases stay below 100, so both parts are at stage 0
    // and feed in without loss.
    int fedExp1;
    int fedExp2;
    // Half of the summed experience, rounded once on the total: 30 + 50 gives 40.
    int price;
    int stageAfter;
};

class PartPrice : public PartScreens, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(PartPrice, AnUpgradeTakesHalfACoinPerPointFedAndCheersAStageUp) {
    const PriceCase& c = GetParam();
    ShopSystem::SetCurrency(CurrencyType::Coin, 1000);
    const auto part = Give(0, 0);
    const auto first = Give(0, c.fedExp1);
    const auto second = Give(0, c.fedExp2);
    popup->Show(part);
    Select(first);
    Select(second);
    EXPECT_EQ(popup->Price(), c.price);
    EXPECT_EQ(Text(popup->priceLabel), std::to_string(c.price));
    popup->OnUpgradeClick();
    EXPECT_EQ(ShopSystem::Coins(), 1000 - c.price);
    EXPECT_EQ(part->Stage(), c.stageAfter);
    // The cheer depends on the stage gained: 70 + 50 = 120 passes the 100 of stage 1, while 30 +
    // 50 = 80 does not and stays silent.
    EXPECT_EQ(Playing(Game::SoundManager::Sound::Achievement), c.stageAfter > 0);
    EXPECT_TRUE(popup->SelectedParts().empty());
    const auto stored = Stored();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), first), 0);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), second), 0);
}

// The two rounding cases belong together: 51 points cost 25.5, which becomes 26, and 49 cost 24.5,
// which becomes 24. Always rounding halves up would fail the second, always down the first.
INSTANTIATE_TEST_SUITE_P(, PartPrice, ::testing::Values(PriceCase{"SameStage", 30, 50, 40, 0},
                                                        PriceCase{"StageUp", 70, 50, 60, 1},
                                                        PriceCase{"HalfToEven", 31, 20, 26, 0},
                                                        PriceCase{"HalfToEvenDown", 29, 20, 24, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PartScreens, TooFewCoinsOnlyOpensTheNotEnoughPopup) {
    ShopSystem::SetCurrency(CurrencyType::Coin, 10);
    const auto part = Give(0, 0);
    // 60 points cost 30 coins, more than the 10 owned.
    const auto fed = Give(0, 60);
    popup->Show(part);
    Select(fed);
    popup->OnUpgradeClick();
    // Fatal on purpose, since the next line reads the first request.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].titleParameter, "COINS");
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Unavailable));
    EXPECT_EQ(ShopSystem::Coins(), 10);
    EXPECT_EQ(part->exp, 0);
    const auto stored = Stored();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), fed), 1);
}

TEST_F(PartScreens, AutoSelectSkipsComboPartsAndSumsRawExperience) {
    const auto part = Give(0, 0);
    // Auto-select goes on until the raw sum reaches what the next stage needs: 5 is too little,
    // the combo part is passed over, and 5 + 100 = 105 is enough, so the spare part stays
    // unselected.
    const auto small = Give(0, 5);
    const auto combo = Give(0, 60, 1, 0.1f);
    const auto staged = Give(0, 100);   // stage 1: feeds 90
    const auto spare = Give(0, 300);    // never reached
    popup->Show(part);
    popup->OnAutoSelectClick();
    EXPECT_EQ(popup->SelectedParts(), (std::vector<std::shared_ptr<CarPart>>{small, staged}))
        << "5 + 100 raw reaches the next stage at 100";
    EXPECT_FALSE(CandidateOf(combo)->GetPartCard()->activeIcon->enabled());
    EXPECT_FALSE(CandidateOf(spare)->GetPartCard()->activeIcon->enabled());
    // The label counts the weighted points, 5 + 90 = 95, so the stage that ended the selection is
    // not reached and no new stage is previewed.
    EXPECT_EQ(Text(popup->progressLabel), "95/100") << "weighted, it stays short of the stage";
    EXPECT_FALSE(popup->newStageLabel->gameObject()->activeSelf());
}

TEST_F(PartScreens, AnUpgradePastTheMaximumChargesOnlyTheConsumedPartsAndLeavesTheRestOwned) {
    ShopSystem::SetCurrency(CurrencyType::Coin, 1000);
    // Stage 2, with 100 points missing to the maximum of 400.
    const auto part = Give(0, 300);
    const auto fills = Give(0, 150); // stage 1: feeds 135, past the 400 maximum
    const auto left = Give(0, 50);
    popup->Show(part);
    Select(fills);
    Select(left);
    // Selected parts are consumed in turn only until the maximum is reached. The first brings 300
    // + 135 = 435, so the second is selected but not consumed.
    EXPECT_EQ(popup->ConsumedParts(), (std::vector<std::shared_ptr<CarPart>>{fills}));
    // The price counts raw experience, 150 x 0.5, although only 135 points are fed in.
    EXPECT_EQ(popup->Price(), 75) << "half of 150, not of 200";
    popup->OnUpgradeClick();
    EXPECT_EQ(ShopSystem::Coins(), 925);
    // Capped at the maximum; the 35 points beyond it are lost.
    EXPECT_EQ(part->exp, 400);
    const auto stored = Stored();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), fills), 0);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), left), 1) << "left owned, unpaid";
    EXPECT_EQ(Text(popup->progressLabel), "MAX");
}

struct TipCase {
    const char* name;
    // Experience of the part being upgraded, not of the one fed in.
    int exp;
    bool select;
    const char* tip;
};

class PartTips : public PartScreens, public ::testing::WithParamInterface<TipCase> {};

TEST_P(PartTips, ARefusedUpgradeTellsWhyAndChargesNothing) {
    const TipCase& c = GetParam();
    // Far more than the 25 coins the fed part would cost, so a lack of coins cannot be the reason
    // for the refusal.
    ShopSystem::SetCurrency(CurrencyType::Coin, 1000);
    const auto part = Give(0, c.exp);
    const auto fed = Give(0, 50);
    popup->Show(part);
    if (c.select) Select(fed);
    popup->OnUpgradeClick();
    // One step passes between the click and the check of the toast.
    world->Step();
    // Checks the whole hierarchy, unlike Shown(), so a tip under an inactive parent does not count
    // as visible.
    ASSERT_TRUE(toast->tip->gameObject()->activeInHierarchy());
    EXPECT_EQ(toast->tip->Text(), c.tip);
    EXPECT_EQ(ShopSystem::Coins(), 1000);
    EXPECT_EQ(part->exp, c.exp);
}

// The second case selects a part, so its tip can only come from the upgraded part already being at
// 400.
INSTANTIATE_TEST_SUITE_P(, PartTips, ::testing::Values(TipCase{"NothingSelected", 0, false, "SELECT_PARTS_TIP"},
                                                       TipCase{"AtTheMaximum", 400, true, "PART_MAX_STAGE_TIP"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
