// The settings page from its packaged template, the graphics quality and its default by device memory,
// the name as the page shows it, and the language buttons' selection.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/device/Device.h"
#include "engine/io/Resources.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Button.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/core/storage/Storage.h"
#include "game/menus/GenericTip.h"
#include "game/menus/LanguageButton.h"
#include "game/menus/SettingsWindow.h"
#include "game/menus/TabHighlighter.h"
#include "game/race/hud/AlphaTip.h"
#include "game/online/MatchSystem.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using Game::EffectsManager;
using Game::Quality;

// ---- graphics quality ------------------------------------------------------------------------------

struct QualityCase {
    // Doubles as the suffix of the generated test's name, so it must be unique in the list and use
    // letters, digits or underscores.
    const char* name;
    int memory;                 // MB the device reports
    std::optional<int> stored;  // "Settings"/"QualityLevel", none: never set
    Quality level;
    float renderTextureScale;
    // Compared with a std::string, so the text is what counts and not the pointer.
    const char* engineLevel;    // the engine's level of that name, once applied
};

// The parameter interface is mixed into an ordinary fixture, so one class serves both the TEST_P
// and the TEST_F below. GetParam() may be used only in the former.
class GraphicsQuality : public StorageTesting::StorageFile, public ::testing::WithParamInterface<QualityCase> {
protected:
    void SetUp() override {
        StorageFile::SetUp();
        // The engine's level belongs to the process and not to the fixture, so it is noted here
        // before a test applies another one.
        engineLevel = Engine::QualitySettings::GetQualityLevel();
    }
    void TearDown() override {
        Engine::QualitySettings::SetQualityLevel(engineLevel);
        Engine::Device::Reset();
        StorageFile::TearDown();
    }
    int engineLevel = 0;
};

// A stored level that is known wins over the memory; otherwise the memory decides. StoredUltra
// keeps Ultra on 500 MB, while StoredNonsense holds 7, which is no level, and falls back to Low
// because of its 999 MB.
TEST_P(GraphicsQuality, FollowsTheStoredLevelOrTheDeviceMemory) {
    const QualityCase& c = GetParam();
    Engine::Device::SetSystemMemorySize(c.memory);
    if (c.stored) {
        auto stored = Tamsol::Storage::Storage::GetProperty<int>("QualityLevel", -1, "Settings");
        // Saved and followed by Restart() before EffectsManager is first asked, so that the level
        // has to come out of storage as it would at a new start.
        stored->SetValue(*c.stored);
        stored->Save();
        Restart();
    }
    EXPECT_EQ(EffectsManager::QualityLevel(), c.level);
    EXPECT_FLOAT_EQ(EffectsManager::RenderTextureScale(), c.renderTextureScale);
    EffectsManager::ApplyQualityLevel();
    const std::vector<std::string>& names = Engine::QualitySettings::names();
    // The engine reports an index. Looking its name up keeps the test independent of the order in
    // which the engine lists its levels.
    EXPECT_EQ(names[static_cast<std::size_t>(Engine::QualitySettings::GetQualityLevel())], c.engineLevel);
    // The default is not stored until something sets the level.
    Restart();
    // Neither reading nor applying the level may write it. Without a stored level the property
    // still gives its default of -1, and a stored 7 stays 7 although Low was used in its place.
    EXPECT_EQ(Tamsol::Storage::Storage::GetProperty<int>("QualityLevel", -1, "Settings")->Value(),
              c.stored.value_or(-1));
}

// 999 and 1000 stand on either side of the memory limit. The two valid stored rows pair a level
// with the memory that would have chosen the other way. The empty first argument leaves the test
// names without a prefix.
INSTANTIATE_TEST_SUITE_P(
    , GraphicsQuality,
    ::testing::Values(QualityCase{"LowMemory", 999, std::nullopt, Quality::Low, 0.5f, "Low"},
                      QualityCase{"EnoughMemory", 1000, std::nullopt, Quality::High, 1.0f, "High"},
                      QualityCase{"StoredUltra", 500, 2, Quality::Ultra, 1.0f, "Ultra"},
                      QualityCase{"StoredLowWithMemory", 4000, 0, Quality::Low, 0.5f, "Low"},
                      QualityCase{"StoredNonsense", 999, 7, Quality::Low, 0.5f, "Low"}),
    [](const ::testing::TestParamInfo<QualityCase>& param) { return std::string(param.param.name); });

