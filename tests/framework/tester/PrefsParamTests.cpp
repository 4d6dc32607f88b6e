// Remembered tester settings against the real preference store file: invariant texts under a
// decimal-comma culture, one write per change, unreadable texts, the device-culture wrapper.
#include "engine/core/LogCapture.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/KernelTestFolder.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/configuration/PrefsParamPrefs.h"
#include "framework/tester/configuration/PrefsToggle.h"

#include <gtest/gtest.h>

namespace Vantrel::TesterGUI::Configuration {
namespace {

// The tests share the one default preference store and the process-wide culture. Each test
// therefore starts by replacing the culture and ends by putting it back and emptying the store.
class PrefsParamTest : public Testing::KernelTestFolder {
protected:
    void SetUp() override {
        KernelTestFolder::SetUp();
        // Read before the next line replaces it, because TearDown has no other source for the old
        // culture.
        culture = Metadata::SystemLocaleProvider::CultureInfo();
        Metadata::SystemLocaleProvider::SetCultureInfo(*Metadata::CultureInfo::FromName("de-DE"));
    }
    void TearDown() override {
        Metadata::SystemLocaleProvider::SetCultureInfo(culture);
        Engine::PreferenceStore::Default().DeleteAll();
        // DeleteAll is followed by Save so that the file is emptied too, not just the store in
        // memory.
        Engine::PreferenceStore::Default().Save();
        KernelTestFolder::TearDown();
    }
    Engine::PreferenceStore& store() { return Engine::PreferenceStore::Default(); }
    // What a new store reads from the file: the value was flushed.
    std::string Flushed(const std::string& key) {
        // A second store on the same file cannot see what the default store holds only in memory.
        // The fallback text tells a missing key from one stored with an empty text.
        Engine::PreferenceStore reopened(store().File());
        return reopened.GetString(key, "<absent>");
    }
    Metadata::CultureInfo culture;
};

TEST_F(PrefsParamTest, AFloatIsStoredWithAPointUnderADecimalCommaCultureAndReadsBack) {
    FloatParam written("split", 0.25f);
    written.SetValue(0.5f);
    EXPECT_EQ(Flushed("TesterGuiPrefs_split"), "0.5");
    // The default here is 0.25, so a result of 0.5 can only come from the stored text.
    FloatParam read("split", 0.25f);
    EXPECT_FLOAT_EQ(read.Value(), 0.5f);
    EXPECT_TRUE(read.HasValue());
}

TEST_F(PrefsParamTest, SettingTheSameValueTwiceWritesOnce) {
    BoolParam flag("flag", false);
    flag.SetValue(true);
    // The marker is written behind the parameter's back. A second write of true would replace it,
    // while a skipped write leaves it standing.
    store().SetString("TesterGuiPrefs_flag", "marker");
    flag.SetValue(true);
    EXPECT_EQ(store().GetString("TesterGuiPrefs_flag"), "marker") << "the second set wrote nothing";
    flag.SetValue(false);
    EXPECT_EQ(Flushed("TesterGuiPrefs_flag"), "False");

    StringParam text("page");
    // The parameter has no default, so the check for an unchanged value must not treat unset as
    // equal to the empty text, or this first write would be lost.
    text.SetValue("");
    EXPECT_TRUE(text.HasValue()) << "an unset text differs from every value, the empty one too";
}

TEST_F(PrefsParamTest, ATextThatIsNoBoolLogsAtEachConstructionAndGivesTheDefault) {
    store().SetString("TesterGuiPrefs_k", "maybe");
    // The capture must exist before the parameters are made, since the stored text is parsed in
    // their constructors. Reading the values later adds no further lines.
    Testing::LogCapture logs(FilteredLogger::Severity::Error);
    BoolParam first("k", true);
    BoolParam second("k", true);
    EXPECT_TRUE(first.Value());
    EXPECT_TRUE(second.Value());
    ASSERT_EQ(logs.Lines().size(), 2u);
    // Just the start and the end of the line are compared. The exception's own text between the
    // quotes is left open.
    const std::string line = logs.Lines()[0].text;
    EXPECT_TRUE(line.starts_with("[TesterGUI:PrefsParam] Failed to parse stored value for key TesterGuiPrefs_k=maybe "
                                 "with exception '"))
        << line;
    EXPECT_TRUE(line.ends_with("'. This issue should be transient - will dissapear when new values are serialized"));
    EXPECT_EQ(store().GetString("TesterGuiPrefs_k"), "maybe") << "the bad text stays until the next write";
}

TEST_F(PrefsParamTest, BoolsReadInAnyLetterCaseAndParametersOnOneKeyKeepTheirOwnCopies) {
    store().SetString("TesterGuiPrefs_b", " tRuE ");
    BoolParam a("b");
    EXPECT_TRUE(a.Value());
    // Made before the write through the first parameter, so it keeps true. The unnamed one further
    // down is made after the write and reads false.
    BoolParam b("b");
    a.SetValue(false);
    EXPECT_TRUE(b.Value()) << "read when made";
    EXPECT_FALSE(BoolParam("b").Value());
    FloatParam missing("none");
    EXPECT_FLOAT_EQ(missing.Value(), 0.0f);
    EXPECT_FALSE(missing.HasValue());
}

TEST_F(PrefsParamTest, APrefsToggleShowsAndStoresItsValueUnderItsLabel) {
    {
        // The label doubles as the end of the key, blank included. The toggle is gone before the
        // file is checked, and the next one has the default true, so its false must come from the
        // store.
        PrefsToggle toggle("Show FPS", true);
        EXPECT_TRUE(toggle.value());
        toggle.SetValue(false);
    }
    EXPECT_EQ(Flushed("TesterGuiPrefs_Show FPS"), "False");
    PrefsToggle again("Show FPS", true);
    EXPECT_FALSE(again.value());
    EXPECT_EQ(again.label(), "Show FPS");
}

TEST_F(PrefsParamTest, PrefsParamPrefsUsesTheDeviceCultureAndLogsEveryAccess) {
    Engine::Testing::LogCapture console;
    PrefsParamPrefs<float> value("zoom", 1.0f);
    EXPECT_FALSE(value.IsSet());
    value.SetValue(0.5f);
    // The same 0.5 that FloatParam stores as 0.5 is stored here with a comma, because this class
    // formats with the device culture, set to de-DE by the fixture.
    EXPECT_EQ(Flushed("PrefsParam_zoom"), "0,5");
    EXPECT_FLOAT_EQ(value.Value(), 0.5f);
    EXPECT_TRUE(value.HasValue());
    const std::vector<std::string> logs = console.Logs();
    // One line comes from SetValue and one from Value. Construction, IsSet and HasValue add none,
    // and the count is asserted before the lines are indexed.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0], "Writing PrefsParam_zoom = 0,5");
    EXPECT_EQ(logs[1], "returning Value 0,5");
    EXPECT_FALSE(store().HasKey("TesterGuiPrefs_zoom")) << "the two prefixes never meet";
}

} // namespace
} // namespace Vantrel::TesterGUI::Configuration
