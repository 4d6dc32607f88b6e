/*
 * Converts text from logical to visual order around the engine's own reordering, working on whole
 * code points so that table lookups never split a UTF-8 sequence. SetData turns the text tables
 * into lookup structures, and LogicalToVisual then decomposes, reorders and composes, in that
 * order. Both tables may be empty, which leaves the engine's result as it is.
 */
#include "framework/localization/BidiReorderer.h"

#include "engine/core/Utf16.h"
#include "engine/ui/Bidi.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <charconv>

namespace Vantrel::Localization {

namespace {
std::u32string ToUtf32(std::string_view text) {
    const std::vector<char32_t> points = ::Engine::CodePoints(text);
    return std::u32string(points.begin(), points.end());
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        ::Engine::AppendUtf8(out, c);
    return out;
}
} // namespace

void BidiReorderer::SetData(const BidiData& data) {
    _composition.clear();
    for (const auto& [sequence, composed] : data.composeMapping) {
        const std::u32string parts = ToUtf32(sequence);
        const std::u32string result = ToUtf32(composed);
        // LogicalToVisual advances by the sequence's length, so an empty one would match without
        // moving on. An entry stores one code point, so longer or empty results are dropped too.
        if (parts.empty() || result.size() != 1) continue;
        _composition.emplace_back(parts, result[0]);
    }
    std::stable_sort(_composition.begin(), _composition.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });

    _decomposition.clear();
    for (const auto& [key, parts] : data.decomMapping) {
        unsigned value = 0;
        const char* end = key.data() + key.size();
        const auto [stop, error] = std::from_chars(key.data(), end, value);
        // The whole key must be digits: "1575" gives U+0627, while "15x" stops early and "-1"
        // fails to parse.
        if (key.empty() || error != std::errc() || stop != end || value > 0xFFFF) {
            Log::WarningFormat("Could not parse {0} to char", key);
            continue;
        }
        _decomposition[static_cast<char32_t>(value)] = ToUtf32(parts);
    }
}

void BidiReorderer::WarmUp() {
    (void)::Engine::Bidi::IsRightToLeft(U' ');
}

std::string BidiReorderer::LogicalToVisual(std::string_view text) const {
    if (_decomposition.empty() && _composition.empty()) return ::Engine::Bidi::LogicalToVisual(text);

    std::u32string logical;
    for (char32_t c : ::Engine::CodePoints(text)) {
        const auto found = _decomposition.find(c);
        if (found == _decomposition.end()) {
            logical.push_back(c);
        } else {
            // The parts are appended as they are and not looked up again; an empty replacement
            // removes the character.
            logical += found->second;
        }
    }
    const std::u32string visual = ToUtf32(::Engine::Bidi::LogicalToVisual(ToUtf8(logical)));
    if (_composition.empty()) return ToUtf8(visual);

    std::u32string composed;
    composed.reserve(visual.size());
    for (std::size_t i = 0; i < visual.size();) {
        bool replaced = false;
        for (const auto& [parts, result] : _composition) {
            // Sequences are compared with visual order, left to right. Near the end compare uses
            // only what is left, so a two-character sequence cannot match a single last character.
            if (visual.compare(i, parts.size(), parts) == 0) {
                composed.push_back(result);
                i += parts.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) composed.push_back(visual[i++]);
    }
    return ToUtf8(composed);
}

} // namespace Vantrel::Localization