TEST_F(GraphicsQuality, ASetLevelIsStoredAppliedAndAnnouncedEvenWhenUnchanged) {
    Engine::Device::SetSystemMemorySize(4000);
    int announced = 0;
    // Kept in a variable because Remove needs the same handler that Add was given. It refers to a
    // local counter while the event is static, so it has to be taken off before the test returns.
    Engine::Event<>::Handler count = [&] { ++announced; };
    EffectsManager::OnQualityLevelChanged.Add(count);
    EffectsManager::SetQualityLevel(Quality::Low);
    // The second call changes nothing, yet it must announce again: the count expected below is 2,
    // not 1.
    EffectsManager::SetQualityLevel(Quality::Low);
    EffectsManager::OnQualityLevelChanged.Remove(count);
    EXPECT_EQ(announced, 2);
    // ApplyQualityLevel is not called here, so setting the level must have applied it.
    EXPECT_EQ(Engine::QualitySettings::current().name, "Low");
    Restart();
    // 4000 MB alone would give High, so Low can only come from what SetQualityLevel stored by
    // itself.
    EXPECT_EQ(EffectsManager::QualityLevel(), Quality::Low) << "kept over a device with enough memory";
}

// ---- the name --------------------------------------------------------------------------------------

struct NameCase {
    const char* name;
    std::string full;
    std::string shown;
};

// Needs neither world nor page, since ShortName is called as a static function.
class NameLabel : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameLabel, ShowsTheNameWholeOrCutOnWholeCharacters) {
    EXPECT_EQ(Game::SettingsWindow::ShortName(GetParam().full), GetParam().shown);
}

