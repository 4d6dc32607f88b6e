/*
 * Lays out a string as lines, caret positions and glyph quads. Parse turns the text into units
 * carrying style, size and colour; LayoutAt then runs Shape, BreakLines and MeasureLines over
 * those units for one font size, and Emit writes the vertices, characters and lines. Best fit
 * repeats LayoutAt with different sizes on a single Parse, so each layout step must start from a
 * clean state. Layout works in whole-pixel font sizes at the scale factor, and results are divided
 * by that factor on the way out. All steps share _units and _lineData, so measuring a preferred
 * size overwrites the drawn layout's working data and marks it invalid.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }
// BreakLines lets these run past the width instead of wrapping, and MeasureLines drops them from
// the width at a line's end.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x00A0; }
// Scripts written without spaces break between any two characters.
bool IsIdeograph(char32_t c) {
    // The ranges take in CJK radicals, kana and unified ideographs, Hangul syllables,
    // compatibility ideographs, half- and fullwidth forms, and the supplementary ideographic
    // plane.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Decodes UTF-8 leniently: a malformed sequence becomes U+FFFD and decoding goes on.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    // Needs i below s.size(). At least one byte is consumed even when it is malformed, so a caller
    // looping to the end always finishes.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) extra = 1, cp = b0 & 0x1F;
    else if ((b0 & 0xF0) == 0xE0) extra = 2, cp = b0 & 0x0F;
    else if ((b0 & 0xF8) == 0xF0) extra = 3, cp = b0 & 0x07;
    else return 0xFFFD;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed and starts the next character: C3 41 gives U+FFFD and
        // then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    // Surrogate halves and values past the end of Unicode are not characters, even when their
    // bytes are well formed.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

bool ParseInt(std::string_view s, int& value) {
    // Six digits give at most 999999, so the sum below cannot overflow an int. On failure value
    // may already have been changed.
    if (s.empty() || s.size() > 6) return false;
    value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

// Fills _units with one entry per UTF-16 code unit, then applies rich-text tags. Tag characters
// are marked and not removed, so unit indices keep matching positions in the source text.
void TextGenerator::Parse(std::string_view text, const TextGenerationSettings& settings) {
    _units.clear();
    const Color32 baseColor = Color32::FromColor(settings.color);
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        Unit u;
        u.cp = cp;
        u.size = settings.fontSize;
        u.style = settings.fontStyle;
        u.color = baseColor;
        _units.push_back(u);
        // A character outside the basic plane takes two units, as in UTF-16. The second has cp 0,
        // which the later steps skip.
        if (cp > 0xFFFF) {
            Unit low = u;
            low.cp = 0;
            _units.push_back(low);
        }
    }
    if (!settings.richText) return;
    // Tags left open by the previous text must not carry over into this one.
    _tagStack.clear();
    const size_t n = _units.size();
    char name[72];
    for (size_t i = 0; i < n;) {
        if (_units[i].cp == U'<') {
            // A tag is "<...>" of ASCII on one line, at most 64 characters long.
            size_t j = i + 1;
            size_t length = 0;
            bool ascii = true;
            // Stopping at another '<' lets the outer loop try that one as a tag: in "a < <b>" the
            // first '<' stays text and "<b>" still works.
            while (j < n && _units[j].cp != U'>' && _units[j].cp != U'<' && !IsLineBreak(_units[j].cp) && length < 64) {
                if (_units[j].cp >= 0x80 || _units[j].cp == 0) ascii = false;
                else name[length++] = static_cast<char>(_units[j].cp);
                ++j;
            }
            if (j < n && _units[j].cp == U'>' && ascii && length > 0) {
                const std::string_view tag(name, length);
                bool recognised = false;
                // A closing tag counts only when it matches the innermost open one. In
                // "<b><i>x</b>" the "</b>" finds 'i' on top, is not recognised and is shown as
                // text.
                auto closes = [&](char type) {
                    if (_tagStack.empty() || _tagStack.back().type != type) return false;
                    _tagStack.pop_back();
                    return true;
                };
                if (tag == "b" || tag == "i") {
                    _tagStack.push_back({tag[0], 0, {}});
                    recognised = true;
                } else if (tag == "/b" || tag == "/i") {
                    recognised = closes(tag[1]);
                } else if (tag.starts_with("size=")) {
                    int size = 0;
                    // A size of zero or one that is not a number leaves the tag visible as
                    // ordinary text; large sizes are capped at 500.
                    if (ParseInt(tag.substr(5), size) && size > 0) {
                        _tagStack.push_back({'s', std::min(size, 500), {}});
                        recognised = true;
                    }
                } else if (tag == "/size") {
                    recognised = closes('s');
                } else if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    // Quotes around the value are optional, so color=red and color="red" mean the
                    // same.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    Color color;
                    if (Color::TryParseHtmlString(value, color)) {
                        _tagStack.push_back({'c', 0, Color32::FromColor(color)});
                        recognised = true;
                    }
                } else if (tag == "/color") {
                    recognised = closes('c');
                } else if (tag.starts_with("material=")) {
                    // Pushed only so that its closing tag can match; the entry changes neither
                    // style, size nor colour.
                    _tagStack.push_back({'m', 0, {}});
                    recognised = true;
                } else if (tag == "/material") {
                    recognised = closes('m');
                } else if (tag.starts_with("quad")) {
                    recognised = true;
                }
                if (recognised) {
                    for (size_t k = i; k <= j; ++k) _units[k].tag = true;
                    i = j + 1;
                    continue;
                }
            }
        }
        Unit& u = _units[i];
        // Goes from the outermost tag to the innermost, so an inner size or colour wins, while
        // bold and italic combine: in "<b>a<i>c" the a is bold and the c is bold and italic.
        for (const TagEntry& e : _tagStack) {
            if (e.type == 'b') u.style = u.style == FontStyle::Italic ? FontStyle::BoldAndItalic
                                         : u.style == FontStyle::Normal ? FontStyle::Bold
                                                                        : u.style;
            else if (e.type == 'i') u.style = u.style == FontStyle::Bold ? FontStyle::BoldAndItalic
                                              : u.style == FontStyle::Normal ? FontStyle::Italic
                                                                             : u.style;
            else if (e.type == 's') u.size = e.size, u.sizeFromTag = true;
            else if (e.type == 'c') u.color = e.color;
        }
        ++i;
    }
}

// Gives each unit its pixel size, glyph and advance by shaping runs of equal size and style.
// Relies on the units Parse made and can be run again on them with another base size.
void TextGenerator::Shape(Font& font, const TextGenerationSettings& settings, int baseSize) {
    const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    for (Unit& u : _units) {
        // Best fit varies baseSize only, so text inside a size tag keeps its own size. A size of
        // 13 at scale 1.5 is 19.5 and rounds to 20; nothing goes below one pixel.
        u.pixelSize = std::max(1, static_cast<int>(std::lround((u.sizeFromTag ? u.size : baseSize) * scale)));
        // Advances are added up below, so values left from an earlier size would otherwise be
        // counted again.
        u.glyph = 0;
        u.draws = false;
        u.advance = u.offsetX = u.offsetY = 0.0f;
    }
    const size_t n = _units.size();
    size_t i = 0;
    while (i < n) {
        const Unit& first = _units[i];
        if (first.tag || first.cp == 0 || IsLineBreak(first.cp)) {
            ++i;
            continue;
        }
        _runText.clear();
        _runUnits.clear();
        size_t j = i;
        for (; j < n; ++j) {
            const Unit& u = _units[j];
            if (u.cp == 0) continue; // second half of the character before
            if (u.tag || IsLineBreak(u.cp) || u.pixelSize != first.pixelSize || u.style != first.style) break;
            _runText.push_back(u.cp);
            // Maps a position in the run back to its unit, since the two drift apart after a
            // two-unit character. For units A, a pair and B the map is {0, 1, 3}, so cluster 2 is
            // unit 3.
            _runUnits.push_back(static_cast<int>(j));
        }
        font.Shape(_runText, first.pixelSize, first.style, _shaped);
        // A unit can receive several glyphs or none. Their advances add up, but only the first
        // non-zero glyph is kept for drawing. A unit without a glyph, as inside a ligature, keeps
        // advance 0 and draws nothing.
        for (const Font::ShapedGlyph& g : _shaped) {
            if (g.cluster >= _runUnits.size()) continue;
            Unit& u = _units[static_cast<size_t>(_runUnits[g.cluster])];
            u.advance += g.advance;
            if (!u.draws && u.glyph == 0) {
                u.glyph = g.glyph;
                u.offsetX = g.offsetX;
                u.offsetY = g.offsetY;
                u.draws = g.glyph != 0;
            }
        }
        i = j;
    }
}

// Splits the units into half-open ranges that follow one another without gaps. There is always at
// least one line: empty text gives {0, 0}, and "a\n" gives {0, 2} and an empty {2, 2}.
void TextGenerator::BreakLines(float widthPixels, bool wrap) {
    _lineData.clear();
    const int n = static_cast<int>(_units.size());
    int start = 0;
    float x = 0.0f;
    int lastBreak = -1;
    bool hasContent = false;
    auto advanceBetween = [&](int from, int to) {
        float w = 0.0f;
        for (int k = from; k < to; ++k) w += _units[static_cast<size_t>(k)].advance;
        return w;
    };
    for (int i = 0; i < n; ++i) {
        const Unit& u = _units[static_cast<size_t>(i)];
        if (u.tag || u.cp == 0) continue;
        if (IsLineBreak(u.cp)) {
            // "\r\n" is one break; its "\r" stays on the line with it.
            if (u.cp == U'\r' && i + 1 < n && _units[static_cast<size_t>(i + 1)].cp == U'\n') continue;
            _lineData.push_back({start, i + 1});
            start = i + 1;
            x = 0.0f;
            lastBreak = -1;
            hasContent = false;
            continue;
        }
        // hasContent keeps a character wider than the whole width on its line instead of leaving
        // an empty line before it. The small margin absorbs rounding in the summed advances.
        if (wrap && widthPixels > 0.0f && hasContent && !IsSpace(u.cp) && x + u.advance > widthPixels + 0.01f) {
            // With advances of 10 and a width of 45, "ab cd" overflows at d. The last break is the
            // space at 2, so the line is {0, 3}, the next starts at c, and x restarts at 10 for
            // the c already passed.
            if (lastBreak >= start) {
                _lineData.push_back({start, lastBreak + 1});
                start = lastBreak + 1;
                x = advanceBetween(start, i);
            } else {
                // No break opportunity on this line, so the word is split before the current
                // character. Fits looks for exactly this case.
                _lineData.push_back({start, i});
                start = i;
                x = 0.0f;
            }
            lastBreak = -1;
        }
        x += u.advance;
        hasContent = true;
        const bool nextIdeograph = i + 1 < n && IsIdeograph(_units[static_cast<size_t>(i + 1)].cp);
        // A line may end after a space, after an ideograph, or just before one.
        if (IsSpace(u.cp) || IsIdeograph(u.cp) || nextIdeograph) lastBreak = i;
    }
    // The last line is added even when empty, so a text ending in a line break has a line for the
    // caret.
    _lineData.push_back({start, n});
}

// Sets each line's width, ascent and height in pixels. The tallest character decides the height,
// so one large size tag makes its whole line taller.
void TextGenerator::MeasureLines(Font& font, int baseSize, float lineSpacing) {
    (void)lineSpacing;
    const int basePixels = _units.empty() ? baseSize : _units.front().pixelSize;
    for (Line& line : _lineData) {
        float width = 0.0f, trailing = 0.0f;
        int ascent = 0, height = 0;
        bool any = false;
        for (int i = line.start; i < line.end; ++i) {
            const Unit& u = _units[static_cast<size_t>(i)];
            if (u.tag || u.cp == 0) continue;
            if (IsLineBreak(u.cp)) continue;
            any = true;
            ascent = std::max(ascent, font.AscentAt(u.pixelSize));
            height = std::max(height, font.LineHeightAt(u.pixelSize));
            if (IsSpace(u.cp)) {
                // Spaces are held back until something follows them: with advances of 10, "a b "
                // measures 30, not 40, so trailing spaces do not shift centred or right-aligned
                // lines.
                trailing += u.advance;
            } else {
                width += trailing + u.advance;
                trailing = 0.0f;
            }
        }
        // An empty line takes its height from the unit it starts with, normally its own line
        // break. The empty line after a final break has no such unit and uses the size of the
        // first unit, or baseSize for empty text.
        if (!any) {
            const int px = line.start < static_cast<int>(_units.size()) ? _units[static_cast<size_t>(line.start)].pixelSize
                                                                        : basePixels;
            ascent = font.AscentAt(px);
            height = font.LineHeightAt(px);
        }
        line.width = width;
        line.ascent = static_cast<float>(ascent);
        line.height = static_cast<float>(height);
    }
}

float TextGenerator::TotalHeight() const {
    float h = 0.0f;
    // Uses the spacing stored by the latest LayoutAt, so that must have run first.
    for (const Line& line : _lineData) h += line.height * _lastSpacing;
    return h;
}

float TextGenerator::WidestLine() const {
    float w = 0.0f;
    for (const Line& line : _lineData) w = std::max(w, line.width);
    return w;
}

// Lays out the parsed units at one base size, in pixels. Parse must have run, but need not be
// repeated between sizes.
void TextGenerator::LayoutAt(Font& font, const TextGenerationSettings& settings, int baseSize) {
    const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    _lastSpacing = settings.lineSpacing;
    Shape(font, settings, baseSize);
    // The extents are scaled as well, so a width of 160 units at scale 1.5 wraps at 240 pixels.
    BreakLines(settings.generationExtents.x * scale, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    MeasureLines(font, static_cast<int>(std::lround(baseSize * scale)), settings.lineSpacing);
}

// Judges the latest LayoutAt for best fit. Height always counts, whatever the vertical overflow
// mode, and half a pixel of excess is tolerated.
bool TextGenerator::Fits(const TextGenerationSettings& settings) const {
    const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    const float tolerance = 0.5f;
    if (TotalHeight() > settings.generationExtents.y * scale + tolerance) return false;
    if (settings.horizontalOverflow == HorizontalWrapMode::Overflow &&
        WidestLine() > settings.generationExtents.x * scale + tolerance)
        return false;
    // A wrapped text whose single word is wider than the extents does not fit either.
    if (settings.horizontalOverflow == HorizontalWrapMode::Wrap) {
        for (const Line& line : _lineData) {
            const int last = line.end - 1;
            // Catches a single character wider than the rectangle, which BreakLines leaves on a
            // line of its own.
            if (line.width > settings.generationExtents.x * scale + tolerance) return false;
            // The last line has no unit after it, so its end cannot be a split word.
            if (last >= line.start && last + 1 < static_cast<int>(_units.size())) {
                const Unit& end = _units[static_cast<size_t>(last)];
                const Unit& next = _units[static_cast<size_t>(last + 1)];
                // Broken inside a word: the word did not fit on a line of its own.
                if (!IsSpace(end.cp) && !IsLineBreak(end.cp) && !end.tag && !IsIdeograph(end.cp) &&
                    !IsIdeograph(next.cp) && !IsSpace(next.cp) && !IsLineBreak(next.cp) && !next.tag)
                    return false;
            }
        }
    }
    return true;
}

// Turns the measured lines into quads, caret positions and line records. Positions have their
// origin at the pivot with y pointing up, and are worked out in pixels, then divided by the scale.
void TextGenerator::Emit(Font& font, const TextGenerationSettings& settings) {
    const float scale = settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
    const Vector2 extents = settings.generationExtents;
    const float W = extents.x * scale, H = extents.y * scale;
    // With the pivot at the centre of a 200 by 100 pixel rectangle, the left edge is -100 and the
    // top is 50.
    const float rectLeft = -settings.pivot.x * W;
    const float rectTop = (1.0f - settings.pivot.y) * H;
    const float spacing = settings.lineSpacing;

    int visibleLines = static_cast<int>(_lineData.size());
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        float used = 0.0f;
        visibleLines = 0;
        for (const Line& line : _lineData) {
            // Only whole lines are kept, and the first that does not fit ends the count: with
            // 20-pixel lines in 50 pixels, the third would need 60, so two remain.
            if (used + line.height * spacing > H + 0.5f) break;
            used += line.height * spacing;
            ++visibleLines;
        }
    }
    float block = 0.0f;
    // Aligns what is visible, not the full text. Two 20-pixel lines centred in 50 pixels start 5
    // below the top; an overflowing block makes the offset negative and sticks out equally above
    // and below.
    for (int k = 0; k < visibleLines; ++k) block += _lineData[static_cast<size_t>(k)].height * spacing;
    const int anchor = static_cast<int>(settings.textAnchor);
    const int column = anchor % 3, row = anchor / 3;
    float top = rectTop - (row == 0 ? 0.0f : row == 1 ? (H - block) * 0.5f : (H - block));
    // Whole pixels keep the glyph bitmaps in step with the screen's pixel grid.
    top = std::round(top);

    // Glyphs first, all of them: a growing atlas moves earlier glyphs' texture coordinates.
    const int visibleEnd = visibleLines > 0 ? _lineData[static_cast<size_t>(visibleLines - 1)].end : 0;
    // If fetching changed the atlas, a second pass collects the new places of the glyphs. Two
    // passes are the limit, so an atlas that keeps changing cannot hold up the frame.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::uint32_t version = font.atlasVersion();
        for (int i = 0; i < visibleEnd; ++i) {
            Unit& u = _units[static_cast<size_t>(i)];
            if (u.draws) u.raster = font.GetGlyph(u.glyph, u.pixelSize, u.style);
        }
        if (font.atlasVersion() == version) break;
    }

    const size_t n = _units.size();
    _verts.resize(n * 4);
    // One entry more than there are units, for the caret position after the last character.
    _characters.resize(n + 1);
    _lines.clear();
    float lineTop = top;
    float pen = 0.0f, baseline = top;
    for (size_t k = 0; k < _lineData.size(); ++k) {
        const Line& line = _lineData[k];
        const bool visible = static_cast<int>(k) < visibleLines;
        baseline = std::round(lineTop - line.ascent);
        float x = rectLeft;
        if (column == 1) x += (W - line.width) * 0.5f;
        else if (column == 2) x += W - line.width;
        pen = std::round(x);
        _lines.push_back({line.start, static_cast<int>(std::lround(line.height * spacing / scale)), lineTop / scale, 0.0f});
        for (int i = line.start; i < line.end; ++i) {
            Unit& u = _units[static_cast<size_t>(i)];
            // Tags and second halves get an entry too; their advance is 0, so they share the
            // position of what follows.
            _characters[static_cast<size_t>(i)] = {{pen / scale, lineTop / scale}, u.advance / scale};
            UIVertex* q = &_verts[static_cast<size_t>(i) * 4];
            UIVertex v;
            v.color = u.color;
            // The visible check comes first because glyphs were fetched only for visible lines;
            // the raster of a later unit may be left from before.
            if (visible && u.draws && u.raster.ok && u.raster.width > 0 && u.raster.height > 0) {
                const float gx = std::round(pen + u.offsetX) + static_cast<float>(u.raster.left);
                const float gy = baseline + std::round(u.offsetY) + static_cast<float>(u.raster.top);
                const float x0 = gx / scale, x1 = (gx + static_cast<float>(u.raster.width)) / scale;
                const float y1 = gy / scale, y0 = (gy - static_cast<float>(u.raster.height)) / scale;
                const Vector4 uv = font.GlyphUV(u.raster);
                v.position = {x0, y1, 0.0f};
                v.uv0 = {uv.x, uv.w};
                // Corners run top left, top right, bottom right, bottom left, with uv.w on the top
                // edge and uv.y on the bottom.
                q[0] = v;
                v.position = {x1, y1, 0.0f};
                v.uv0 = {uv.z, uv.w};
                q[1] = v;
                v.position = {x1, y0, 0.0f};
                v.uv0 = {uv.z, uv.y};
                q[2] = v;
                v.position = {x0, y0, 0.0f};
                v.uv0 = {uv.x, uv.y};
                q[3] = v;
            } else {
                // Units that draw nothing still fill their four vertices, collapsed to one point,
                // so the quad of unit i stays at i * 4.
                v.position = {pen / scale, baseline / scale, 0.0f};
                q[0] = q[1] = q[2] = q[3] = v;
            }
            pen += u.advance;
        }
        lineTop -= line.height * spacing;
    }
    // lineTop is already below the last line, so that line's height is added back to put the final
    // caret level with it.
    _characters[n] = {{pen / scale, (lineTop + (_lineData.empty() ? 0.0f : _lineData.back().height * spacing)) / scale},
                      0.0f};
    // Counts units, so tags, line breaks and second halves within the visible lines are included.
    _visibleCharacters = visibleEnd;
    _rectExtents = {rectLeft / scale, (rectTop - H) / scale, extents.x, extents.y};
}

// Lays out and emits the text, or keeps the previous result when nothing it depends on has
// changed. Without a font it empties the results and returns false.
bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
    Font* font = settings.font.get();
    if (!font) {
        _verts.clear();
        _characters.clear();
        _lines.clear();
        _visibleCharacters = 0;
        _valid = false;
        return false;
    }
    // The atlas version is part of the check because the stored quads hold texture coordinates
    // into that atlas.
    if (_valid && text == _lastText && settings == _lastSettings && font->atlasVersion() == _lastAtlasVersion)
        return true;
    Parse(text, settings);
    int size = settings.fontSize;
    if (settings.resizeTextForBestFit) {
        int low = std::min(settings.resizeTextMinSize, settings.resizeTextMaxSize);
        int high = std::max(settings.resizeTextMinSize, settings.resizeTextMaxSize);
        low = std::max(low, 1);
        int best = low;
        // A binary search that takes a size to fit whenever a larger one does. From 10 to 40 it
        // tries 25, then 33 if that fits, then 29 if 33 does not. When no size fits, the smallest
        // is used.
        while (low <= high) {
            const int mid = low + (high - low) / 2;
            LayoutAt(*font, settings, mid);
            if (Fits(settings)) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        size = best;
    }
    _fontSizeUsed = size;
    // Needed after the search as well, since the last size tried need not be the best one.
    LayoutAt(*font, settings, size);
    Emit(*font, settings);
    // Copies the characters, because the view may point to a string that is gone by the next call.
    _lastText.assign(text.data(), text.size());
    _lastSettings = settings;
    // Read after Emit, which can itself change the atlas; an earlier value would make the next
    // call lay out again for nothing.
    _lastAtlasVersion = font->atlasVersion();
    _valid = true;
    return true;
}

bool TextGenerator::PopulateWithErrors(std::string_view text, const TextGenerationSettings& settings,
                                       const void* context) {
    if (Populate(text, settings)) return true;
    if (!settings.font) Debug::LogError("Text could not be laid out: it has no font", context);
    return false;
}

// Measures the widest line with wrapping and best fit off, so only explicit line breaks split the
// text. Works on a copy of the settings and returns canvas units.
float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0.0f;
    TextGenerationSettings s = settings;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    Parse(text, s);
    LayoutAt(*s.font, s, s.fontSize);
    // _units and _lineData now belong to this measurement and no longer match the emitted quads,
    // so the next Populate must start over.
    _valid = false;
    return WidestLine() / (s.scaleFactor > 0.0f ? s.scaleFactor : 1.0f);
}

// Keeps the caller's horizontal mode, so wrapped text is measured at the width in
// generationExtents. Empty text still yields the height of one line, since BreakLines always adds
// one.
float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
    if (!settings.font) return 0.0f;
    TextGenerationSettings s = settings;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.resizeTextForBestFit = false;
    Parse(text, s);
    LayoutAt(*s.font, s, s.fontSize);
    _valid = false;
    return TotalHeight() / (s.scaleFactor > 0.0f ? s.scaleFactor : 1.0f);
}

} // namespace Engine
