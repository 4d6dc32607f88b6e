/*
 * Turns layout JSON into element trees. Parse checks the outer shape and keeps the root's JSON and
 * the sheet paths. Instantiate walks that kept JSON again on each call, so the trees it returns
 * share no elements made here, and it loads the style sheets at that point. Types beyond the
 * built-in ones come from a process-wide factory map behind a mutex, so a custom type has to be
 * registered before a template that uses it is instantiated.
 */
#include "engine/ui/documents/LayoutTemplate.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/ui/documents/Controls.h"
#include "engine/ui/documents/ScrollView.h"
#include "engine/ui/documents/StyleSheet.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include <sstream>

namespace Engine::UIElements {

// Wraps the JSON value so that the header can get by with a forward declaration and does not pull
// in the JSON library.
struct LayoutTemplate::Node {
    nlohmann::json json;
};

namespace {

// A key with a value of another type counts as missing, so "name": 5 gives an empty name and no
// exception.
std::string Text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Integers and fractions both count as numbers; a number written as a string gives the fallback.
float Number(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// A function-local static is built on first use, so a type may be registered during static
// initialization of another source file.
std::mutex& CustomTypesLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::string, LayoutTemplate::ElementFactory>& CustomTypes() {
    static std::map<std::string, LayoutTemplate::ElementFactory> types;
    return types;
}

// Copies the factory out under the lock. The caller runs it after the lock is released, so a
// factory may itself register types or instantiate templates without deadlock. An unknown type
// gives an empty function, which tests false in Make.
LayoutTemplate::ElementFactory CustomType(const std::string& type) {
    std::lock_guard guard(CustomTypesLock());
    auto it = CustomTypes().find(type);
    return it != CustomTypes().end() ? it->second : nullptr;
}

// Builds one element and, by recursion, its children. Built-in names are compared first, so a
// factory registered under one of them is not reached. A missing "type" means a plain element,
// while a "type" that is not a string becomes an empty name and goes through the lookup.
std::shared_ptr<VisualElement> Make(const nlohmann::json& j, std::string_view origin) {
    const std::string type = j.contains("type") ? Text(j, "type") : "VisualElement";
    const std::string text = Text(j, "text");
    const auto value = j.find("value");
    std::shared_ptr<VisualElement> e;
    if (type == "VisualElement") e = std::make_shared<VisualElement>();
    else if (type == "Label") e = std::make_shared<Label>(text);
    else if (type == "Button") e = std::make_shared<Button>(text);
    else if (type == "Toggle") {
        auto t = std::make_shared<Toggle>(text);
        if (value != j.end() && value->is_boolean()) t->SetValueWithoutNotify(value->get<bool>());
        e = t;
    } else if (type == "Slider") {
        auto s = std::make_shared<Slider>(text, Number(j, "lowValue", 0.0f), Number(j, "highValue", 10.0f));
        if (value != j.end() && value->is_number()) s->SetValueWithoutNotify(value->get<float>());
        e = s;
    } else if (type == "Foldout") {
        auto f = std::make_shared<Foldout>(text);
        if (value != j.end() && value->is_boolean()) f->SetValueWithoutNotify(value->get<bool>());
        e = f;
    } else if (type == "DropdownField") {
        std::vector<std::string> choices;
        if (auto c = j.find("choices"); c != j.end() && c->is_array())
            for (const auto& item : *c)
                if (item.is_string()) choices.push_back(item.get<std::string>());
        // The index is read as a float and cut toward zero, so 1.9 selects choice 1.
        e = std::make_shared<DropdownField>(text, std::move(choices), static_cast<int>(Number(j, "index", 0)));
    } else if (type == "TextField") {
        auto t = std::make_shared<TextField>(text);
        if (value != j.end() && value->is_string()) t->SetValueWithoutNotify(value->get<std::string>());
        e = t;
    } else if (type == "ScrollView") e = std::make_shared<ScrollView>();
    else if (type == "ListView") e = std::make_shared<ListView>();
    else if (LayoutTemplate::ElementFactory factory = CustomType(type)) e = factory();
    // Reached with null both for an unknown type and for a factory that returned null. The
    // substitute keeps the rest of the tree, children included.
    if (!e) {
        Debug::LogWarning(std::string(origin) + ": unknown element type " + type + " is made a plain element");
        e = std::make_shared<VisualElement>();
    }
    e->SetName(Text(j, "name"));
    std::istringstream classes(Text(j, "class"));
    // Extraction splits at whitespace, so "row dark" adds two classes and an empty string adds
    // none.
    for (std::string c; classes >> c;) e->AddToClassList(c);
    std::string style = Text(j, "style");
    std::string_view rest = style;
    // Takes one declaration per turn. "width: 50%; padding: 4px" gives "width: 50%", then "
    // padding: 4px", where no semicolon is left and the loop ends. Blank pieces, as after a
    // trailing semicolon, pass without a warning.
    while (!rest.empty()) {
        const size_t semicolon = rest.find(';');
        std::string_view declaration = rest.substr(0, semicolon);
        const size_t colon = declaration.find(':');
        if (declaration.find_first_not_of(" \t\r\n") != std::string_view::npos &&
            (colon == std::string_view::npos ||
             !e->style().Parse(declaration.substr(0, colon), declaration.substr(colon + 1))))
            Debug::LogWarning(std::string(origin) + ": inline declaration skipped: " + std::string(declaration));
        if (semicolon == std::string_view::npos) break;
        rest.remove_prefix(semicolon + 1);
    }
    if (auto it = j.find("enabled"); it != j.end() && it->is_boolean()) e->SetEnabled(it->get<bool>());
    if (Text(j, "picking-mode") == "ignore") e->SetPickingMode(PickingMode::Ignore);
    if (auto children = j.find("children"); children != j.end() && children->is_array())
        for (const auto& child : *children)
            if (child.is_object()) e->Add(Make(child, origin));
    return e;
}

} // namespace

void LayoutTemplate::RegisterElementType(std::string type, ElementFactory factory) {
    std::lock_guard guard(CustomTypesLock());
    CustomTypes()[std::move(type)] = std::move(factory);
}

std::shared_ptr<LayoutTemplate> LayoutTemplate::Parse(std::string_view json, std::string_view origin) {
    // With exceptions switched off, malformed text gives a discarded value, which is not an object
    // and so takes the warning path below.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (!j.is_object() || !j.contains("root") || !j["root"].is_object()) {
        Debug::LogWarning(std::string(origin) + ": not a layout template (a JSON object with a \"root\" element)");
        return nullptr;
    }
    auto t = std::make_shared<LayoutTemplate>();
    if (auto sheets = j.find("styleSheets"); sheets != j.end() && sheets->is_array())
        for (const auto& s : *sheets)
            if (s.is_string()) t->_sheets.push_back(s.get<std::string>());
    auto node = std::make_shared<Node>();
    node->json = std::move(j["root"]);
    t->_root = node;
    return t;
}

std::shared_ptr<LayoutTemplate> LayoutTemplate::Load(std::string_view path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogWarning("Layout template not found: " + std::string(path));
        return nullptr;
    }
    return Parse(*text, path);
}

std::shared_ptr<VisualElement> LayoutTemplate::Instantiate() const {
    std::shared_ptr<VisualElement> root = Make(_root->json, "layout template");
    // Sheets are added in the order of the template's list, and a sheet that does not load is left
    // out while the tree is still returned.
    for (const std::string& path : _sheets)
        if (std::shared_ptr<StyleSheet> sheet = StyleSheet::Load(path)) root->AddStyleSheet(sheet);
    return root;
}

void LayoutTemplate::CloneTree(VisualElement& target) const {
    target.Add(Instantiate());
}

} // namespace Engine::UIElements
