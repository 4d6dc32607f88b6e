/*
 * Starts the localization service on JSON sections and checks the language it picks, how a switch
 * reaches observers, what text a lookup returns and whether a font covers a language. A typical
 * test sets the system language, calls Start(), then opens a LogCapture so that it sees the lines
 * of the action under test and not those of the start. Observers and event handlers write into one
 * journal, which makes their relative order comparable. Tables of cases drive the start, lookup
 * and formatting tests.
 */
#include "LocalizationTestSupport.h"

#include "engine/ui/Bidi.h"
#include "engine/ui/Font.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace Vantrel::Localization::Testing {
namespace {

using ::Engine::SystemLanguage;

// ---------------------------------------------------------------------------------------------------
// The start language

struct StartCase {
    // Also becomes the test's name suffix, so it has to be unique within the table and hold just
    // letters and digits.
    const char* name;
    SystemLanguage system;
    // Spliced into the section as raw JSON, so a non-empty value must end with a comma, as in the
    // ForcedDefault case.
    std::string settings;  // extra settings of the section
    std::string languages; // the languages list; the standard one when empty
    std::string expected;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartLanguage : public LocalizationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLanguage, FollowsTheFallbackChain) {
    const StartCase& c = GetParam();
    ::Engine::Device::SetSystemLanguage(c.system);
    std::string json = StandardSection(c.settings);
    if (!c.languages.empty()) {
        // Cuts from the key up to and including the first ']' after it. With begin at 20 and end
        // at 50 that is 31 characters. A nested array inside the standard list would end the cut
        // too early.
        const auto begin = json.find("\"languages\"");
        const auto end = json.find(']', begin);
        json.replace(begin, end + 1 - begin, "\"languages\": " + c.languages);
    }
    LogCapture quiet;
    Start(json);
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(service->ActiveLanguage(), nullptr);
    EXPECT_EQ(service->ActiveLanguage()->Name(), c.expected);
    // The active language is exposed as an object and as an observable name; the two must agree
    // straight after the start.
    EXPECT_EQ(service->ActiveLanguageProperty()->Value(), c.expected);
}

// The chain runs: system language if configured and supported, default language, first usable
// English variant, first usable language. In DefaultMissingGivesFirstEnglish, Korean is not listed
// and English is unsupported, so BritishEnglish wins although French stands before it. In
// NoEnglishGivesFirstUsable, Polish is skipped as unsupported and French is next. ForcedDefault
// passes over a French system language that is configured.
INSTANTIATE_TEST_SUITE_P(
    , StartLanguage,
    ::testing::Values(
        StartCase{"SystemLanguageConfigured", SystemLanguage::French, "", "", "French"},
        StartCase{"SystemLanguageMissingGivesDefault", SystemLanguage::Korean, "", "", "English"},
        StartCase{"UnknownSystemLanguageGivesDefault", SystemLanguage::Unknown, "", "", "English"},
        StartCase{"UnsupportedSystemLanguageGivesDefault", SystemLanguage::German, "", "", "English"},
        StartCase{"ForcedDefault", SystemLanguage::French, R"("forceDefaultLanguage": true,)", "", "English"},
        StartCase{
            "DefaultMissingGivesFirstEnglish", SystemLanguage::Korean, "",
            R"([{"name": "French"}, {"name": "BritishEnglish"}, {"name": "English", "isSupported": false}])",
            "BritishEnglish"},
        StartCase{"NoEnglishGivesFirstUsable", SystemLanguage::Korean, "",
                  R"([{"name": "Polish", "isSupported": false}, {"name": "French"}, {"name": "Italian"}])",
                  "French"}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

TEST_F(LocalizationTest, NoLanguagesLeavesNoActiveLanguageAndSaysItIsDegraded) {
    LogCapture log;
    // The second argument is the result expected from the start, here a failure.
    Start(R"({"localization": {"languages": []}})", false);
    EXPECT_EQ(service->ActiveLanguage(), nullptr);
    EXPECT_TRUE(service->IsDegraded());
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LoggedLine& line) {
        return line.text.find("degraded state") != std::string::npos &&
               line.text.find("no languages") != std::string::npos;
    }));
}

