// The match popup from its packaged template, over the garage's catalogue in a real storage file: the
// potential it aims at against the car in use, the countdown with its bounces and its one time-out, the
// accept refused for a car of another class or a missing licence, and the autopilot locked on for an
// autopilot match.
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/Label.h"
#include "framework/ui/Toggle.h"
#include "game/SoundTestSupport.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarSystem.h"
#include "game/garage/GarageTestSupport.h"
#include "game/menus/MatchPopup.h"
#include "game/menus/UIManager.h"
#include "game/race/controls/TouchController.h"
#include "game/track/MapManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::MatchPopup;
using Game::SoundManager;

// Makes the garage fixture usable as a member: the popup tests already derive from the UI fixture,
// so they hold this one and drive its set-up and tear-down by hand through Start and Stop.
struct GarageSetup : GarageTesting::Garage {
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    // gtest leaves TestBody pure virtual in a fixture; without this empty body the struct could
    // not be created as a member.
    void TestBody() override {}
    // Adds the maps to the catalogue's configuration.
    void AddMaps(const std::vector<Game::Map>& maps) {
        for (const auto& map : maps) config->maps.push_back(map);
        Activate();
    }
};

// Map 1 asks for no licence, map 2 for licence 0, which the player does not hold; the player drives car
// 0, a road car.
class MatchPopupTest : public Vantrel::UI::Testing::UITest {
protected:
    // Runs once per suite, and PotentialShown and Countdown are suites of their own, so the host
    // is started and stopped again for each of them.
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void SetUp() override {
        UITest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
        garage.Start();
        std::vector<Game::Map> maps;
        for (int id : {1, 2}) {
            Game::Map map;
            map.id = id;
            map.enabled = true;
            // No licence is -1 rather than 0, because 0 is a real licence id.
            map.license = id == 2 ? 0 : -1;
            map.tracks.push_back(Game::Track{});
            maps.push_back(map);
        }
        garage.AddMaps(maps);
        // The managers are static and outlive a test, so they are reset and initialised once the
        // maps are in the configuration.
        Game::MapManager::Reset();
        Game::CarSystem::Init();
        Game::UIManager::ResetStaticState();
        Engine::SceneFile::RegisterLoaders();
        sound = Game::Testing::MakeSoundManager();
        graphics = Engine::GameObject::Create("Graphics")->AddComponent<Game::GraphicManager>();
        // The potential label is expected to use this colour, written as FF8000 in the cases
        // below.
        graphics->warningColor = Engine::Color(1.0f, 0.5f, 0.0f, 1.0f);
        // The static hooks are swapped for recorders before the popup exists, so a test can read
        // what the popup asked for. Tip keys pile up in order, while tipValues keeps the values of
        // the latest tip.
        MatchPopup::BounceCountdown = [this](Engine::Transform*) { ++bounces; };
        MatchPopup::ShowTip = [this](const std::string& key, float, const std::vector<std::string>& values) {
            tips.push_back(key);
            tipValues = values;
        };
        Game::UIRequests::ShowConfirmPopup = [this](Game::PopupRequest request) {
            confirms.push_back(request.title);
            return true;
        };
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/MatchPopup");
        // A fatal failure here ends SetUp early. gtest then skips the test body but still runs
        // TearDown, which for that reason doesn't touch popup.
        ASSERT_TRUE(prefab);
        FillCanvasWithRoot();
        popup = Engine::Instantiate(*prefab, canvas->transform())->GetComponent<MatchPopup>();
        ASSERT_NE(popup, nullptr);
        BindInstantly(popup);
        Step(2);
    }
    void TearDown() override {
        // The recorders capture this fixture, which is destroyed after the test; left in place,
        // the static hooks would point at a dead object.
        MatchPopup::BounceCountdown = savedBounce;
        MatchPopup::ShowTip = savedTip;
        Game::UIRequests::ShowConfirmPopup = savedConfirm;
        Game::TouchController::SetAutopilotMode(Game::TouchController::Autopilot::Off);
        Game::UIManager::ResetStaticState();
        Game::MapManager::Reset();
        garage.Stop();
        UITest::TearDown();
    }
    // Tests pass -1 as the car type where the class must not matter, and 0 as the potential for a
    // match that asks for none.
    static Game::Match Offer(int map, int carType, int potential, Game::GameRule rule = Game::GameRule::Standard) {
        Game::Match match;
        match.mode = Game::GameMode::Qualifying;
        match.rule = rule;
        match.map = map;
        match.carType = carType;
        match.potential = potential;
        return match;
    }
    // Read from the car model at run time, so the expectations hold whatever potential the
    // catalogue gives car 0.
    int Have() const { return Game::CarSystem::CurrentCarModel()->Potential(); }
    bool Playing(SoundManager::Sound which) const {
        if (!sound) return false;
        // A source counts when it is playing and holds the wanted clip, since another effect may
        // be playing on a different source.
        for (int i = 0; i < sound->SfxSourceCount(); ++i)
            if (sound->SfxSource(i)->isPlaying() && sound->SfxSource(i)->clip() == sound->SfxClip(which)) return true;
        return false;
    }

