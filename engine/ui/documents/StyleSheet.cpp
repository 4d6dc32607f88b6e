/*
 * Reads sheet text into an ordered list of rules and applies the matching ones to an element's
 * style. Parse strips comments, then takes one rule at a time, from its selectors through the
 * braces, handing each declaration to StyleValues::Parse. Trouble is logged and stepped over, so
 * one bad rule or declaration does not cost the others. Load puts a cache in front of Parse, and
 * ApplyTo relies on the list keeping the order of the text.
 */
#include "engine/ui/documents/StyleSheet.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/ui/documents/VisualElement.h"

#include <cctype>
#include <map>
#include <mutex>

namespace Engine::UIElements {
namespace {

std::string_view Trim(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

std::string StripComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            // A comment that is never closed swallows the rest of the sheet.
            if (end == std::string_view::npos) break;
            // Leaves i on the closing slash; the loop's own increment then steps past it.
            i = end + 1;
            out.push_back(' ');
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

// Each part is a prefix character and a name: ".a.b#c" gives classes a and b and name c. A bare
// word, a second "#" or a space inside, as in ".a .b", is refused. On failure out may be partly
// filled, so the caller must discard it.
bool ParseSelector(std::string_view text, StyleSheet::Selector& out) {
    text = Trim(text);
    if (text.empty()) return false;
    size_t i = 0;
    while (i < text.size()) {
        const char kind = text[i++];
        size_t start = i;
        while (i < text.size() && text[i] != '.' && text[i] != '#') ++i;
        std::string_view part = text.substr(start, i - start);
        if (part.empty()) return false;
        for (char c : part)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
        if (kind == '.') out.classes.emplace_back(part);
        else if (kind == '#' && out.name.empty()) out.name = std::string(part);
        else return false;
    }
    return true;
}

// An empty name puts no condition on the element, and every listed class must be present.
bool Matches(const StyleSheet::Selector& s, const VisualElement& e) {
    if (!s.name.empty() && s.name != e.name()) return false;
    for (const std::string& c : s.classes)
        if (!e.ClassListContains(c)) return false;
    return true;
}

} // namespace

std::shared_ptr<StyleSheet> StyleSheet::Parse(std::string_view source, std::string_view origin) {
    auto sheet = std::make_shared<StyleSheet>();
    // The views below point into this string, so it has to stay alive until the loop ends; rules
    // keep their own copies.
    const std::string text = StripComments(source);
    size_t pos = 0;
    while (true) {
        size_t open = text.find('{', pos);
        if (open == std::string::npos) {
            if (!Trim(std::string_view(text).substr(pos)).empty())
                Debug::LogWarning(std::string(origin) + ": text after the last rule is ignored");
            break;
        }
        // The first closing brace ends the rule, so blocks cannot be nested.
        size_t close = text.find('}', open);
        if (close == std::string::npos) {
            Debug::LogWarning(std::string(origin) + ": a rule is not closed");
            break;
        }
        Rule rule;
        std::string_view selectors = std::string_view(text).substr(pos, open - pos);
        bool good = true;
        // One unreadable selector drops the whole rule, including an empty one left by a stray
        // comma as in ".a, , .b".
        while (good) {
            size_t comma = selectors.find(',');
            Selector selector;
            good = ParseSelector(selectors.substr(0, comma), selector);
            if (good) rule.selectors.push_back(std::move(selector));
            if (comma == std::string_view::npos) break;
            selectors.remove_prefix(comma + 1);
        }
        if (!good) {
            Debug::LogWarning(std::string(origin) + ": a rule with an unreadable selector is skipped: " +
                              std::string(Trim(std::string_view(text).substr(pos, open - pos))));
            pos = close + 1;
            continue;
        }
        std::string_view body = std::string_view(text).substr(open + 1, close - open - 1);
        while (!Trim(body).empty()) {
            size_t semicolon = body.find(';');
            // Without a semicolon substr takes everything left, so the last declaration may omit
            // it.
            std::string_view declaration = body.substr(0, semicolon);
            if (!Trim(declaration).empty()) {
                size_t colon = declaration.find(':');
                if (colon == std::string_view::npos ||
                    !rule.values.Parse(declaration.substr(0, colon), declaration.substr(colon + 1)))
                    Debug::LogWarning(std::string(origin) + ": declaration skipped: " +
                                      std::string(Trim(declaration)));
            }
            if (semicolon == std::string_view::npos) break;
            body.remove_prefix(semicolon + 1);
        }
        sheet->_rules.push_back(std::move(rule));
        pos = close + 1;
    }
    return sheet;
}

// The cache holds weak pointers, so a sheet is freed with its last user and read again on the next
// call. A missing sheet is not remembered, so each request looks for it again.
std::shared_ptr<StyleSheet> StyleSheet::Load(std::string_view path) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<StyleSheet>, std::less<>> cache;
    // Held through reading and parsing, so two threads asking for the same path do not both build
    // it. The mutex is not recursive: nothing called below may call Load.
    std::lock_guard lock(mutex);
    auto found = cache.find(path);
    if (found != cache.end())
        if (std::shared_ptr<StyleSheet> sheet = found->second.lock()) return sheet;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogWarning("Style sheet not found: " + std::string(path));
        return nullptr;
    }
    std::shared_ptr<StyleSheet> sheet = Parse(*text, path);
    cache[std::string(path)] = sheet;
    return sheet;
}

void StyleSheet::ApplyTo(const VisualElement& element, ResolvedStyle& into) const {
    for (const Rule& rule : _rules)
        for (const Selector& s : rule.selectors)
            if (Matches(s, element)) {
                rule.values.ApplyTo(into);
                // Leaves only the selector loop: a rule is applied once however many of its
                // selectors match.
                break;
            }
}

} // namespace Engine::UIElements