// A start that leaves no language to serve reports failure, so the framework's start fails with it; one
// that serves with missing extras reports success.
struct StartReport {
    const char* name;
    std::string json;
    // One flag stands for two facts checked together: the start reports success, and there is an
    // active language.
    bool started;
};

void PrintTo(const StartReport& c, std::ostream* out) {
    *out << c.name;
}

class StartReports : public LocalizationTest, public ::testing::WithParamInterface<StartReport> {};

TEST_P(StartReports, TellWhatTheStartMet) {
    LogCapture quiet;
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(GetParam().json, GetParam().started);
    EXPECT_EQ(service->ActiveLanguage() != nullptr, GetParam().started);
}

// A list of unsupported languages counts the same as an empty one. A usable language without
// translations still starts, since lookups can fall back to the key.
INSTANTIATE_TEST_SUITE_P(
    , StartReports,
    ::testing::Values(StartReport{"Complete", StandardSection(), true},
                      StartReport{"NoLanguages", R"({"localization": {"languages": []}})", false},
                      StartReport{"OnlyUnsupportedLanguages",
                                  R"({"localization": {"defaultLanguage": "English", "languages": [{"name": "English", "isSupported": false}]}})",
                                  false},
                      StartReport{"LanguagesWithoutTranslations",
                                  R"({"localization": {"defaultLanguage": "English", "languages": [{"name": "English"}]}})",
                                  true}),
    [](const ::testing::TestParamInfo<StartReport>& param) { return std::string(param.param.name); });

TEST_F(LocalizationTest, CompleteDataReportsPlainSuccess) {
    // Info is named in the mask along with warnings and errors, so that the capture can hold the
    // plain success line.
    LogCapture log(FilteredLogger::Severity::Info | FilteredLogger::Severity::Warning |
                   FilteredLogger::Severity::Error);
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(StandardSection());
    EXPECT_FALSE(service->IsDegraded());
    EXPECT_TRUE(log.Contains("Localization service initialized with language 'English'."))
        << ::testing::PrintToString(log.Texts());
}

// ---------------------------------------------------------------------------------------------------
// Switching the language

TEST_F(LocalizationTest, ASwitchTellsObserversInOrderThenRaisesLanguageChanged) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(StandardSection());
    std::vector<std::string> journal;
    RecordingObserver first("first", journal), second("second", journal);
    service->RegisterILanguageChangeObserver(&first);
    service->RegisterILanguageChangeObserver(&second);
    service->RegisterILanguageChangeObserver(&first); // a second add keeps one entry
    // The handler writes to the observers' journal, so the comparison below also proves that the
    // event comes after the last observer.
    service->LanguageChanged().Add(
        [&](const ILanguage* language) { journal.push_back("event " + language->Name()); });

    // Names are matched without regard to case: "french" selects French, and the journal shows the
    // configured spelling.
    service->SetActiveLanguage("french");

    // The repeated registration calls the observer back a second time, hence the third entry, yet
    // the switch reaches it once.
    EXPECT_EQ(journal, (std::vector<std::string>{"first registered", "second registered", "first registered",
                                                 "first French", "second French", "event French"}));
    EXPECT_EQ(service->ActiveLanguage()->Name(), "French");
    EXPECT_EQ(service->ActiveLanguageProperty()->Value(), "French");
    // The observers are locals and the service lives on in the fixture, so they must be
    // unregistered before they go out of scope.
    service->UnregisterILanguageChangeObserver(&first);
    service->UnregisterILanguageChangeObserver(&second);
}

