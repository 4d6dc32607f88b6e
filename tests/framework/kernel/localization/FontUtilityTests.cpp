/*
 * Checks text validation when no font is given: layout characters count as present, while a letter
 * makes validation return the default font and log a warning.
 */
#include "../LogCapture.h"

#include "engine/core/Debug.h"
#include "framework/kernel/localization/FontUtility.h"

#include <gtest/gtest.h>

using Vantrel::Localization::FontUtility;

namespace {

TEST(FontUtilityTests, LayoutCharactersPassWithoutAGlyph) {
    // No font at all has no glyph for anything.
    EXPECT_EQ(FontUtility::ValidateText(nullptr, "\t\r\n\u00a0\u2019"), nullptr);
    EXPECT_TRUE(FontUtility::FontHasCharacter(nullptr, u'\u2019'));
    EXPECT_FALSE(FontUtility::FontHasCharacter(nullptr, u'a'));
}

TEST(FontUtilityTests, AMissingCharacterFallsBackToTheDefaultFontWithOneWarning) {
    Engine::Debug::SetConsoleEnabled(false);
    Vantrel::Testing::LogCapture log;

    // Both letters lack a glyph, yet one warning is logged, for 'a' (code 97): validation reports
    // the first missing character and stops there.
    EXPECT_EQ(FontUtility::ValidateText(nullptr, "ab"), FontUtility::DefaultFont());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Unsupported character a (97) in text \"ab\""}));
    Engine::Debug::SetConsoleEnabled(true);
}

} // namespace
