/*
 * Turns logical text into visual order one line at a time. The text is decoded to code points and
 * split at line breaks, then each line passes through FriBidi's stages, where each fills a buffer
 * that later ones read: types, brackets, levels, joining, shaping, reordering. A line FriBidi
 * fails on is written in its logical order instead.
 */
#include "engine/ui/Bidi.h"

#include "engine/core/Utf16.h"

#include <fribidi.h>

#include <vector>

namespace Engine {
namespace {

// Scratch buffers reused between calls on the main thread; other threads get their own.
struct Buffers {
    std::vector<FriBidiChar> text;
    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiArabicProp> joining;
};

void ReorderLine(const char32_t* begin, size_t length, Buffers& b, std::string& out) {
    if (length == 0) return;
    const auto n = static_cast<FriBidiStrIndex>(length);
    // Shaping and reordering rewrite this copy in place, while begin keeps the original order for
    // the fallbacks below.
    b.text.assign(begin, begin + length);
    b.types.resize(length);
    b.brackets.resize(length);
    b.levels.resize(length);
    b.joining.resize(length);
    fribidi_get_bidi_types(b.text.data(), n, b.types.data());
    fribidi_get_bracket_types(b.text.data(), n, b.types.data(), b.brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON; // from the first strong character
    if (!fribidi_get_par_embedding_levels_ex(b.types.data(), b.brackets.data(), n, &direction, b.levels.data())) {
        for (size_t i = 0; i < length; ++i) AppendUtf8(out, begin[i]);
        return;
    }
    fribidi_get_joining_types(b.text.data(), n, b.joining.data());
    fribidi_join_arabic(b.types.data(), n, b.levels.data(), b.joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAG_REORDER_NSM | FRIBIDI_FLAG_SHAPE_ARAB_PRES |
                               FRIBIDI_FLAG_SHAPE_ARAB_LIGA;
    fribidi_shape(flags, b.levels.data(), n, b.joining.data(), b.text.data());
    if (!fribidi_reorder_line(flags, b.types.data(), n, 0, direction, b.levels.data(), b.text.data(), nullptr)) {
        for (size_t i = 0; i < length; ++i) AppendUtf8(out, begin[i]);
        return;
    }
    for (FriBidiChar c : b.text)
        if (c != FRIBIDI_CHAR_FILL) AppendUtf8(out, static_cast<char32_t>(c)); // ligature placeholders
}

} // namespace

std::string Bidi::LogicalToVisual(std::string_view text) {
    thread_local Buffers buffers;
    const std::vector<char32_t> points = CodePoints(text);
    std::string out;
    out.reserve(text.size() + 8);
    size_t start = 0;
    // Runs one step past the last code point so a final line without a break is also written:
    // "ab\ncd" reorders "ab" at i = 2 and "cd" at i = 5.
    for (size_t i = 0; i <= points.size(); ++i) {
        const bool end = i == points.size();
        if (!end && points[i] != U'\n' && points[i] != U'\r') continue;
        ReorderLine(points.data() + start, i - start, buffers, out);
        if (end) break;
        // Breaks are copied where they stood, outside the reordering; the empty line inside "\r\n"
        // adds nothing.
        AppendUtf8(out, points[i]);
        start = i + 1;
    }
    return out;
}

bool Bidi::IsRightToLeft(char32_t character) {
    const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(character));
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

bool Bidi::HasRightToLeft(std::string_view text) {
    for (char32_t c : CodePoints(text))
        if (IsRightToLeft(c)) return true;
    return false;
}

} // namespace Engine