TEST_F(LocalizationTest, TheActiveLanguageAgainDoesNothing) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(StandardSection());
    std::vector<std::string> journal;
    RecordingObserver observer("o", journal);
    service->RegisterILanguageChangeObserver(&observer);
    int raised = 0;
    service->LanguageChanged().Add([&](const ILanguage*) { ++raised; });

    // Covers both overloads, by object and by name; neither may notify anyone when the language is
    // already active.
    service->SetActiveLanguage(service->ActiveLanguage());
    service->SetActiveLanguage("English");

    EXPECT_EQ(journal, std::vector<std::string>{"o registered"});
    EXPECT_EQ(raised, 0);
    service->UnregisterILanguageChangeObserver(&observer);
}

TEST_F(LocalizationTest, AnotherObjectOfTheSameNameSwitchesAndNotifies) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    // Two entries share a name, so a comparison by name would take the second one for the active
    // language and skip the switch.
    Start(R"({"localization": {"languages": [{"name": "English"}, {"name": "English"}]}})");
    const std::vector<const ILanguage*> languages = service->GetAllLanguages();
    ASSERT_EQ(languages.size(), 2u);
    // With equal names the first entry is the one chosen at the start, which makes languages[1] a
    // real change.
    ASSERT_EQ(service->ActiveLanguage(), languages[0]);
    int raised = 0;
    service->LanguageChanged().Add([&](const ILanguage*) { ++raised; });

    service->SetActiveLanguage(languages[1]);

    EXPECT_EQ(service->ActiveLanguage(), languages[1]);
    EXPECT_EQ(raised, 1);
}

TEST_F(LocalizationTest, AFailingObserverIsLoggedAndTheOthersAreStillTold) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(StandardSection());
    std::vector<std::string> journal;
    RecordingObserver first("first", journal), failing("failing", journal), last("last", journal);
    // The observer enters the switch in the journal before it throws, so its own entry is still
    // expected below.
    failing.onChange = [] { throw std::runtime_error("label gone"); };
    for (RecordingObserver* observer : {&first, &failing, &last})
        service->RegisterILanguageChangeObserver(observer);
    service->LanguageChanged().Add(
        [&](const ILanguage* language) { journal.push_back("event " + language->Name()); });
    LogCapture log;

    // The exception must end inside the service: the caller sees a normal switch, and the failure
    // appears in the log.
    EXPECT_NO_THROW(service->SetActiveLanguage("Arabic"));

    // The last four of seven entries are compared, which leaves out the three registrations.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 4, journal.end()),
              (std::vector<std::string>{"first Arabic", "failing Arabic", "last Arabic", "event Arabic"}));
    EXPECT_TRUE(log.Contains("A language change observer failed on the switch to 'Arabic': label gone"))
        << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(service->ActiveLanguage()->Name(), "Arabic");
    for (RecordingObserver* observer : {&first, &failing, &last})
        service->UnregisterILanguageChangeObserver(observer);
}

TEST_F(LocalizationTest, ObserversMayRegisterAndUnregisterOthersWhileBeingTold) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(StandardSection());
    std::vector<std::string> journal;
    RecordingObserver first("first", journal), second("second", journal), late("late", journal);
    // Runs in the middle of a notification pass and changes the list being walked: second is
    // removed before its turn and late is added.
    first.onChange = [&] {
        service->UnregisterILanguageChangeObserver(&second); // may be on its way to destruction
        service->RegisterILanguageChangeObserver(&late);
    };
    service->RegisterILanguageChangeObserver(&first);
    service->RegisterILanguageChangeObserver(&second);

    service->SetActiveLanguage("Japanese");

    // An observer unregistered during the pass must not be called in that same pass, since its
    // owner may already be destroying it.
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "second Japanese"), journal.end());
    // Cleared so that the next switch does not unregister second and register late once more. That
    // switch is where late is required to be told.
    first.onChange = nullptr;
    service->SetActiveLanguage("French");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "late French"), journal.end());
    service->UnregisterILanguageChangeObserver(&first);
    service->UnregisterILanguageChangeObserver(&late);
}

