// The translations the game ships with: every language has every key, and the fonts configured for a
// language can draw all of its texts.
#include "LocalizationTestSupport.h"

#include "engine/ui/Font.h"

#include <filesystem>
#include <set>

namespace Vantrel::Localization::Testing {
namespace {

class PackagedTranslations : public ::testing::Test {
protected:
    void SetUp() override {
        _systemLanguage = ::Engine::Device::systemLanguage();
        ::Engine::Device::SetSystemLanguage(::Engine::SystemLanguage::English);
        CoreSeam::SetConfig(nullptr); // the packaged document
        service = std::make_unique<LocalizationService>();
        ICoreServiceBase& contract = *service;
        contract.Initialize();
        ASSERT_TRUE(service->IsInitialized());
    }
    void TearDown() override {
        StopService(service);
        ::Engine::Device::SetSystemLanguage(_systemLanguage);
    }

    static std::set<std::string> KeysOf(const std::string& language) {
        std::set<std::string> keys;
        auto section = CoreSeam::GetConfig().GetPropertyTree("localization");
        auto translations = section ? section->GetPropertyTree("languageTranslationsCollection") : nullptr;
        auto member = translations ? translations->GetPropertyTree(language) : nullptr;
        if (member)
            for (const auto& [key, text] : member->Properties())
                keys.insert(std::string(key));
        return keys;
    }

    std::unique_ptr<LocalizationService> service;

private:
    ::Engine::SystemLanguage _systemLanguage = ::Engine::SystemLanguage::Unknown;
};

TEST_F(PackagedTranslations, StartWithoutADegradedState) {
    EXPECT_FALSE(service->IsDegraded());
    EXPECT_EQ(service->GetAllLanguageNames(), (std::vector<std::string>{"English", "Arabic", "Japanese"}));
    EXPECT_TRUE(service->GetLanguage("Arabic")->RightToLeft());
}

TEST_F(PackagedTranslations, EveryLanguageHasEveryEnglishKey) {
    const std::set<std::string> english = KeysOf("english");
    ASSERT_GT(english.size(), 40u);
    for (const char* language : {"arabic", "japanese"})
        EXPECT_EQ(KeysOf(language), english) << language;
}

TEST_F(PackagedTranslations, PlaceholdersSurviveTranslation) {
    EXPECT_EQ(service->GetStringFormat("demo_lap", {"2", "3"}), "Lap 2 of 3");
    for (const std::string& language : service->GetAllLanguageNames()) {
        std::string text;
        ASSERT_TRUE(service->TryGetString("demo_lap", language, text)) << language;
        EXPECT_NE(text.find("{0}"), std::string::npos) << language;
        EXPECT_NE(text.find("{1}"), std::string::npos) << language;
    }
}

struct FontCase {
    const char* file;
    const char* language;
    bool supported;
};

void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.file << " " << c.language;
}

class PackagedFonts : public PackagedTranslations, public ::testing::WithParamInterface<FontCase> {};

TEST_P(PackagedFonts, DrawTheTextsOfTheirLanguages) {
    const FontCase& c = GetParam();
    if (!std::filesystem::exists(c.file)) GTEST_SKIP() << c.file << " is not installed";
    std::shared_ptr<::Engine::Font> font = ::Engine::Font::CreateFromFile(c.file);
    ASSERT_TRUE(font);
    LogCapture log;
    EXPECT_EQ(service->ValidateFont(font.get(), c.language), c.supported)
        << ::testing::PrintToString(log.Texts());
}

INSTANTIATE_TEST_SUITE_P(
    , PackagedFonts,
    ::testing::Values(FontCase{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "English", true},
                      FontCase{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Arabic", true},
                      FontCase{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Japanese", false},
                      // Lacks the Latin punctuation the Arabic texts use ("/"): DejaVu Sans draws them.
                      FontCase{"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", "Arabic", false},
                      FontCase{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Japanese", true},
                      FontCase{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "English", true}));

} // namespace
} // namespace Vantrel::Localization::Testing