// One-byte characters weigh 1 and the longer ones 2. In these rows a name stays whole if the
// characters before its last one weigh at most 10; otherwise the leading characters weighing at
// most 10 are kept and dots added. Six two-byte characters have 10 before the last and stay whole,
// seven have 12 and keep five. In the emoji row "abcdefghi" weighs 9 and the emoji would make 11,
// so the cut falls before it.
INSTANTIATE_TEST_SUITE_P(
    , NameLabel,
    ::testing::Values(NameCase{"ElevenOneByte", "abcdefghijk", "abcdefghijk"},
                      NameCase{"TwelveOneByte", "abcdefghijkl", "abcdefghij..."},
                      NameCase{"SixTwoByte", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
                      NameCase{"SevenTwoByte", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
                               "\u00e9\u00e9\u00e9\u00e9\u00e9..."},
                      // Three- and four-byte characters weigh 2 and are never split.
                      NameCase{"SevenThreeByte", "\u65e5\u672c\u8a9e\u65e5\u672c\u8a9e\u65e5",
                               "\u65e5\u672c\u8a9e\u65e5\u672c..."},
                      NameCase{"Emoji", "abcdefghi\U0001F600x", "abcdefghi..."},
                      NameCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<NameCase>& param) { return std::string(param.param.name); });

// ---- the page --------------------------------------------------------------------------------------

// What a label was asked to show: its literal text, or "key:" and its text key.
std::string Shown(Vantrel::UI::Label* label) {
    auto& controller = label->LabelController();
    // Literal text wins over the key. The "key:" prefix keeps a text key from passing for literal
    // text in a comparison, and a label with neither gives just "key:".
    return controller.NonLocalizedText().empty() ? "key:" + controller.LocalizedStringKey()
                                                 : controller.NonLocalizedText();
}

// Sets the user, the switches and the memory before the page is created, then steps until it has
// filled itself, so each test starts with a page that is ready to read.
class SettingsPage : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        Engine::SceneFile::RegisterLoaders();
        auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        config->buildNumber = "7";
        Game::DefaultGameConfiguration::SetActive(config);
        // The name carries markup and a format placeholder at once, so a label that formats it or
        // reads it as rich text would show something else.
        Game::MatchSystem::SetUser({std::string("user-42"), std::string("d-1"), "<b>{0}</b>"});
        // The switches are set to differing states, so a page that showed the same tab for all of
        // them would fail.
        Game::SoundManager::SetMusicOn(true);
        Game::SoundManager::SetSfxOn(false);
        Game::VibrationManager::SetVibrationOn(true);
        Engine::Device::SetSystemMemorySize(4000);
        engineLevel = Engine::QualitySettings::GetQualityLevel();
        toast = Load<Game::GenericTip>("UI/GenericTip");
        auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Settings");
        ASSERT_TRUE(prefab);
        page = Engine::Instantiate(*prefab)->GetComponent<Game::SettingsWindow>();
        ASSERT_NE(page, nullptr);
        world->Step();
        // One frame is not enough: the labels and options may be read only once Ready() is true,
        // which the two further frames bring about.
        ASSERT_FALSE(page->Ready()) << "the page fills itself a frame after its start";
        world->Step(2);
        ASSERT_TRUE(page->Ready());
    }
    void TearDown() override {
        // A failed ASSERT in SetUp skips the test body but not TearDown, so either pointer can
        // still be null here.
        if (page) Engine::Object::Destroy(page->gameObject());
        if (toast) Engine::Object::Destroy(toast->gameObject());
        world->Step();
        ui.windows.clear();
        Engine::QualitySettings::SetQualityLevel(engineLevel);
        Engine::Device::Reset();
        RaceFlow::TearDown();
    }
    template <class T> T* Load(const char* path) { return LoadWindow<T>(path); }
    // The option's tab of that index, clicked as a tap would.
    void Tap(const Engine::Ref<Game::TabHighlighter>& option, int index) {
        // A failed ASSERT leaves only this helper. The calling test goes on and reports its own
        // expectations as well.
        ASSERT_TRUE(option);
        Engine::BaseEventData submit(nullptr);
        // Goes straight to the button's submit handler, so no pointer position or hit test is
        // involved. The index is not checked and must be one of the option's elements.
        option->elements[static_cast<std::size_t>(index)].button->OnSubmit(submit);
        world->Step();
    }

    Game::SettingsWindow* page = nullptr;
    Game::GenericTip* toast = nullptr;
    int engineLevel = 0;
};

TEST_F(SettingsPage, ShowsTheVersionAndTheNameAsLiteralText) {
    // The text is the version between "v" and "b" plus the build number set above, so version 1.2
    // would read "v1.2b7". Without "key:" in front it is proven to be literal.
    EXPECT_EQ(Shown(page->versionLabel.get()), "v" + Engine::Application::version() + "b7");
    EXPECT_EQ(Shown(page->nameLabel.get()), "<b>{0}</b>");
    EXPECT_FALSE(page->nameLabel->supportRichText()) << "a name is never read as markup";
    Game::MatchSystem::SetUser({std::string("user-42"), std::string("d-1"), "abcdefghijkl"});
    // The event is raised by hand after the user is replaced, and the label must follow at once,
    // with no frame stepped. The new name has twelve one-byte characters and is therefore cut.
    Game::MatchSystem::OnUserUpdate.Invoke();
    EXPECT_EQ(Shown(page->nameLabel.get()), "abcdefghij...");
}

