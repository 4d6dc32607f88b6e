// Scene components that keep a localized text current across language switches.
#include "LocalizationTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/localization/LocalizedTextSetter.h"

namespace Vantrel::Localization::Testing {
namespace {

// The localization service is started before it is published to the components, and setters made
// later live in a test world of their own. Tests drive them with world->Step() and read what they
// announced from `texts`.
class LocalizedTextSetterTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        ::Engine::Device::SetSystemLanguage(::Engine::SystemLanguage::English);
        world = std::make_unique<::Engine::Testing::TestWorld>();
        Start(StandardSection());
        // The seam gets a plain pointer; `service` stays the owner, so the pointer has to be
        // cleared before the service is destroyed.
        CoreSeam::SetService<ILocalizationService>(service.get());
    }
    void TearDown() override {
        // The world goes first, so its components end while the service they registered with still
        // exists. The seam is cleared next, because the base class then destroys the service.
        world.reset();
        CoreSeam::SetService<ILocalizationService>(nullptr);
        LocalizationTest::TearDown();
    }
    LocalizedTextSetter* MakeSetter() {
        auto* object = ::Engine::GameObject::Create("Text");
        auto* setter = object->AddComponent<LocalizedTextSetter>();
        setter->textChanged.Add([this](const std::string& text) { texts.push_back(text); });
        return setter;
    }

    std::unique_ptr<::Engine::Testing::TestWorld> world;
    std::vector<std::string> texts;
};

TEST_F(LocalizedTextSetterTest, ShowsTheTextAtStartAndAgainAfterEachSwitch) {
    LocalizedTextSetter* setter = MakeSetter();
    setter->localizedText.SetLocalizedStringKey("play");
    // Whatever setting the key announced is dropped, so the text checked below comes from the
    // first step.
    texts.clear();
    world->Step();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Play");
    EXPECT_TRUE(setter->RegisteredInLocalizationService());

    texts.clear();
    service->SetActiveLanguage("French");
    // The whole list is compared: one switch announces exactly one text.
    EXPECT_EQ(texts, std::vector<std::string>{"Jouer"});
    service->SetActiveLanguage("Japanese");
    EXPECT_EQ(texts.back(), "プレイ");
}

TEST_F(LocalizedTextSetterTest, ADestroyedSetterIsNoLongerTold) {
    LocalizedTextSetter* setter = MakeSetter();
    setter->localizedText.SetLocalizedStringKey("play");
    world->Step();
    ::Engine::Object::Destroy(setter->gameObject());
    // This step gives the world a frame to carry out the destruction before the language changes.
    world->Step();
    texts.clear();
    service->SetActiveLanguage("French");
    EXPECT_TRUE(texts.empty());
}

TEST_F(LocalizedTextSetterTest, ALegacyKeyMovesIntoAnEmptyText) {
    LocalizedTextSetter* setter = MakeSetter();
    setter->localizedStringKey = "play";
    world->Step();
    EXPECT_EQ(setter->localizedText.localizedEntry.localizedStringKey, "play");
    EXPECT_TRUE(setter->localizedStringKey.empty());
    EXPECT_EQ(texts.back(), "Play");
}

TEST_F(LocalizedTextSetterTest, ALegacyKeyBesideAFilledTextIsReported) {
    LocalizedTextSetter* setter = MakeSetter();
    setter->localizedText.SetLocalizedStringKey("play");
    setter->localizedStringKey = "lap";
    LogCapture log;
    world->Step();
    EXPECT_TRUE(
        log.Contains("LocalizedTextSetter contains legacy localization key (lap), but it cannot be restored "
                     "to already filled localizedText (play)."))
        << ::testing::PrintToString(log.Texts());
    // The filled text wins: "play" is shown and the legacy "lap" is only reported.
    EXPECT_EQ(texts.back(), "Play");
}

} // namespace
} // namespace Vantrel::Localization::Testing
