/*
 * Checks how a dialog description given as plain strings is converted into localized contents.
 * OnValidate moves the title, the buttons and their parameters across and leaves the plain fields
 * empty, while FillLabelContent refuses a null destination by throwing.
 */
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/ui/MessageDialogContent.h"

#include <gtest/gtest.h>

using Vantrel::UI::PredefinedWindows::MessageDialogContent;

namespace {

TEST(MessageDialogContents, OnValidateMovesThePlainTextsIntoLocalizedContents) {
    MessageDialogContent content;
    content.title = "dialog_title";
    content.titleParams = {"3"};
    content.buttons = {"ok", "cancel"};
    // There is one parameter list for two buttons. Lists pair with buttons by index, so "ok" gets
    // "now" and "cancel" ends up with no parameters.
    content.buttonParams = {{"now"}};

    content.OnValidate();

    EXPECT_EQ(content.titleContent.localizedEntry.localizedStringKey, "dialog_title");
    ASSERT_EQ(content.titleContent.localizedTextParams.size(), 1u);
    // Parameters arrive as literal text and not as keys, so "3" is not looked up as a translation.
    EXPECT_FALSE(content.titleContent.localizedTextParams[0].isValueLocalizedStringKey);
    EXPECT_EQ(content.titleContent.localizedTextParams[0].rawString, "3");
    EXPECT_TRUE(content.title.empty());
    EXPECT_TRUE(content.titleParams.empty());

    ASSERT_EQ(content.buttonsContent.size(), 2u);
    EXPECT_EQ(content.buttonsContent[0].localizedEntry.localizedStringKey, "ok");
    EXPECT_EQ(content.buttonsContent[0].localizedTextParams.size(), 1u);
    EXPECT_EQ(content.buttonsContent[1].localizedEntry.localizedStringKey, "cancel");
    EXPECT_TRUE(content.buttonsContent[1].localizedTextParams.empty());
    EXPECT_TRUE(content.buttons.empty());
    EXPECT_TRUE(content.buttonParams.empty());
}

TEST(MessageDialogContents, FillingANullContentIsAnArgumentError) {
    std::string key = "k";
    std::vector<std::string> parameters;

    EXPECT_THROW(MessageDialogContent::FillLabelContent(nullptr, key, parameters),
                 Vantrel::ArgumentNullException);
}

} // namespace