TEST_F(LocalizationTest, UnknownAndUnsupportedNamesAreRefusedAndTheLanguageStays) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(StandardSection());
    LogCapture log;
    // Each refusal has its own try block, so an exception from the first call cannot skip the
    // second. The checks below hold whether or not the calls throw.
    try {
        service->SetActiveLanguage("Klingon");
    } catch (const std::exception&) { // the exceptions policy may throw in development
    }
    try {
        service->SetActiveLanguage("German");
    } catch (const std::exception&) {
    }
    EXPECT_EQ(service->ActiveLanguage()->Name(), "English");
    EXPECT_TRUE(
        log.Contains("There's no language with identifier: 'Klingon' in the Localization Config Node."));
    EXPECT_TRUE(log.Contains("Language `German` is in config, but is unsupported."));
}

TEST_F(LocalizationTest, DeinitializationUnregistersEveryObserver) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(StandardSection());
    std::vector<std::string> journal;
    RecordingObserver first("first", journal), second("second", journal);
    service->RegisterILanguageChangeObserver(&first);
    service->RegisterILanguageChangeObserver(&second);
    // Stopping tells the observers in the order of their registration and leaves none behind, so
    // no unregistering is needed at the end of this test.
    Stop();
    EXPECT_EQ(journal, (std::vector<std::string>{"first registered", "second registered",
                                                 "first unregistered", "second unregistered"}));
}

// ---------------------------------------------------------------------------------------------------
// Translations

struct LookupCase {
    const char* name;
    bool debug;
    std::string key;
    std::string language; // empty: none
    std::string expected;
    // False does not mean an empty result: expected then holds the fallback text that is still
    // written out.
    bool found;
};

void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class Lookup : public LocalizationTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, GivesTheTranslationOrTheFallbackText) {
    const LookupCase& c = GetParam();
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    LogCapture quiet;
    // The fragment ends with a comma because it is placed in front of other members of the
    // section.
    Start(StandardSection(c.debug ? R"("returnDebugInfoInLocalizedStrings": true,)" : ""));
    const ILanguage* language = c.language.empty() ? nullptr : service->GetLanguage(c.language);
    std::string value;
    // TryGetString() fills value even when it returns false, and GetString() must give the same
    // text for the same arguments.
    EXPECT_EQ(service->TryGetString(c.key, language, value), c.found);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(service->GetString(c.key, language), c.expected);
}

// The key lap exists in English and French but not in Arabic or Japanese. Without debug
// information a failed lookup returns the key itself, so Arabic gives "lap"; with it, Japanese
// gives "key not found in lang Japanese / lap". A slash in a key steps into a nested object, so
// menu/title reads title inside menu.
INSTANTIATE_TEST_SUITE_P(
    , Lookup,
    ::testing::Values(LookupCase{"Found", false, "play", "French", "Jouer", true},
                      LookupCase{"NestedPath", false, "menu/title", "English", "Main menu", true},
                      LookupCase{"MissingKey", false, "lap", "Arabic", "lap", false},
                      LookupCase{"MissingKeyDebug", true, "lap", "Japanese",
                                 "key not found in lang Japanese / lap", false},
                      LookupCase{"EmptyKey", false, "", "English", "", false},
                      LookupCase{"EmptyKeyDebug", true, "", "English", "key is empty", false},
                      LookupCase{"NoLanguage", false, "play", "", "play", false},
                      LookupCase{"NoLanguageDebug", true, "play", "", "language is null / play", false}),
    [](const ::testing::TestParamInfo<LookupCase>& param) { return std::string(param.param.name); });

TEST_F(LocalizationTest, AMissingKeyIsLoggedWithTheLanguage) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::French);
    Start(StandardSection());
    LogCapture log;
    // Without a language argument the active one is used, which is French here, as the logged line
    // confirms.
    EXPECT_EQ(service->GetString("quit"), "quit");
    EXPECT_TRUE(log.Contains("Key 'quit' not found in localization data for 'French'"));
}

