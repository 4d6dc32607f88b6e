#pragma once
// Test support: the tester's element factory over a plain element, with what a page built written as
// text rows and its buttons pressable by label.
#include "engine/ui/documents/Controls.h"
#include "framework/tester/foldouts/ElementFactory.h"
#include "framework/tester/styles/UIStyles.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Testing {

class RecordingElementFactory final : public TesterGUI::Foldouts::ElementFactory {
public:
    // One row per element of the content: "button <label>", "foldout <title>", "<name> = <value>" with
    // " (copy)" when the value box has a Copy button, and a label's text.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < _content->childCount(); ++i) rows.push_back(Describe(*_content->ElementAt(i)));
        return rows;
    }
    // Clicks the first button of the content with that label; false when there is none.
    bool Press(std::string_view text) const {
        for (int i = 0; i < _content->childCount(); ++i)
            if (auto* button = dynamic_cast<TesterGUI::Button*>(_content->ElementAt(i)); button && button->text() == text) {
                button->clicked.Invoke();
                return true;
            }
        return false;
    }

    static std::string Describe(TesterGUI::VisualElement& e) {
        using Styles = TesterGUI::Styles::UIStyles;
        if (auto* button = dynamic_cast<TesterGUI::Button*>(&e)) return "button " + button->text();
        if (auto* foldout = dynamic_cast<TesterGUI::Foldout*>(&e)) return "foldout " + foldout->text();
        if (auto* label = dynamic_cast<TesterGUI::Label*>(&e)) return label->text();
        if (e.ClassListContains(Styles::valueBoxClass)) {
            TesterGUI::VisualElement* row = e.ElementAt(0);
            auto* name = dynamic_cast<TesterGUI::Label*>(row->ElementAt(0));
            auto* value = dynamic_cast<TesterGUI::Label*>(e.ElementAt(1));
            return (name ? name->text() : std::string()) + " = " + (value ? value->text() : std::string()) +
                   (row->childCount() > 1 ? " (copy)" : "");
        }
        return "element";
    }
};

} // namespace Vantrel::Testing
