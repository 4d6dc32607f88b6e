/*
 * Runs the styling helpers against an element that writes each numeric style into a map, so a test
 * can compare what was set by name and value. Labels added through the helpers become children of
 * the recorder, which lets a test check both the returned pointer and the text.
 */
#include "framework/kernel/ui/UIElementExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vantrel::UI;

namespace {

// An element that keeps the style values it was given.
class RecordedElement final : public IToolkitElement {
public:
    std::string text;
    std::map<std::string, float> values;
    // The recorder owns its children through pointers, so a reference returned by AddLabel stays
    // valid when the vector grows.
    std::vector<std::unique_ptr<RecordedElement>> children;
    Engine::Color background;

    void SetFontSize(float size) override { values["fontSize"] = size; }
    void SetOpacity(float opacity) override { values["opacity"] = opacity; }
    // Text and border colors are dropped, so no test here can notice a change to them.
    void SetColor(const Engine::Color&) override {}
    void SetBackgroundColor(const Engine::Color& color) override { background = color; }
    // The enum's number becomes part of the key: the corner with value 3 is stored as "radius3".
    // Renumbering Corner or Side would therefore change the keys the tests look up.
    void SetBorderRadius(Corner corner, float radius) override {
        values["radius" + std::to_string(static_cast<int>(corner))] = radius;
    }
    void SetPadding(Side side, float value) override {
        values["padding" + std::to_string(static_cast<int>(side))] = value;
    }
    void SetMargin(Side side, float value) override {
        values["margin" + std::to_string(static_cast<int>(side))] = value;
    }
    void SetBorderWidth(Side side, float value) override {
        values["border" + std::to_string(static_cast<int>(side))] = value;
    }
    void SetBorderColor(Side, const Engine::Color&) override {}
    void SetHeight(float height) override { values["height"] = height; }
    void SetOverflowHidden(bool hidden) override { values["overflowHidden"] = hidden ? 1.0f : 0.0f; }
    IToolkitElement& AddLabel(std::string_view label) override {
        children.push_back(std::make_unique<RecordedElement>());
        children.back()->text = label;
        return *children.back();
    }
    IToolkitElement& AddElement() override { return AddLabel(""); }
};

TEST(UIElementExtensionsTests, ASmallLabelIsSmallFadedAndPaddedSideways) {
    RecordedElement content;

    // The cast holds because AddLabel creates nothing but RecordedElement objects.
    auto* label = static_cast<RecordedElement*>(UIElementExtensions::AddLabelSmall(&content, "fps"));

    ASSERT_EQ(content.children.size(), 1u);
    ASSERT_EQ(label, content.children[0].get());
    EXPECT_EQ(label->text, "fps");
    // The whole map is compared, so one additional numeric style on the label fails the test as
    // surely as a missing one.
    EXPECT_EQ(label->values,
              (std::map<std::string, float>{
                  {"fontSize", 10.0f}, {"opacity", 0.65f}, {"padding1", 4.0f}, {"padding3", 4.0f}}));
}

TEST(UIElementExtensionsTests, ALabelNeedsContentToLiveIn) {
    EXPECT_EQ(UIElementExtensions::AddLabelHeader(nullptr, "title"), nullptr);
}

TEST(UIElementExtensionsTests, ABubbleIsRoundedPaddedAndClipsWithNarrowerSides) {
    RecordedElement content;

    UIElementExtensions::MakeElementBubble(content);

    EXPECT_FLOAT_EQ(content.background.a, 0.35f);
    // A style that was not set makes at() throw, which fails the test instead of reading as 0.
    EXPECT_EQ(content.values.at("radius0"), 5.0f);
    EXPECT_EQ(content.values.at("radius3"), 5.0f);
    EXPECT_EQ(content.values.at("padding0"), 5.0f);
    EXPECT_EQ(content.values.at("padding1"), 4.0f);
    EXPECT_EQ(content.values.at("padding3"), 4.0f);
    EXPECT_EQ(content.values.at("margin2"), 5.0f);
    EXPECT_EQ(content.values.at("overflowHidden"), 1.0f);
}

} // namespace
