// The translations the game ships with: every language has every key, and the fonts configured for a
// language can draw all of its texts.
#include "LocalizationTestSupport.h"

#include "engine/core/Utf16.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace Vantrel::Localization::Testing {
namespace {

// Runs the service over the shipped configuration instead of a document written in the test. It
// doesn't derive from LocalizationTest, so it saves and restores the system language itself.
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

    // Reads the keys straight from the configuration, not through the service, so a fallback
    // inside the service can't hide a missing key. `language` is the section's member name, such
    // as "arabic", not the service's "Arabic". A missing section, collection or language gives an
    // empty set, and nested objects aren't descended into.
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
    // Comparing vectors fixes the order of the names as well as the names.
    EXPECT_EQ(service->GetAllLanguageNames(), (std::vector<std::string>{"English", "Arabic", "Japanese"}));
    EXPECT_TRUE(service->GetLanguage("Arabic")->RightToLeft());
}

TEST_F(PackagedTranslations, EveryLanguageHasEveryEnglishKey) {
    const std::set<std::string> english = KeysOf("english");
    // Without a lower bound, an unreadable section would compare empty sets with each other and
    // pass.
    ASSERT_GT(english.size(), 40u);
    for (const char* language : {"arabic", "japanese"})
        EXPECT_EQ(KeysOf(language), english) << language;
}

TEST_F(PackagedTranslations, PlaceholdersSurviveTranslation) {
    EXPECT_EQ(service->GetStringFormat("demo_lap", {"2", "3"}), "Lap 2 of 3");
    // Only the presence of both placeholders is required, not their order, since a translation may
    // need to put the total before the current lap.
    for (const std::string& language : service->GetAllLanguageNames()) {
        std::string text;
        ASSERT_TRUE(service->TryGetString("demo_lap", language, text)) << language;
        EXPECT_NE(text.find("{0}"), std::string::npos) << language;
        EXPECT_NE(text.find("{1}"), std::string::npos) << language;
    }
}

// One font file paired with one language; `supported` is the answer expected from ValidateFont().
struct FontCase {
    const char* file;
    const char* language;
    bool supported;
};

// GoogleTest finds this function by argument lookup and uses it to show the parameter; without it
// a failure would print the raw bytes of the struct.
void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.file << " " << c.language;
}

class PackagedFonts : public PackagedTranslations, public ::testing::WithParamInterface<FontCase> {};

TEST_P(PackagedFonts, DrawTheTextsOfTheirLanguages) {
    const FontCase& c = GetParam();
    // These are system fonts, so a machine without one skips the case instead of failing it.
    if (!std::filesystem::exists(c.file)) GTEST_SKIP() << c.file << " is not installed";
    std::shared_ptr<::Engine::Font> font = ::Engine::Font::CreateFromFile(c.file);
    ASSERT_TRUE(font);
    // Captured before the check, so a wrong answer is reported together with what the font scan
    // logged.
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

// The fonts the packaged labels name ("_font": {"resource": "fonts/..."} in scenes, prefabs and
// window templates).
std::set<std::string> LabelFonts() {
    namespace fs = std::filesystem;
    std::set<std::string> fonts;
    const fs::path root = ::Engine::Resources::ContentRoot();
    // The walker calls itself, so it needs a named std::function that it can capture by reference.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& value) {
        if (value.is_array())
            for (const auto& item : value)
                walk(item);
        if (!value.is_object()) return;
        for (const auto& [key, item] : value.items()) {
            // A "_font" that is null, or that has no string "resource", adds nothing; the set
            // keeps a font shared by many labels once.
            if (key == "_font" && item.is_object() && item.contains("resource") && item["resource"].is_string())
                fonts.insert(item["resource"].get<std::string>());
            walk(item);
        }
    };
    // The iterator throws when a folder doesn't exist, so all three have to be present under the
    // content root.
    for (const char* folder : {"scenes", "Prefabs", "UI"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                // With exceptions off, text that doesn't parse gives a discarded value, which is
                // neither array nor object, so the walk adds nothing for it.
                walk(nlohmann::json::parse(text.str(), nullptr, false));
            }
    return fonts;
}

// The characters of a translation that a font must draw: everything outside the "{0}" placeholders
// but line breaks, tabs and the invisible direction marks.
std::vector<char32_t> DrawnCharacters(const std::string& translation) {
    // "Lap {0} of {1}" leaves the characters of "Lap ", then those of " of "; "{{" leaves a single
    // "{".
    std::vector<char32_t> drawn;
    bool inPlaceholder = false;
    const std::vector<char32_t> points = ::Engine::CodePoints(translation);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        // Only looked at outside a placeholder: in "{0}}}" the first brace closes the placeholder
        // and the other two are one literal brace.
        const bool doubled = i + 1 < points.size() && points[i + 1] == c;
        if (inPlaceholder) {
            inPlaceholder = c != U'}';
            continue;
        }
        // Skips the second brace of the pair and falls through, so the brace is still recorded
        // once.
        if ((c == U'{' || c == U'}') && doubled) ++i;
        else if (c == U'{') {
            inPlaceholder = true;
            continue;
        }
        if (c == U'\n' || c == U'\r' || c == U'\t' || c == 0x200E || c == 0x200F) continue;
        drawn.push_back(c);
    }
    return drawn;
}

// Every text of every language has each of its characters in the font a label draws it with: the
// label's own font when the configuration and the font check accept it for the language, else the
// default font. The choice is made from the configuration alone, without a failed scan's warning.
TEST_F(PackagedTranslations, EveryTextIsDrawnByTheFontItsLabelsPick) {
    const std::set<std::string> fonts = LabelFonts();
    // With no fonts the loop below would check nothing and still pass.
    ASSERT_FALSE(fonts.empty());
    for (const std::string& language : service->GetAllLanguageNames()) {
        service->SetActiveLanguage(std::string_view(language));
        // If the switch were refused, the texts of another language would be judged under this
        // name.
        ASSERT_EQ(service->ActiveLanguage()->Name(), language);
        const std::vector<std::string> texts = service->GetAllStrings();
        ASSERT_GT(texts.size(), 40u) << language;
        for (const std::string& path : fonts) {
            const std::shared_ptr<::Engine::Font> font = ::Engine::Font::Load(path);
            ASSERT_TRUE(font) << path;
            LogCapture log;
            const std::shared_ptr<::Engine::Font> drawing = service->ValidateFontForCurrentLanguage(font);
            ASSERT_TRUE(drawing) << path << " in " << language;
            // A font that can't draw the language must be ruled out by the configuration; finding
            // that out by scanning would leave a line here.
            EXPECT_TRUE(log.Texts().empty()) << path << " in " << language << ": "
                                             << ::testing::PrintToString(log.Texts());
            // Each missing character is counted, but only the first five are described: twelve
            // missing give five detailed failures and then the total of 12 below.
            int missing = 0;
            for (const std::string& text : texts)
                for (char32_t c : DrawnCharacters(text))
                    if (!drawing->HasCharacter(c) && missing++ < 5)
                        ADD_FAILURE() << language << " drawn with " << drawing->name() << " (label font " << path
                                      << ") lacks U+" << std::hex << static_cast<unsigned>(c) << " of \"" << text
                                      << "\"";
            EXPECT_EQ(missing, 0) << language << " with " << path;
        }
    }
}

} // namespace
} // namespace Vantrel::Localization::Testing
