#pragma once
// Test support: a tester-page factory that writes what a page builds as text rows and keeps its
// buttons, so a test can press them.

#include "framework/tester/IElementFactory.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Testing {

// What every recorded element keeps: its text and its children.
class RecordedText {
public:
    virtual ~RecordedText() = default;
    std::string text;
    std::vector<std::shared_ptr<TesterGUI::VisualElement>> children;
};

template <class Element> class Recorded : public Element, public RecordedText {
public:
    explicit Recorded(std::string shown) { text = std::move(shown); }
    void Clear() override { children.clear(); }
    void Add(std::shared_ptr<TesterGUI::VisualElement> child) override { children.push_back(std::move(child)); }
};

using RecordedElement = Recorded<TesterGUI::VisualElement>;
using RecordedLabel = Recorded<TesterGUI::Label>;

class RecordedButton final : public Recorded<TesterGUI::Button> {
public:
    RecordedButton(std::string label, std::function<void()> action)
        : Recorded("button " + label), label(std::move(label)), action(std::move(action)) {}
    std::string label;
    std::function<void()> action;
};

class RecordedFoldout final : public Recorded<TesterGUI::Foldout> {
public:
    using Recorded::Recorded;
    void SetText(std::string_view title) override { text = "foldout " + std::string(title); }
};

class RecordingElementFactory final : public TesterGUI::IElementFactory {
public:
    // The page's content as text, one row per appended element.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& element : content)
            if (auto* recorded = dynamic_cast<RecordedText*>(element.get())) rows.push_back(recorded->text);
        return rows;
    }
    // Presses the first appended button with that label; false when there is none.
    bool Press(std::string_view label) const {
        for (const auto& element : content)
            if (auto* button = dynamic_cast<RecordedButton*>(element.get()); button && button->label == label) {
                if (button->action) button->action();
                return true;
            }
        return false;
    }

    std::shared_ptr<TesterGUI::Button> AddButton(std::string_view label, std::function<void()> action) override {
        auto button = GetButton(label, std::move(action));
        Add(button);
        return button;
    }
    std::shared_ptr<TesterGUI::Foldout> AddSubFoldout(std::string_view name) override {
        auto foldout = GetSubFoldout(name);
        Add(foldout);
        return foldout;
    }
    void AddCopiableValue(std::string_view label, std::string_view value) override {
        Add(GetValueLabel(label, value, true));
    }
    void AddLabel(std::string_view label) override { Add(GetLabel(label)); }
    std::shared_ptr<TesterGUI::Button> GetButton(std::string_view label, std::function<void()> action) override {
        return std::make_shared<RecordedButton>(std::string(label), std::move(action));
    }
    std::shared_ptr<TesterGUI::Foldout> GetSubFoldout(std::string_view name) override {
        return std::make_shared<RecordedFoldout>("foldout " + std::string(name));
    }
    std::shared_ptr<TesterGUI::Label> GetLabel(std::string_view text) override {
        return std::make_shared<RecordedLabel>(std::string(text));
    }
    std::shared_ptr<TesterGUI::VisualElement> GetValueLabel(std::string_view label, std::optional<std::string_view> value,
                                                            bool copyable) override {
        return std::make_shared<RecordedElement>(std::string(label) + " = " +
                                                 std::string(value ? *value : NoValueText) +
                                                 (copyable ? " (copy)" : ""));
    }
    void Add(std::shared_ptr<TesterGUI::VisualElement> element) override { content.push_back(std::move(element)); }

    std::vector<std::shared_ptr<TesterGUI::VisualElement>> content;
};

} // namespace Vantrel::Testing
