// Car looks: the ten-integer and stored forms of a look, item ids and prices, and what the "Visuals"
// container holds on a real storage file from a fresh start on.
#include "GarageTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/EngineTestWorld.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/SetMaterialPropertyBlock.h"
#include "game/garage/VisualSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Game::VisualPart;
using Game::VisualProfile;
using Game::VisualStatusSource;
using Game::VisualSystem;
using Game::VisualType;
using GarageTesting::Garage;

// The array type guarantees ten values, so FromArray does not return null here and can be
// dereferenced.
VisualProfile Profile(std::array<int, 10> values) {
    return *VisualProfile::FromArray(values);
}

// ---- the forms of a look ---------------------------------------------------------------------------

TEST(VisualProfileForms, ANewLookIsTenZerosAndEveryLookSurvivesItsArrayForm) {
    EXPECT_EQ(VisualProfile{}.ToArray(), (std::array<int, 10>{}));
    // The first value is the car id and the other nine are item indices. The third case includes
    // -1 and 40 to show that the conversion neither checks nor clamps an index.
    const std::array<int, 10> cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {7, -1, 40, 0, 1, 0, 2, 2, 5, 1}};
    for (const auto& values : cases) {
        const VisualProfile profile = Profile(values);
        EXPECT_EQ(profile.ToArray(), values);
        EXPECT_EQ(*VisualProfile::FromArray(profile.ToArray()), profile);
    }
    // Field by field: position i + 1 of the array is the index of type i.
    VisualProfile profile;
    // Each type gets a different value, so two swapped fields would show up in the array. The car
    // id stays 0 because SetIndex writes only the nine indices.
    for (int type = 0; type < 9; ++type) profile.SetIndex(static_cast<VisualType>(type), 10 + type);
    EXPECT_EQ(profile.ToArray(), (std::array<int, 10>{0, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(profile.bodyColorIndex, 10);
    // Skirt is type 3 and decal is type 8, which gives 10 + 3 and 10 + 8.
    EXPECT_EQ(profile.skirtIndex, 13);
    EXPECT_EQ(profile.decalIndex, 18);
}

// Fewer than ten values give null instead of a partly filled look. Extra values are ignored, so
// the trailing 99 disappears.
TEST(VisualProfileForms, ALookFromOutsideNeedsTenValues) {
    const std::vector<int> nine{2, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(VisualProfile::FromArray(nine), nullptr);
    EXPECT_EQ(VisualProfile::FromArray({}), nullptr);
    const std::vector<int> eleven{2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
    ASSERT_NE(VisualProfile::FromArray(eleven), nullptr);
    EXPECT_EQ(VisualProfile::FromArray(eleven)->ToArray(), (std::array<int, 10>{2, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// The types 9 and -1 lie just outside the valid range 0 to 8. Reading one gives -1 and writing one
// changes nothing.
TEST(VisualProfileForms, ATypeOutsideTheNineReadsMinusOneAndWritesNothing) {
    VisualProfile profile = Profile({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const VisualProfile before = profile;
    EXPECT_EQ(profile.GetIndex(static_cast<VisualType>(9)), -1);
    EXPECT_EQ(profile.GetIndex(static_cast<VisualType>(-1)), -1);
    profile.SetIndex(static_cast<VisualType>(9), 42);
    profile.SetIndex(static_cast<VisualType>(-1), 42);
    EXPECT_EQ(profile, before);
    const auto copy = profile.Clone();
    copy->SetIndex(VisualType::Rims, 0);
    // Rims is type 6, so its value sits at array position 7, which holds 8. The clone's index was
    // set to 0 without touching this one.
    EXPECT_EQ(profile.rimIndex, 8) << "a clone is a copy";
    EXPECT_EQ(profile.GetVisual(VisualType::Hood), (VisualPart{VisualType::Hood, 1, 6}));
}

TEST(VisualProfileForms, ItemIdsNameTheCarTheTypeAndTheIndex) {
    // The id is built from the car, the number of the type and the index, so rims, type 6, with
    // index 2 on car 3 become Car3_6_2. These strings are also what the file stores for unlocked
    // items, so renumbering the types would change what saved ids mean.
    EXPECT_EQ((VisualPart{VisualType::Rims, 3, 2}.Id()), "Car3_6_2");
    EXPECT_EQ((VisualPart{VisualType::BodyColor, 0, 0}.Id()), "Car0_0_0");
    EXPECT_EQ((VisualPart{VisualType::BumperFront, 3, 2}.Id()), "Car3_1_2");
    EXPECT_STREQ(VisualSystem::GetTypeLocaleString(VisualType::RimsColor), "RIMS_COLOR");
    EXPECT_STREQ(VisualSystem::GetTypeLocaleString(static_cast<VisualType>(9)), "");
    // A hood has no colour to report, and the answer is opaque magenta.
    EXPECT_EQ((VisualPart{VisualType::Hood, 0, 1}.Color()), (Engine::Color{1, 0, 1, 1}));
}

// ---- the store -------------------------------------------------------------------------------------

class Looks : public Garage {
protected:
    void SetUp() override {
        Garage::SetUp();
        // The first number is the car id, not the position in this list: cars 0, 1 and 3 have a
        // default look, and car 2 has none on purpose.
        config->visualSystem.defaultProfiles = {Profile({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
                                                Profile({1, 2, 0, 1, 0, 0, 1, 0, 3, 0}),
                                                Profile({3, 1, 1, 1, 1, 1, 1, 1, 1, 1})};
        // In a price row -1 stands for any car or any index. Decals get no row, so a test can see
        // an item without a price.
        config->visualSystem.prices = {{VisualType::Rims, 3, 2, 60},
                                       {VisualType::BodyColor, -1, -1, 20},
                                       {VisualType::Rims, -1, -1, 40}};
        // Hood is left out although the test car has hoods, so a test can tell a type that is not
        // offered from one with no items.
        config->visualSystem.validTypes = {VisualType::BodyColor, VisualType::Decal, VisualType::Rims,
                                           VisualType::RimsColor};
        config->visualSystem.unlockAllGems = 300;
        // Garage::SetUp activated the configuration before the looks were filled in, so it is made
        // active again.
        Activate();
        handler = [this](const VisualPart& part, VisualStatusSource source) { events.push_back({part, source}); };
        VisualSystem::OnPartStatusChange.Add(handler);
    }
    void TearDown() override {
        // The handler captures this and the preview is static state, so both are cleared before
        // the base fixture goes down.
        VisualSystem::OnPartStatusChange.Remove(handler);
        VisualSystem::SetPreviewProfile(nullptr);
        Garage::TearDown();
    }
    nlohmann::json StoredLooks(const std::string& key) const { return Stored("Visuals", key); }

    // Holds the part by value, so the log does not depend on the object the event passed.
    struct Change {
        VisualPart part;
        VisualStatusSource source;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> events;
    Engine::Event<const VisualPart&, VisualStatusSource>::Handler handler;
};

TEST_F(Looks, AFirstStartUnlocksTheItemsOfEveryDefaultLookAndNothingElse) {
    for (const VisualProfile& profile : config->visualSystem.defaultProfiles)
        for (int type = 0; type < 9; ++type) {
            const VisualPart worn = profile.GetVisual(static_cast<VisualType>(type));
            EXPECT_TRUE(worn.Unlocked()) << worn.Id();
            // The neighbouring index is not worn in any default look, so it must still be locked.
            VisualPart other = worn;
            other.index += 1;
            EXPECT_FALSE(other.Unlocked()) << other.Id();
        }
    EXPECT_FALSE((VisualPart{VisualType::BodyColor, 2, 0}.Unlocked())) << "car 2 has no default look";
    // Three default looks with nine types each give 27 ids. Entry 9 is therefore the first item of
    // the second look: car 1, body colour, index 2.
    EXPECT_EQ(VisualSystem::UnlockedVisualIds().size(), 27u);
    EXPECT_EQ(VisualSystem::UnlockedVisualIds()[9], "Car1_0_2") << "in configuration and type order";
}

TEST_F(Looks, UnlockingEverythingOfACarStoresItsIdOnceAndLeavesTheIdList) {
    // Kept to show that unlocking a whole car is recorded in a separate list of car ids and adds
    // no item ids.
    const std::size_t ids = VisualSystem::UnlockedVisualIds().size();
    // Called twice on purpose: the second call must not store the car id again.
    VisualSystem::UnlockAll(3);
    VisualSystem::UnlockAll(3);
    // Indices 0 to 3 are covered although the default look of car 3 wears only index 1, so the
    // answer comes from the car as a whole and not from single ids.
    for (int type = 0; type < 9; ++type)
        for (int index = 0; index < 4; ++index)
            EXPECT_TRUE((VisualPart{static_cast<VisualType>(type), 3, index}.Unlocked()));
    EXPECT_FALSE((VisualPart{VisualType::Rims, 1, 2}.Unlocked()));
    EXPECT_EQ(VisualSystem::UnlockedVisualIds().size(), ids);
    EXPECT_EQ(StoredLooks("AllVisualsUnlockedCars"), nlohmann::json::array({3}));
    EXPECT_TRUE(events.empty()) << "unlocking a whole car raises no event";
    // After the restart the answer has to come from the file, not from the list held in memory.
    Restart();
    Activate();
    EXPECT_TRUE(VisualSystem::IsAllUnlocked(3)) << "read back from the file";
}

// UnlockPart does not look for an existing id, so each call appends one and raises an event. The
// length of the id list is therefore not the number of different items.
TEST_F(Looks, AnItemUnlockedTwiceIsStoredTwice) {
    const VisualPart rims{VisualType::Rims, 1, 2};
    ASSERT_FALSE(rims.Unlocked());
    VisualSystem::UnlockPart(rims);
    VisualSystem::UnlockPart(rims);
    EXPECT_TRUE(rims.Unlocked());
    const nlohmann::json stored = StoredLooks("UnlockedVisualIds");
    ASSERT_TRUE(stored.is_array());
    EXPECT_EQ(std::count(stored.begin(), stored.end(), "Car1_6_2"), 2);
    // 27 default ids and 2 new ones.
    EXPECT_EQ(stored.size(), 29u) << "the default ids, then the two";
    EXPECT_EQ(events, (std::vector<Change>{{rims, VisualStatusSource::Unlock}, {rims, VisualStatusSource::Unlock}}));
}

// Rims 2 of car 3 match both the exact row at 60 and the general rims row at 40, and the exact row
// wins. Other rims fall back to 40.
TEST_F(Looks, AnItemsOwnPriceRowWinsOverItsTypesRow) {
    struct Case {
        VisualPart part;
        int gems; // -1: no price
    } cases[] = {
        {{VisualType::Rims, 3, 2}, 60}, {{VisualType::Rims, 3, 0}, 40}, {{VisualType::Rims, 3, 1}, 40},
        {{VisualType::Rims, 1, 2}, 40}, {{VisualType::BodyColor, 0, 5}, 20}, {{VisualType::Decal, 0, 1}, -1},
    };
    for (const Case& c : cases) {
        // Price gives null when no row matches, which the table writes as -1.
        const Game::VisualPriceConfig* price = c.part.Price();
        EXPECT_EQ(price ? price->gems : -1, c.gems) << c.part.Id();
    }
}

TEST_F(Looks, ACarSeenForTheFirstTimeGetsOneStoredCopyOfItsDefault) {
    // Looks are created on demand: before the first GetProfile call the container has no such key,
    // and Stored returns null.
    EXPECT_EQ(StoredLooks("VisualProfiles"), nullptr);
    const auto profile = VisualSystem::GetProfile(1);
    EXPECT_EQ(*profile, config->visualSystem.defaultProfiles[1]);
    // Handing out the configuration's own object would let a later install change the default look
    // itself.
    EXPECT_NE(profile.get(), &config->visualSystem.defaultProfiles[1]) << "a copy";
    const nlohmann::json stored = StoredLooks("VisualProfiles");
    ASSERT_EQ(stored.size(), 1u);
    // In the file a look is an object with named fields rather than the array of ten. The values
    // 1, 2, 0, 1, 0, 0, 1, 0, 3, 0 map onto these names in order.
    EXPECT_EQ(stored[0], (nlohmann::json{{"carId", 1}, {"bodyColorIndex", 2}, {"bumperFrontIndex", 0},
                                         {"bumperRearIndex", 1}, {"skirtIndex", 0}, {"hoodIndex", 0},
                                         {"spoilerIndex", 1}, {"rimIndex", 0}, {"rimColorIndex", 3},
                                         {"decalIndex", 0}}));
    // Compares pointers: callers share one object, so a change made through one is seen by the
    // others.
    EXPECT_EQ(VisualSystem::GetProfile(1), profile) << "later calls give the stored object";
    EXPECT_EQ(StoredLooks("VisualProfiles").size(), 1u);
}

TEST_F(Looks, ACarWithoutADefaultLookGetsAStoredLookOfZeros) {
    // Car 6 has no default look and is not in the car catalogue either, yet the call still creates
    // and stores a look that carries its id.
    const auto profile = VisualSystem::GetProfile(6);
    EXPECT_EQ(profile->ToArray(), (std::array<int, 10>{6, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(StoredLooks("VisualProfiles"), nlohmann::json::array({nlohmann::json{
                                                 {"carId", 6}, {"bodyColorIndex", 0}, {"bumperFrontIndex", 0},
                                                 {"bumperRearIndex", 0}, {"skirtIndex", 0}, {"hoodIndex", 0},
                                                 {"spoilerIndex", 0}, {"rimIndex", 0}, {"rimColorIndex", 0},
                                                 {"decalIndex", 0}}}));
}

TEST_F(Looks, InstallingWritesTheStoredLookAndSurvivesARestart) {
    const VisualPart decal{VisualType::Decal, 3, 2};
    // The default look of car 3 wears decal 1, so decal 2 is not installed yet.
    EXPECT_FALSE(decal.Installed());
    VisualSystem::InstallPart(decal);
    EXPECT_TRUE(decal.Installed());
    EXPECT_EQ(events, (std::vector<Change>{{decal, VisualStatusSource::Install}}));
    // Restarting makes the checks below depend on what InstallPart wrote to the file.
    Restart();
    Activate();
    EXPECT_EQ(VisualSystem::GetProfile(3)->decalIndex, 2);
    EXPECT_EQ(VisualSystem::GetProfile(3)->rimIndex, 1) << "the rest of its default look";
}

// The player car's customizer, as the hooks give it to the looks.
class LooksOnACar : public Looks {
protected:
    void SetUp() override {
        Looks::SetUp();
        Engine::GameObject* go = Engine::GameObject::Create("Car");
        // The object stays inactive until every field below is set, so nothing that runs on
        // activation meets a half-filled customizer.
        go->SetActive(false);
        customizer = go->AddComponent<Game::CarCustomizer>();
        customizer->carId = 3;
        customizer->carPainter = go->AddComponent<Game::CarMaterialPropertyBlock>();
        auto& looks = customizer->customizableConfig;
        // The length of each list sets how many items of that type the car offers, and an item's
        // index is its position in the list. Decals are left unset, so the car has none.
        looks.bodyColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        looks.rimColors = {{1, 1, 1, 1}};
        looks.hoods = {"a", "b"};
        looks.rims = {"", "", ""};
        go->SetActive(true);
        // The lambda reads the member at call time. It captures this, so TearDown must put the
        // saved hook back before the fixture is destroyed.
        VisualSystem::Customizer = [this] { return customizer; };
        // Matches the carId given to the customizer above, so the looks and the body agree on
        // which car is shown.
        VisualSystem::PlayerCarModel = []() -> std::optional<int> { return 3; };
    }
    void TearDown() override {
        VisualSystem::Customizer = savedCustomizer;
        VisualSystem::PlayerCarModel = savedModel;
        Looks::TearDown();
    }
    Engine::Testing::TestWorld world;
    // A plain pointer to the component, which the fixture does not delete.
    Game::CarCustomizer* customizer = nullptr;
    Game::Hook<Game::CarCustomizer*()> savedCustomizer = VisualSystem::Customizer;
    Game::Hook<std::optional<int>()> savedModel = VisualSystem::PlayerCarModel;
};

// An item is offered only when its type is in validTypes and the car's own list has an entry for
// it. The items carry car 3, the id from the PlayerCarModel hook.
TEST_F(LooksOnACar, TheGarageOffersTheValidTypesOfThePlayersCarOnly) {
    EXPECT_TRUE(VisualSystem::GetParts(VisualType::Hood).empty()) << "hoods are not a valid type";
    EXPECT_EQ(VisualSystem::GetParts(VisualType::Rims),
              (std::vector<VisualPart>{{VisualType::Rims, 3, 0}, {VisualType::Rims, 3, 1}, {VisualType::Rims, 3, 2}}));
    EXPECT_EQ(VisualSystem::GetParts(VisualType::BodyColor).size(), 3u);
    // Decal is a valid type, so here the empty result comes from the car's empty list, unlike the
    // hoods above.
    EXPECT_TRUE(VisualSystem::GetParts(VisualType::Decal).empty()) << "the car has no decals";
    // With a customizer present the colour is looked up by index in the car's list: index 2 is
    // blue.
    EXPECT_EQ((VisualPart{VisualType::BodyColor, 3, 2}.Color()), (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ((VisualPart{VisualType::RimsColor, 3, 0}.Color()), (Engine::Color{1, 1, 1, 1}));
}

TEST_F(LooksOnACar, APreviewAddsUpOnTheCarAndTheStoredLookComesBack) {
    // Puts the stored look on the car first. It has index 1 everywhere, so the body starts out
    // green.
    customizer->UpdateCar(VisualSystem::GetProfile(3));
    VisualSystem::PreviewPart({VisualType::BodyColor, 3, 2});
    // The second preview builds on the first: the rims change and the body colour from the call
    // before must still be there.
    VisualSystem::PreviewPart({VisualType::Rims, 3, 0});
    EXPECT_EQ(customizer->Profile().bodyColorIndex, 2);
    EXPECT_EQ(customizer->Profile().rimIndex, 0);
    EXPECT_EQ(customizer->GetBodyColor(), (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(VisualSystem::GetProfile(3)->bodyColorIndex, 1) << "the preview is not stored";

    // Installing writes to the stored look only. The preview is a separate object that took its
    // decal index 1 from the stored look, so it keeps that value.
    VisualSystem::InstallPart({VisualType::Decal, 3, 0});
    EXPECT_EQ(VisualSystem::GetProfile(3)->decalIndex, 0);
    EXPECT_EQ(VisualSystem::PreviewProfile()->decalIndex, 1) << "installing leaves the preview";

    VisualSystem::ResetPreview();
    EXPECT_EQ(VisualSystem::PreviewProfile(), nullptr);
    // A pointer comparison: after the reset the car wears the stored object itself, not a copy of
    // it.
    EXPECT_EQ(customizer->ProfilePtr(), VisualSystem::GetProfile(3));
    EXPECT_EQ(customizer->GetBodyColor(), (Engine::Color{0, 1, 0, 1}));
    // Paints the body yellow, a colour outside the list, as a marker. If the second reset applied
    // the stored look again, the body would turn green.
    customizer->SetBodyColor({1, 1, 0, 1});
    VisualSystem::ResetPreview();
    EXPECT_EQ(customizer->GetBodyColor(), (Engine::Color{1, 1, 0, 1})) << "a second reset does nothing";
}

} // namespace