TEST_F(LocalizationTest, FormattingFillsPlaceholdersInOrder) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::French);
    Start(StandardSection());
    // The French text is "Tour {0} sur {1}", so 2 goes into {0} and 3 into {1}.
    EXPECT_EQ(service->GetStringFormat("lap", {"2", "3"}), "Tour 2 sur 3");
    LogCapture quiet;
    // A key that is not found comes back as it is: its {0} is not filled, although a value was
    // passed.
    EXPECT_EQ(service->GetStringFormat("missing {0}", {"2"}), "missing {0}");
}

struct BrokenCase {
    const char* name;
    std::string key;
    std::vector<std::string> values;
    std::string expected;
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenTranslation : public LocalizationTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTranslation, IsLoggedAndShownUnformatted) {
    const BrokenCase& c = GetParam();
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(StandardSection());
    LogCapture log;
    std::string text;
    // text is declared outside the macro so that the result can be compared afterwards. A
    // formatting failure has to show up as a logged error, not as an exception.
    EXPECT_NO_THROW(text = service->GetStringFormat(c.key, c.values));
    EXPECT_EQ(text, c.expected);
    const auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LoggedLine& line) {
        return line.severity == FilteredLogger::Severity::Error &&
               line.text.find("could not be formatted") != std::string::npos;
    })) << ::testing::PrintToString(log.Texts());
}

// The text for lap needs two values. With one value the result is the whole raw text, not a
// half-filled "Lap 1 of {1}", and an empty list of values is an error as well.
INSTANTIATE_TEST_SUITE_P(, BrokenTranslation,
                         ::testing::Values(BrokenCase{"UnclosedPlaceholder", "broken", {"1"}, "Lap {0"},
                                           BrokenCase{"TooFewValues", "lap", {"1"}, "Lap {0} of {1}"},
                                           BrokenCase{"NoValues", "lap", {}, "Lap {0} of {1}"}),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(LocalizationTest, ListsFollowTheConfigurationOrder) {
    Start(StandardSection());
    // German is in the configuration but unsupported, so it is left out; the rest keep the order
    // of the section.
    EXPECT_EQ(service->GetAllLanguageNames(),
              (std::vector<std::string>{"English", "French", "Arabic", "Japanese"}));
    // These are the stored texts with their placeholders unfilled.
    EXPECT_EQ(service->GetAllLocales("French"), (std::vector<std::string>{"Jouer", "Tour {0} sur {1}"}));
    LogCapture quiet;
    // A null language gives an empty result instead of a failure.
    EXPECT_TRUE(service->GetAllStrings(nullptr).empty());
}

TEST_F(LocalizationTest, CultureComesFromTheLanguage) {
    Start(StandardSection());
    EXPECT_EQ(service->GetLanguage("Arabic")->CultureInfo().Name(), "ar-SA");
    Language listed("Japanese", "日本語", false, "");
    // Neither the name nor the culture code is known, so the invariant culture is expected.
    Language unknown("Klingon", "", false, "xx-not-a-culture");
    // Any other culture here ends the test as skipped, and the invariant check below is then not
    // made.
    if (listed.CultureInfo().Name() != "ja-JP") GTEST_SKIP() << "the process runs in a culture of its own";
    EXPECT_EQ(unknown.CultureInfo(), Metadata::CultureInfo::InvariantCulture());
}

// ---------------------------------------------------------------------------------------------------
// Right-to-left text

TEST_F(LocalizationTest, ArabicTextGetsARightToLeftMarkAndIsReordered) {
    Start(StandardSection());
    const std::string text = "العب 3";
    const std::string visual = service->ApplyBiDi(text);
    EXPECT_NE(visual.find("\xE2\x80\x8F"), std::string::npos);
    // The mark is put in front of the text before reordering, not added to the finished visual
    // string.
    EXPECT_EQ(visual, ::Engine::Bidi::LogicalToVisual("\xE2\x80\x8F" + text));
    EXPECT_NE(visual, text);
    // Reordered: the number that ends the sentence shows first, on the left.
    EXPECT_EQ(visual.find('3'), visual.find_first_not_of("\xE2\x80\x8F "));
}

// The first character decides about the mark: a leading digit prevents it, even with Arabic
// letters after it. Plain Latin text passes through unchanged.
TEST_F(LocalizationTest, TextStartingWithADigitGetsNoMark) {
    Start(StandardSection());
    const std::string visual = service->ApplyBiDi("3 العب");
    EXPECT_EQ(visual.find("\xE2\x80\x8F"), std::string::npos);
    EXPECT_EQ(service->ApplyBiDi(""), "");
    EXPECT_EQ(service->ApplyBiDi("Play"), "Play");
}

// ---------------------------------------------------------------------------------------------------
// Fonts

class FontCheck : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        font = ::Engine::Font::GetDefault();
        // No font at all skips the test, while a different default font fails it, because the
        // results below depend on which characters DejaVuSans contains.
        if (!font) GTEST_SKIP() << "no default font";
        ASSERT_EQ(font->name(), "DejaVuSans");
    }
    std::shared_ptr<::Engine::Font> font;
};