    GarageSetup garage;
    MatchPopup* popup = nullptr;
    SoundManager* sound = nullptr;
    Game::GraphicManager* graphics = nullptr;
    int bounces = 0;
    std::vector<std::string> tips;
    std::vector<std::string> tipValues;
    std::vector<std::string> confirms;
    // These initialisers run when the fixture is constructed, before SetUp installs the recorders,
    // so they hold the original hooks for TearDown to put back.
    decltype(MatchPopup::BounceCountdown) savedBounce = MatchPopup::BounceCountdown;
    decltype(MatchPopup::ShowTip) savedTip = MatchPopup::ShowTip;
    decltype(Game::UIRequests::ShowConfirmPopup) savedConfirm = Game::UIRequests::ShowConfirmPopup;
};

struct PotentialCase {
    const char* name;
    int below;     // the match's potential above the car's; -1000: a match with no potential
    const char* shown; // {0} the car's potential, {1} the match's
    bool localized;
};
class PotentialShown : public MatchPopupTest, public ::testing::WithParamInterface<PotentialCase> {};

TEST_P(PotentialShown, AgainstTheCarInUse) {
    const PotentialCase& c = GetParam();
    const int have = Have();
    // With a car of potential 100, Short asks for 105 and Above for 90; the -1000 marker gives 0,
    // which means no requirement.
    const int need = c.below == -1000 ? 0 : have + c.below;
    popup->Show(Offer(1, -1, need), [] {});
    Step();
    Vantrel::UI::Label* label = popup->potentialLabel.get();
    // Without a requirement the label shows a translated word, so the key is compared and the test
    // doesn't depend on a language.
    if (c.localized) {
        EXPECT_EQ(label->LocalizedStringKey(), "NONE");
        return;
    }
    std::string expected = c.shown;
    // For a car of 100 against 105, the Short template becomes "<color=#FF8000>100</color>/105+".
    expected.replace(expected.find("{0}"), 3, std::to_string(have));
    expected.replace(expected.find("{1}"), 3, std::to_string(need));
    EXPECT_EQ(label->text(), expected);
}

// FF8000 is the fixture's warning colour: 1.0 gives FF, 0.5 gives 127.5, rounded up to 128 or 80
// in hex, and 0.0 gives 00. An equal potential is enough, so Exact stays uncoloured like Above.
INSTANTIATE_TEST_SUITE_P(, PotentialShown,
                         ::testing::Values(PotentialCase{"Short", 5, "<color=#FF8000>{0}</color>/{1}+", false},
                                           PotentialCase{"Exact", 0, "{0}/{1}+", false},
                                           PotentialCase{"Above", -10, "{0}/{1}+", false},
                                           PotentialCase{"None", -1000, "", true}),
                         [](const ::testing::TestParamInfo<PotentialCase>& param) { return std::string(param.param.name); });

struct CountdownCase {
    float left;       // seconds left when the popup shows
    const char* shown;
    bool bounced;
};
class Countdown : public MatchPopupTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, ShowsTheRoundedSecondsAndBouncesFromTen) {
    const CountdownCase& c = GetParam();
    int timeouts = 0;
    popup->Show(Offer(1, -1, 0), c.left, [] {}, [&] { ++timeouts; });
    // An ordinary frame would take a sixtieth of a second off: 11.5 would fall to about 11.48 and
    // show 11 instead of 12, so the halves could not be tested.
    world->Step(1, 0.0); // a frame that takes no time off

    EXPECT_EQ(popup->countdownLabel->text(), c.shown) << c.left;
    EXPECT_EQ(bounces, c.bounced ? 1 : 0) << c.left;
    EXPECT_EQ(timeouts, 0);
}

// Halves round to the even second: 10.5 shows 10 and bounces, while 11.5 shows 12 and does not.
// Both 0.5 and -0.5 show zero, and -0.5 has not timed out yet because the limit lies at -1.
INSTANTIATE_TEST_SUITE_P(, Countdown,
                         ::testing::Values(CountdownCase{10.5f, "00:10", true}, CountdownCase{11.5f, "00:12", false},
                                           CountdownCase{0.5f, "00:00", true}, CountdownCase{-0.5f, "00:00", true},
                                           CountdownCase{75.0f, "01:15", false}));

