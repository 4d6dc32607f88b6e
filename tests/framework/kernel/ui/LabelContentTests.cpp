/*
 * Checks the older label types through the newer localized text behind them: parameters passed as
 * LabelText fill the placeholders of a translation, the older setters change the content without
 * recomposing its text, and reflection and JSON know LabelText by name. The fixture supplies the
 * single translation that the composing tests rely on.
 */
#include "../FakeLocalization.h"

#include "engine/core/Debug.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/ui/LabelContent.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The older names are what these tests are about.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

using namespace Vantrel;

namespace {

class LabelContents : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        localization.translations = {{"score", "{0}/{1}"}};
    }
    void TearDown() override { Engine::Debug::SetConsoleEnabled(true); }

    Testing::FakeLocalization localization;
};

TEST_F(LabelContents, AnOlderLabelComposesLikeALocalizedText) {
    // The key "score" finds the pattern "{0}/{1}", and the two plain values go in by position,
    // giving "3/7".
    UI::LabelContent content("score", {UI::LabelText("3", false), UI::LabelText("7", false)});
    EXPECT_EQ(content.Value(), "3/7");
    EXPECT_FALSE(content.labelText().has_value());
    const std::vector<UI::LabelText> parameters = content.labelTextParams();
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(parameters[1].rawString, "7");
    EXPECT_FALSE(parameters[1].isValueLocalizedStringKey);
}

TEST_F(LabelContents, SettingTheMainLabelTextDoesNotMarkTheTextDirty) {
    UI::LabelContent content(std::string("score"), std::vector<Localization::LocalizedEntry>{
                                                       Localization::LocalizedEntry("1", false),
                                                       Localization::LocalizedEntry("2", false)});
    EXPECT_EQ(content.Value(), "1/2");
    // The counter goes up if the setter raises BecameDirty. It must stay at 0, and the text
    // composed earlier, "1/2", must still be returned.
    int dirty = 0;
    content.BecameDirty.Add([&] { ++dirty; });
    content.SetLabelText(UI::LabelText("plain", false));
    EXPECT_EQ(dirty, 0);
    EXPECT_EQ(content.ToString(), "1/2");
    ASSERT_TRUE(content.labelText().has_value());
    EXPECT_EQ(content.labelText()->rawString, "plain");
    // The older setter writes to the same list that the newer field exposes, so one parameter
    // replaces the two from the constructor.
    content.SetLabelTextParams({UI::LabelText("x", false)});
    EXPECT_EQ(content.localizedTextParams.size(), 1u);
    // Only now is the text composed again, and the plain label takes the place of the "score"
    // pattern.
    content.MarkDirty();
    EXPECT_EQ(content.Value(), "plain");
}

TEST(LabelTexts, AreKnownByTheirOlderNamesAndReadAsEntries) {
    ASSERT_NE(Utility::ReflectionUtility::GetType("Vantrel.UI.LabelText"), nullptr);
    ASSERT_NE(Utility::ReflectionUtility::GetType("Vantrel.UI.LabelContent"), nullptr);
    const auto entry = Serialization::Json::Json::DeserializeFromString<UI::LabelText>(
        R"({"isValueLocalizedStringKey":false,"rawString":"hello"})");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Value(), "hello");
    // A default label counts as a key, so plain text has to set the flag to false, as the JSON
    // above does.
    UI::LabelText key;
    EXPECT_TRUE(key.isValueLocalizedStringKey);
}

} // namespace