TEST_F(SettingsPage, TheOptionsShowTheSwitchesAndFollowTheirChanges) {
    // For the three switches tab 0 is off and tab 1 is on; for the quality tab 0 is Low and tab 1
    // is High.
    EXPECT_EQ(page->musicOption->CurrentIndex(), 1);
    EXPECT_EQ(page->soundOption->CurrentIndex(), 0);
    EXPECT_EQ(page->vibrationOption->CurrentIndex(), 1);
    EXPECT_EQ(page->qualityOption->CurrentIndex(), 1) << "enough memory: High";

    Game::SoundManager::SetMusicOn(false);
    // No frame is stepped in between, so the option has to move as part of the change itself.
    EXPECT_EQ(page->musicOption->CurrentIndex(), 0) << "a change from elsewhere";
    // Each tap picks the tab that is not selected at that moment, so the value checked after it
    // must come from the tap. Music can be tapped on at the end because it was switched off above.
    Tap(page->soundOption, 1);
    EXPECT_TRUE(Game::SoundManager::SfxOn());
    Tap(page->vibrationOption, 0);
    EXPECT_FALSE(Game::VibrationManager::VibrationOn());
    EXPECT_EQ(page->vibrationOption->CurrentIndex(), 0);
    Tap(page->qualityOption, 0);
    EXPECT_EQ(EffectsManager::QualityLevel(), Quality::Low);
    EXPECT_EQ(Engine::QualitySettings::current().name, "Low");
    Tap(page->musicOption, 1);
    EXPECT_TRUE(Game::SoundManager::MusicOn());
}

TEST_F(SettingsPage, TheNameClickCopiesTheUserIdNotTheName) {
    page->OnNameClick();
    EXPECT_EQ(Engine::Device::clipboard(), "user-42");
    world->Step();
    // The tip is looked at after one frame. Its text is compared as the key, which does not depend
    // on a language.
    ASSERT_TRUE(toast->tip->gameObject()->activeInHierarchy());
    EXPECT_EQ(toast->tip->Text(), "USER_ID_COPIED");
}

// ---- language buttons ------------------------------------------------------------------------------

struct LanguageCase {
    const char* name;
    Engine::SystemLanguage game;  // the stored game language
    const char* button;           // the language's name
    bool selected;
};

class LanguageButtons : public RaceFlowTesting::RaceFlow, public ::testing::WithParamInterface<LanguageCase> {};

// The stored language is written before the button learns its own, because SetLanguage is where
// the two are compared and the selection is made.
TEST_P(LanguageButtons, TheGameLanguagesButtonIsSelected) {
    const LanguageCase& c = GetParam();
    CreateGame();
    auto stored = Tamsol::Storage::Storage::GetProperty<int>("Language", 0, "General");
    stored->SetValue(static_cast<int>(c.game));
    stored->Save();
    Engine::GameObject* go = Engine::GameObject::Create("Button");
    go->AddComponent<Engine::RectTransform>();
    auto* button = go->AddComponent<Game::LanguageButton>();
    // Goes over pointers to the two fields, so that each receives a part of its own and the two
    // can be switched separately.
    for (auto* field : {&button->bg, &button->activeBg}) {
        Engine::GameObject* part = Engine::GameObject::Create("Part");
        part->transform()->SetParent(go->transform(), false);
        *field = part;
    }
    button->button = go->AddComponent<Engine::Button>();
    RaceFlowTesting::FakeLanguage language(c.button);
    button->SetLanguage(&language);
    EXPECT_EQ(button->Selected(), c.selected);
    // Just one of the two backgrounds is active in either state, and the selected button cannot be
    // pressed again.
    EXPECT_EQ(button->activeBg->activeSelf(), c.selected);
    EXPECT_EQ(button->bg->activeSelf(), !c.selected);
    EXPECT_EQ(button->button->interactable(), !c.selected);
}

// Chinese selects the ChineseSimplified button although the two are different values. "Klingon"
// counts as Afrikaans, so it is selected when the game is in Afrikaans and not when it is in
// English.
INSTANTIATE_TEST_SUITE_P(
    , LanguageButtons,
    ::testing::Values(
        LanguageCase{"ChineseSelectsChineseSimplified", Engine::SystemLanguage::Chinese, "ChineseSimplified", true},
        LanguageCase{"Japanese", Engine::SystemLanguage::Japanese, "Japanese", true},
        LanguageCase{"AnotherLanguage", Engine::SystemLanguage::Japanese, "English", false},
        // A name that is no system language stands for the first one.
        LanguageCase{"UnknownName", Engine::SystemLanguage::English, "Klingon", false},
        LanguageCase{"UnknownNameOfTheFirst", Engine::SystemLanguage::Afrikaans, "Klingon", true}),
    [](const ::testing::TestParamInfo<LanguageCase>& param) { return std::string(param.param.name); });

} // namespace