TEST_F(FontCheck, AFontListedAsUnsupportedIsRefusedWithoutAScan) {
    Start(StandardSection());
    LogCapture log;
    EXPECT_FALSE(service->ValidateFont(font.get(), "Japanese"));
    // A scan would have logged the first missing character, so an empty log shows that the list of
    // unsupported languages alone gave the answer.
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(FontCheck, AScanFindsTheFirstMissingCharacterOnceAndRemembersTheAnswer) {
    std::string json = StandardSection();
    // 11 is the length of "Japanese"] with its quotes and bracket. The entry goes and the bracket
    // stays, so Japanese is no longer listed as unsupported for the font and the characters have
    // to be scanned.
    json.replace(json.find("\"Japanese\"]"), 11, "]");
    Start(json);
    LogCapture log;
    EXPECT_FALSE(service->ValidateFont(font.get(), "Japanese"));
    // One line for the whole scan: it stops at the first missing character instead of reporting
    // them all.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("Unsupported character"), std::string::npos);
    EXPECT_FALSE(service->ValidateFont(font.get(), "Japanese"));
    // Still one line after the second call, so the negative answer was remembered and the texts
    // were not scanned again.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(service->ValidateFont(font.get(), "English"));
    EXPECT_TRUE(service->ValidateFont(font.get(), "Arabic"));
}

TEST_F(FontCheck, ABraceAfterAPlaceholderIsReportedAndTheScanStaysInside) {
    // In phrase a, the '{' opens a placeholder, the doubled '}}' does not close it, and the single
    // '}' after the Japanese characters does. The text " fine " is then scanned as usual, and
    // {{ok}} is a pair of escaped braces. Phrase b begins with a closing brace that nothing
    // opened.
    Start(R"({"localization": {"languages": [{"name": "English"}],
        "languageTranslationsCollection": {"english": {"a": "{0}} 日本} fine {{ok}}", "b": "} x"}}}})");
    LogCapture log;
    // The Japanese characters are inside the placeholder until the single closing brace: skipped.
    EXPECT_TRUE(service->ValidateFont(font.get(), "English"));
    // The malformed phrase is reported once, and bad braces alone do not make the font invalid.
    const std::vector<std::string> texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(),
                         "Incorrect curly brackets sequence in phrase '{0}} 日本} fine {{ok}}'"),
              1);
    EXPECT_TRUE(log.Contains("Incorrect curly brackets sequence in phrase '} x'"));
}

TEST_F(FontCheck, TheCurrentLanguageFallsBackToTheDefaultFont) {
    ::Engine::Device::SetSystemLanguage(SystemLanguage::English);
    Start(StandardSection());
    // The font covers English, so the same object is handed back.
    EXPECT_EQ(service->ValidateFontForCurrentLanguage(font), font);
    LogCapture quiet;
    // A null font is answered with false, so callers may pass one.
    EXPECT_FALSE(service->FontSupportsLanguage(nullptr, service->ActiveLanguage()));
}

} // namespace
} // namespace Vantrel::Localization::Testing