TEST_F(MatchPopupTest, TheTimeOutRunsOnceAtMinusOneSecondAndTheCountdownStops) {
    int timeouts = 0;
    popup->Show(Offer(1, -1, 0), 0.5f, [] {}, [&] { ++timeouts; });
    Step(50); // 0.83 s: down to -0.33 s
    EXPECT_EQ(timeouts, 0);
    EXPECT_EQ(popup->countdownLabel->text(), "00:00");
    Step(45); // 1.58 s in all: past -1 s
    EXPECT_EQ(timeouts, 1);
    // A countdown that still ran would lose two more seconds over the next 120 frames, so an equal
    // value proves it has stopped, not just that the callback is held back.
    const float stopped = popup->Expiration();
    Step(120);
    EXPECT_EQ(timeouts, 1) << "once, even while the popup stays";
    EXPECT_FLOAT_EQ(popup->Expiration(), stopped);
}

TEST_F(MatchPopupTest, ACarOfAnotherClassIsRefusedWithTheClassName) {
    int accepted = 0;
    // Map 1 asks for no licence, which leaves the car's class as the one reason to refuse.
    popup->Show(Offer(1, static_cast<int>(Game::CarType::Sports), 0), [&] { ++accepted; });
    Step();
    popup->OnOkClick();
    EXPECT_EQ(accepted, 0);
    EXPECT_TRUE(Playing(SoundManager::Sound::Unavailable));
    EXPECT_EQ(tips, std::vector<std::string>{"CHOOSE_CAR_TIP"});
    EXPECT_EQ(tipValues.size(), 1u);
    EXPECT_TRUE(confirms.empty());

    // The same popup is shown again with a new offer; the shared counter reaches 1 through this
    // second accept alone.
    popup->Show(Offer(1, static_cast<int>(Game::CarType::Road), 0), [&] { ++accepted; });
    Step();
    popup->OnOkClick();
    EXPECT_EQ(accepted, 1) << "the car in use is a road car";
}

TEST_F(MatchPopupTest, AMapWhoseLicenceIsMissingAsksForTheLicence) {
    int accepted = 0;
    // Car type -1 and potential 0 leave the missing licence as the one obstacle, so the refusal
    // must come with a confirm popup and no tip.
    popup->Show(Offer(2, -1, 0), [&] { ++accepted; });
    Step();
    EXPECT_EQ(popup->requireLabel->LocalizedStringKey(), "LICENSE_0");
    EXPECT_EQ(popup->requireLabel->color(), Game::GraphicManager::DangerColor());
    popup->OnOkClick();
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(confirms, std::vector<std::string>{"LICENSE_REQUIRED_TITLE"});
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::LicenseRequired);
    EXPECT_TRUE(Playing(SoundManager::Sound::Unavailable));
    EXPECT_TRUE(tips.empty());
}

TEST_F(MatchPopupTest, AnAutopilotMatchLocksTheSwitchOn) {
    popup->Show(Offer(1, -1, 0, Game::GameRule::Autopilot), [] {});
    Step();
    EXPECT_FLOAT_EQ(popup->autopilot->alpha(), 0.2f);
    EXPECT_TRUE(popup->autoPilotToggle->isOn());
    EXPECT_FALSE(popup->autoPilotToggle->interactable());
    EXPECT_EQ(Game::TouchController::AutopilotMode(), Game::TouchController::Autopilot::Fully);
    // The handler is called directly because the toggle can't be clicked now; the mode has to hold
    // even when a change event arrives.
    popup->OnAutopilotChange(false);
    EXPECT_EQ(Game::TouchController::AutopilotMode(), Game::TouchController::Autopilot::Fully) << "locked";

    // A standard match shown on the same popup must undo the whole lock: the fade, the toggle's
    // state, its interactability and the global mode.
    popup->Show(Offer(1, -1, 0), [] {});
    Step();
    EXPECT_FLOAT_EQ(popup->autopilot->alpha(), 1.0f);
    EXPECT_FALSE(popup->autoPilotToggle->isOn());
    EXPECT_TRUE(popup->autoPilotToggle->interactable());
    EXPECT_EQ(Game::TouchController::AutopilotMode(), Game::TouchController::Autopilot::Off);
}

TEST_F(MatchPopupTest, TheStripOffersTheCarInUseFirstThenTheClassByPotential) {
    // Cars 1 and 2 are unlocked too, yet are missing from the expected list, so being unlocked is
    // not enough to be offered.
    for (int id : {1, 2, 3, 4}) Game::CarSystem::GetCarModel(id)->unlocked = true;
    popup->Show(Offer(1, static_cast<int>(Game::CarType::Industry), 0), [] {});
    Step();
    std::vector<int> ids;
    for (const auto& car : popup->Candidates()) ids.push_back(car->configId);
    // Car 0 leads although it is not of the match's class, and 4 before 3 shows that the order
    // doesn't come from the ids.
    EXPECT_EQ(ids, (std::vector<int>{0, 4, 3})) << "the road car in use, then the industry cars by potential";
}

} // namespace
