#pragma once
// A layout template: an element tree written as JSON in a packaged resource and instantiated into a
// document. The format (see content/README.md):
//
//   { "styleSheets": ["UI/Documents/SampleStyle"],
//     "root": { "type": "VisualElement", "name": "panel", "class": "row dark",
//               "style": "width: 50%; padding: 4px", "children": [ { "type": "Label", "text": "Hi" } ] } }
//
// Types: VisualElement, Label, Button, Toggle, Slider, Foldout, DropdownField, TextField, ScrollView,
// ListView. "text" is the text, label or title; "value" the initial value (bool, number or text);
// "lowValue" and "highValue" a slider's range; "choices" a dropdown's list.
#include "engine/ui/documents/VisualElement.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::UIElements {

class LayoutTemplate {
public:
    using ElementFactory = std::function<std::shared_ptr<VisualElement>()>;
    // Makes elements of `type` (a custom element of a higher layer) with `factory` from now on.
    static void RegisterElementType(std::string type, ElementFactory factory);

    // Reads template text; null, with a warning naming `origin`, when it is not a template.
    static std::shared_ptr<LayoutTemplate> Parse(std::string_view json, std::string_view origin = "layout template");
    // The packaged template at `path` ("UI/Documents/Sample" is content/UI/Documents/Sample.json).
    static std::shared_ptr<LayoutTemplate> Load(std::string_view path);

    // A new tree; the template's sheets are on its top element.
    std::shared_ptr<VisualElement> Instantiate() const;
    // Adds the template's top element (with its sheets) to `target`.
    void CloneTree(VisualElement& target) const;

private:
    struct Node;
    std::shared_ptr<const Node> _root;
    std::vector<std::string> _sheets;
};

} // namespace Engine::UIElements
