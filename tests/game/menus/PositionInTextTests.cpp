// The inline text image: "{G}" shows as a space and the image sits on that space's glyph, and follows it
// within a frame when the text is translated or re-wrapped; a text without the mark leaves the image be,
// and of two marks the image takes the first.
#include "framework/ui/LabelTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/ui/TextGenerator.h"
#include "game/menus/PositionInText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace Vantrel;

class InlineTextImage : public UI::Testing::LabelTest {
protected:
    // A label showing the translation of "MARKED" (set for English as `english`), with the inline image
    // placed on it.
    UI::Label* MakeMarked(const std::string& english, float width = 360.0f, float height = 120.0f) {
        localization->Translate("English", "MARKED", english);
        UI::Label* label = MakeLabel(width, height, 20, UI::Testing::CjkFont());
        label->SetWrapping(UI::Label::WrapMode::Allowed);
        label->SetText("MARKED");
        icon = Engine::RectTransform::Create("Icon", canvas->transform());
        icon->SetSizeDelta({16, 16});
        marker = label->gameObject()->AddComponent<Game::PositionInText>();
        marker->image = icon;
        return label;
    }

    // The layout of the label's shown text in its rectangle.
    static Engine::TextGenerator& Layout(UI::Label& label, Engine::TextGenerator& generator) {
        const Engine::Rect& area = label.rectTransform()->rect();
        generator.Populate(label.text(), label.GetGenerationSettings({area.width, area.height}));
        return generator;
    }

    // The centre of character `index`'s glyph quad, in world space.
    static Engine::Vector3 GlyphCentre(UI::Label& label, int index) {
        Engine::TextGenerator generator;
        const auto& verts = Layout(label, generator).verts();
        Engine::Vector3 sum = Engine::Vector3::zero();
        for (int i = 0; i < 4; ++i)
            sum = sum + verts.at(static_cast<std::size_t>(4 * index + i)).position;
        return label.transform()->TransformPoint(sum * 0.25f);
    }

    static void ExpectAt(const Engine::Vector3& actual, const Engine::Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
    }

    Engine::RectTransform* icon = nullptr;
    Game::PositionInText* marker = nullptr;
};

TEST_F(InlineTextImage, TheMarkShowsAsASpaceWithTheImageOnIt) {
    UI::Label* label = MakeMarked("Win {G} now");
    Step();
    EXPECT_EQ(label->text(), "Win   now");
    EXPECT_EQ(marker->index, 4);
    const Engine::Vector3 at = icon->transform()->position();
    ExpectAt(at, GlyphCentre(*label, 4));
    // Between the last letter of "Win" and the first of "now".
    Engine::TextGenerator generator;
    const auto& verts = Layout(*label, generator).verts();
    const float winEnd = label->transform()->TransformPoint(verts[4 * 2 + 1].position).x;
    const float nowStart = label->transform()->TransformPoint(verts[4 * 6].position).x;
    EXPECT_GT(at.x, winEnd);
    EXPECT_LT(at.x, nowStart);
}

TEST_F(InlineTextImage, TheImageFollowsTheMarkAfterALanguageChange) {
    localization->Translate("Japanese", "MARKED", "今すぐ{G}勝て");
    UI::Label* label = MakeMarked("Win {G} now");
    Step();
    const Engine::Vector3 english = icon->transform()->position();
    localization->SetActiveLanguage("Japanese");
    Step();
    EXPECT_EQ(label->text(), "今すぐ 勝て");
    EXPECT_EQ(marker->index, 3);
    ExpectAt(icon->transform()->position(), GlyphCentre(*label, 3));
    EXPECT_GT(std::abs(icon->transform()->position().x - english.x), 1.0f) << "the mark moved with the text";
}

TEST_F(InlineTextImage, TheImageFollowsTheMarkWhenTheTextWraps) {
    UI::Label* label = MakeMarked("Collect every shiny coin {G} on the road today", 600.0f, 120.0f);
    Step();
    const Engine::Vector3 oneLine = icon->transform()->position();
    ASSERT_EQ(label->text().find('\n'), std::string::npos);
    label->rectTransform()->SetSizeDelta({200.0f, 120.0f});
    Step();
    const std::string& shown = label->text();
    ASSERT_NE(shown.find('\n'), std::string::npos) << "the narrow label wraps: " << shown;
    EXPECT_EQ(shown.find("{G}"), std::string::npos);
    ASSERT_GE(marker->index, 0);
    EXPECT_EQ(shown[static_cast<std::size_t>(marker->index)], ' ');
    ExpectAt(icon->transform()->position(), GlyphCentre(*label, marker->index));
    EXPECT_LT(icon->transform()->position().y, oneLine.y - 5.0f) << "the mark is on a lower line now";
}

TEST_F(InlineTextImage, ATextWithoutTheMarkLeavesTheImageWhereItWas) {
    UI::Label* label = MakeMarked("Nothing to place here");
    icon->SetAnchoredPosition({60.0f, -30.0f});
    Step();
    const Engine::Vector3 before = icon->transform()->position();
    Step(2);
    EXPECT_EQ(label->text(), "Nothing to place here");
    EXPECT_EQ(marker->index, -1);
    EXPECT_FLOAT_EQ(icon->transform()->position().x, before.x);
    EXPECT_FLOAT_EQ(icon->transform()->position().y, before.y);
    // Nor does a text that loses its mark: the image stays on the last place it had.
    localization->Translate("English", "PLACED", "Win {G} now");
    label->SetText("PLACED");
    Step();
    const Engine::Vector3 placed = icon->transform()->position();
    ExpectAt(placed, GlyphCentre(*label, 4));
    label->SetText("MARKED");
    Step(2);
    EXPECT_EQ(marker->index, -1);
    EXPECT_FLOAT_EQ(icon->transform()->position().x, placed.x);
    EXPECT_FLOAT_EQ(icon->transform()->position().y, placed.y);
}

TEST_F(InlineTextImage, TwoMarksShowTwoSpacesAndTheImageTakesTheFirst) {
    UI::Label* label = MakeMarked("A {G} B {G} C");
    Step();
    EXPECT_EQ(label->text(), "A   B   C");
    EXPECT_EQ(marker->index, 2);
    ExpectAt(icon->transform()->position(), GlyphCentre(*label, 2));
}

} // namespace
