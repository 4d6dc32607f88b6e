/*
 * Checks how a LocalizedText turns a key or a raw pattern plus its parameters into the shown
 * string, and when it announces changes. The fixture fills a fake localization service with three
 * translations and captures the log, so a test can compare both the value and the messages. Edits
 * mark the text dirty, and an open batch holds back composing until it is closed. Two tests change
 * process-wide state, the registered service and the exception policy.
 */
#include "../FakeLocalization.h"
#include "../LogCapture.h"

#include "engine/core/Debug.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vantrel;
using namespace Vantrel::Localization;

namespace {

class LocalizedTexts : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        localization.translations = {{"score", "{0}/{1}"}, {"title", "Garage"}, {"three", "3"}};
    }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }

    // Makes parameters that are taken literally: false marks each entry as raw text rather than a
    // key. The texts arrive by value so that they can be moved into the entries.
    static std::vector<LocalizedEntry> Raw(std::vector<std::string> texts) {
        std::vector<LocalizedEntry> entries;
        for (std::string& text : texts)
            entries.emplace_back(std::move(text), false);
        return entries;
    }

    Testing::FakeLocalization localization;
    Testing::LogCapture log;
};

TEST_F(LocalizedTexts, ATranslationIsComposedWithItsParameters) {
    LocalizedText text("score", Raw({"3", "7"}));

    EXPECT_EQ(text.Value(), "3/7");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizedTexts, TooFewParametersShowTheUnformattedTranslationAndLogTheCount) {
    LocalizedText text("score", Raw({"3"}));

    EXPECT_EQ(text.Value(), "{0}/{1}");
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind from position 0 can match only at the start, so this is a prefix check. The
    // exception's own message after the prefix is left open.
    EXPECT_EQ(log.Lines()[0].text.rfind(
                  "Incorrect parameters count (1) in LocalizedText using localized string key "
                  "\"score\". FormatException message: ",
                  0),
              0u);
}

TEST_F(LocalizedTexts, ARawPatternIsComposedLocallyAndKeyParametersAreTranslated) {
    // The pattern is raw and used as it stands. "three" is a key and is translated to "3", "4" is
    // raw, so the result is "3 + 4".
    LocalizedText text("{0} + {1}", false, {LocalizedEntry("three"), LocalizedEntry("4", false)});

    EXPECT_EQ(text.Value(), "3 + 4");
}

TEST_F(LocalizedTexts, WithoutAServiceAKeyReadsAsItself) {
    CoreSeam::SetService<ILocalizationService>(nullptr);
    LocalizedText text("score", Raw({"3", "7"}));

    // The key itself takes the place of the pattern. It has no placeholders, so the two parameters
    // leave no trace.
    EXPECT_EQ(text.Value(), "score");
    EXPECT_EQ(LocalizedEntry("title").Value(), "title");
}

TEST_F(LocalizedTexts, ThreeEditsInABatchComposeOnce) {
    LocalizedText text("title");
    // Read before the handlers are attached, so that nothing this first composition raises is
    // counted.
    ASSERT_EQ(text.Value(), "Garage");
    int dirty = 0;
    int updated = 0;
    text.BecameDirty += [&] { ++dirty; };
    text.ValueUpdated += [&] { ++updated; };

    text.BeginBatchEdit();
    text.SetLocalizedStringKey(std::string("score"));
    text.SetRawStringParameter(0, "1");
    text.SetRawStringParameter(1, "2");
    EXPECT_EQ(updated, 0);
    text.EndBatchEdit();

    // Three edits raise BecameDirty three times, but the value is composed once, at the close:
    // "{0}/{1}" with "1" and "2".
    EXPECT_EQ(dirty, 3);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(text.ToString(), "1/2");
}

TEST_F(LocalizedTexts, NestedBatchesComposeWhenTheLastCloses) {
    LocalizedText text("title");
    int updated = 0;
    text.ValueUpdated += [&] { ++updated; };

    text.BeginBatchEdit();
    text.BeginBatchEdit();
    text.SetRawString(std::string("a"));
    // Closes the inner batch only. The outer one is still open, so the edit stays uncomposed.
    text.EndBatchEdit();
    EXPECT_EQ(updated, 0);
    text.EndBatchEdit();

    EXPECT_EQ(updated, 1);
    EXPECT_EQ(text.ToString(), "a");
}

TEST_F(LocalizedTexts, AParameterPastTheEndFillsTheGapWithEmptyKeyEntries) {
    LocalizedText text;
    // Index 2 in an empty list grows it to three entries: 0 and 1 are fillers, and 2 holds the raw
    // text.
    text.SetRawStringParameter(2, "x");

    ASSERT_EQ(text.localizedTextParams.size(), 3u);
    EXPECT_TRUE(text.localizedTextParams[0].isValueLocalizedStringKey);
    EXPECT_EQ(text.localizedTextParams[0].localizedStringKey, "");
    EXPECT_TRUE(text.localizedTextParams[1].isValueLocalizedStringKey);
    EXPECT_FALSE(text.localizedTextParams[2].isValueLocalizedStringKey);
    EXPECT_EQ(text.localizedTextParams[2].rawString, "x");
}

TEST_F(LocalizedTexts, ANullKeyIsStoredEmptyWithAWarning) {
    LocalizedText text("title");
    text.SetLocalizedStringKey(std::nullopt);

    EXPECT_TRUE(log.Contains("Setting null reference as a key. Make sure this was intended!"));
    EXPECT_EQ(text.localizedEntry.localizedStringKey, "");
}

TEST_F(LocalizedTexts, ANegativeParameterIndexIsRefused) {
    Exceptions::Initialize(nullptr); // throws
    LocalizedText text;

    EXPECT_THROW(text.SetParameterValue(-1, "x", false), ArgumentException);
    // The index is refused before the list is touched, so no filler entries are left behind.
    EXPECT_TRUE(text.localizedTextParams.empty());

    // Back to the policy's starting decision, which only logs.
    Exceptions::Initialize(
        Serialization::Json::Json::GetPropertyTreeFromJson(R"({"throwExceptions": false})").get());
    Exceptions::Deinitialize();
}

} // namespace
