#pragma once
// A style sheet: class rules read from a packaged text resource. The format (see content/README.md):
//
//   /* a comment */
//   .panel, .row { flex-direction: row; padding: 4px; background-color: rgba(0, 0, 0, 0.5); }
//   .title { font-size: 20; color: #ffcc00; }
//
// A rule lists one or more selectors: a class (".name") or an element name ("#name"); a selector of
// several classes (".a.b") matches an element that has all of them. Later rules win over earlier ones.
// A declaration that does not read is skipped with a warning; the rest of the sheet still applies.
#include "engine/ui/documents/Style.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::UIElements {

class VisualElement;

class StyleSheet {
public:
    struct Selector {
        std::vector<std::string> classes;
        std::string name;
    };
    struct Rule {
        std::vector<Selector> selectors;
        StyleValues values;
    };

    // Reads sheet text; `origin` names it in warnings.
    static std::shared_ptr<StyleSheet> Parse(std::string_view text, std::string_view origin = "style sheet");
    // The packaged text resource at `path` ("UI/TesterGUI/TesterGUI_Style" is
    // content/UI/TesterGUI/TesterGUI_Style.txt), shared while anyone holds it; null when missing.
    static std::shared_ptr<StyleSheet> Load(std::string_view path);

    const std::vector<Rule>& rules() const { return _rules; }
    // Writes every rule matching the element over `into`, in sheet order.
    void ApplyTo(const VisualElement& element, ResolvedStyle& into) const;

private:
    std::vector<Rule> _rules;
};

} // namespace Engine::UIElements
