/*
 * Turns style text into typed values and layers those values over one another. StyleValues pairs a
 * ResolvedStyle with a bit mask, and a stored value counts only while the bit numbered by its
 * StyleProperty is set. Parse picks a reader by property name, then goes through the setters,
 * which write the value and its bit together. ApplyTo and Merge later walk the mask and copy just
 * the marked properties, so whichever is applied last wins. The lookups LengthOf, FloatOf and
 * ColorOf tie a property to its field and also decide how its text is read.
 */
#include "engine/ui/documents/Style.h"

#include "engine/io/Resources.h"
#include "engine/render/Texture2D.h"

#include <array>
#include <cctype>
#include <charconv>
#include <vector>

namespace Engine::UIElements {
namespace {

using P = StyleProperty;

// Returns null for a property that is not a Length, and callers use that as a type test. A new
// length property needs a case here, or SetLength ignores it and CopyProperty passes it by.
Length* LengthOf(ResolvedStyle& s, P p) {
    switch (p) {
    case P::Width: return &s.width;
    case P::Height: return &s.height;
    case P::MarginLeft: return &s.marginLeft;
    case P::MarginRight: return &s.marginRight;
    case P::MarginTop: return &s.marginTop;
    case P::MarginBottom: return &s.marginBottom;
    case P::PaddingLeft: return &s.paddingLeft;
    case P::PaddingRight: return &s.paddingRight;
    case P::PaddingTop: return &s.paddingTop;
    case P::PaddingBottom: return &s.paddingBottom;
    case P::Left: return &s.left;
    case P::Right: return &s.right;
    case P::Top: return &s.top;
    case P::Bottom: return &s.bottom;
    default: return nullptr;
    }
}

float* FloatOf(ResolvedStyle& s, P p) {
    switch (p) {
    case P::FlexGrow: return &s.flexGrow;
    case P::FlexShrink: return &s.flexShrink;
    case P::Opacity: return &s.opacity;
    case P::Scale: return &s.scale;
    case P::BorderLeftWidth: return &s.borderLeftWidth;
    case P::BorderRightWidth: return &s.borderRightWidth;
    case P::BorderTopWidth: return &s.borderTopWidth;
    case P::BorderBottomWidth: return &s.borderBottomWidth;
    case P::FontSize: return &s.fontSize;
    default: return nullptr;
    }
}

Color* ColorOf(ResolvedStyle& s, P p) {
    switch (p) {
    case P::BackgroundColor: return &s.backgroundColor;
    case P::BorderColor: return &s.borderColor;
    case P::Color: return &s.color;
    default: return nullptr;
    }
}

// Tries the three typed lookups in turn, then the properties that have a type of their own. A
// property covered by none of them reaches the default and is left uncopied without any sign.
void CopyProperty(ResolvedStyle& to, const ResolvedStyle& from, P p) {
    // The lookups take a mutable style, so the const is cast away; src is only read from here on.
    ResolvedStyle& src = const_cast<ResolvedStyle&>(from);
    // Both lookups get the same property, so a hit on the target means the one on the source is
    // not null either.
    if (Length* l = LengthOf(to, p)) *l = *LengthOf(src, p);
    else if (float* f = FloatOf(to, p)) *f = *FloatOf(src, p);
    else if (Color* c = ColorOf(to, p)) *c = *ColorOf(src, p);
    else switch (p) {
        case P::Position: to.position = from.position; break;
        case P::FlexDirection: to.flexDirection = from.flexDirection; break;
        case P::Display: to.display = from.display; break;
        case P::Overflow: to.overflow = from.overflow; break;
        case P::BackgroundImage: to.backgroundImage = from.backgroundImage; break;
        default: break;
        }
}

// The result is a view into the caller's text and lives no longer than it. The casts matter
// because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view t) {
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    return t;
}

// Reads the whole trimmed text as one number or gives nothing: "1.5" reads, while "1.5x" and empty
// text do not. std::from_chars ignores the locale, so the decimal separator is always a point.
std::optional<float> ParseFloat(std::string_view t) {
    t = Trim(t);
    float v = 0.0f;
    const char* first = t.data();
    // std::from_chars does not accept a leading plus, so it is stepped over by hand.
    if (!t.empty() && t.front() == '+') ++first;
    auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    // Stopping before the end means there was trailing text, which makes the whole value
    // unreadable.
    if (ec != std::errc() || end != t.data() + t.size() || first == end) return std::nullopt;
    return v;
}

std::vector<std::string_view> Words(std::string_view t) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        size_t start = i;
        while (i < t.size() && !std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        // Trailing spaces end the scan with i equal to start, and this test keeps that from adding
        // an empty word.
        if (i > start) words.push_back(t.substr(start, i - start));
    }
    return words;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    P property;
};
// Properties that StyleValues::Parse reads by their type; those with keyword values and the box
// shorthands are handled before the table is searched. Keep the size equal to the number of rows:
// spare elements would hold an empty name and so match an empty property name.
constexpr std::array<Named, 27> SimpleNames{{
    {"width", P::Width},
    {"height", P::Height},
    {"margin-left", P::MarginLeft},
    {"margin-right", P::MarginRight},
    {"margin-top", P::MarginTop},
    {"margin-bottom", P::MarginBottom},
    {"padding-left", P::PaddingLeft},
    {"padding-right", P::PaddingRight},
    {"padding-top", P::PaddingTop},
    {"padding-bottom", P::PaddingBottom},
    {"left", P::Left},
    {"right", P::Right},
    {"top", P::Top},
    {"bottom", P::Bottom},
    {"flex-grow", P::FlexGrow},
    {"flex-shrink", P::FlexShrink},
    {"opacity", P::Opacity},
    {"scale", P::Scale},
    {"background-color", P::BackgroundColor},
    {"border-color", P::BorderColor},
    {"border-left-width", P::BorderLeftWidth},
    {"border-right-width", P::BorderRightWidth},
    {"border-top-width", P::BorderTopWidth},
    {"border-bottom-width", P::BorderBottomWidth},
    {"font-size", P::FontSize},
    {"color", P::Color},
    {"background-image", P::BackgroundImage},
}};

// Top, right, bottom, left from one to four values, as box shorthands read.
bool ParseBox(std::string_view value, std::array<Length, 4>& out) {
    std::vector<std::string_view> words = Words(value);
    if (words.empty() || words.size() > 4) return false;
    // Values gather here first, so a bad word leaves out untouched.
    std::array<Length, 4> read;
    for (size_t i = 0; i < words.size(); ++i) {
        std::optional<Length> l = ParseLength(words[i]);
        if (!l) return false;
        read[i] = *l;
    }
    // Missing sides are taken from the ones given: "4px 8px" gives 4 at top and bottom and 8 at
    // the sides, and "1 2 3" gives top 1, right 2, bottom 3, left 2.
    switch (words.size()) {
    case 1: out = {read[0], read[0], read[0], read[0]}; break;
    case 2: out = {read[0], read[1], read[0], read[1]}; break;
    case 3: out = {read[0], read[1], read[2], read[1]}; break;
    default: out = read; break;
    }
    return true;
}

} // namespace

// The suffix picks the unit and the rest must be a plain number: "50%" becomes 50 percent, and
// both "12px" and "12" become 12 pixels. Once a suffix has matched, a bad number fails at once and
// no other form is tried.
std::optional<Length> ParseLength(std::string_view text) {
    text = Trim(text);
    if (text == "auto") return Length::Auto();
    if (text.ends_with("px")) {
        if (auto v = ParseFloat(text.substr(0, text.size() - 2))) return Length::Px(*v);
        return std::nullopt;
    }
    if (text.ends_with("%")) {
        if (auto v = ParseFloat(text.substr(0, text.size() - 1))) return Length::Percent(*v);
        return std::nullopt;
    }
    if (auto v = ParseFloat(text)) return Length::Px(*v);
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view text) {
    text = Trim(text);
    if (text.starts_with("#")) {
        std::string_view hex = text.substr(1);
        std::array<int, 8> d{};
        // Reads at most eight digits, which keeps the index inside d; longer text is turned away
        // by the length checks below.
        for (size_t i = 0; i < hex.size() && i < d.size(); ++i)
            if ((d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        // Multiplying by 17 doubles a hex digit, as c becomes cc: 12 * 17 = 204. "#fc0" therefore
        // gives 1, 0.8, 0 with full alpha.
        if (hex.size() == 3)
            return Color{d[0] * 17 / 255.0f, d[1] * 17 / 255.0f, d[2] * 17 / 255.0f, 1.0f};
        if (hex.size() == 6 || hex.size() == 8) {
            // Joins two digits into one byte and scales it to the range 0 to 1: "80" is 8 * 16 + 0
            // = 128, about 0.502.
            auto ch = [&](int i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
            return Color{ch(0), ch(2), ch(4), hex.size() == 8 ? ch(6) : 1.0f};
        }
        return std::nullopt;
    }
    const bool rgba = text.starts_with("rgba(");
    if ((rgba || text.starts_with("rgb(")) && text.ends_with(")")) {
        std::string_view inner = text.substr(rgba ? 5 : 4);
        inner.remove_suffix(1);
        // Alpha starts at 1 and keeps that value for "rgb(", which fills only the first three.
        std::array<float, 4> c{0, 0, 0, 1};
        size_t count = 0;
        while (true) {
            size_t comma = inner.find(',');
            // Checked before the write below, so one value too many is refused instead of running
            // past the end of c.
            if (count >= (rgba ? 4u : 3u)) return std::nullopt;
            // With no comma left, substr gets npos and takes the remainder, which is the last
            // channel.
            std::optional<float> v = ParseFloat(inner.substr(0, comma));
            if (!v) return std::nullopt;
            c[count++] = *v;
            if (comma == std::string_view::npos) break;
            inner.remove_prefix(comma + 1);
        }
        if (count != (rgba ? 4u : 3u)) return std::nullopt;
        return Color{c[0], c[1], c[2], c[3]};
    }
    if (text == "white") return Color{1, 1, 1, 1};
    if (text == "black") return Color{0, 0, 0, 1};
    if (text == "red") return Color{1, 0, 0, 1};
    if (text == "green") return Color{0, 1, 0, 1};
    if (text == "blue") return Color{0, 0, 1, 1};
    if (text == "yellow") return Color{1, 0.92f, 0.016f, 1};
    if (text == "clear") return Color{0, 0, 0, 0};
    return std::nullopt;
}

// Properties that are not set keep what into already holds, which lets rules be stacked by calling
// this once for each, weakest first.
void StyleValues::ApplyTo(ResolvedStyle& into) const {
    if (_set == 0) return;
    for (int i = 0; i < static_cast<int>(P::Count); ++i)
        if ((_set >> i) & 1u) CopyProperty(into, _values, static_cast<P>(i));
}

// Where both sides set a property the other one wins; properties it leaves unset stay as they are
// here.
void StyleValues::Merge(const StyleValues& other) {
    for (int i = 0; i < static_cast<int>(P::Count); ++i)
        if ((other._set >> i) & 1u) {
            CopyProperty(_values, other._values, static_cast<P>(i));
            // The shifted one is 64 bits wide to match the mask, so StyleProperty may grow to 64
            // entries before this scheme breaks.
            _set |= std::uint64_t{1} << i;
        }
}

// A property that is not a Length changes neither the value nor the mask. SetFloat and SetColor
// treat a mismatch the same way.
StyleValues& StyleValues::SetLength(StyleProperty p, Length v) {
    if (Length* l = LengthOf(_values, p)) {
        *l = v;
        _set |= std::uint64_t{1} << static_cast<int>(p);
    }
    return *this;
}

StyleValues& StyleValues::SetFloat(StyleProperty p, float v) {
    if (float* f = FloatOf(_values, p)) {
        *f = v;
        _set |= std::uint64_t{1} << static_cast<int>(p);
    }
    return *this;
}

StyleValues& StyleValues::SetColor(StyleProperty p, const Color& v) {
    if (Color* c = ColorOf(_values, p)) {
        *c = v;
        _set |= std::uint64_t{1} << static_cast<int>(p);
    }
    return *this;
}

StyleValues& StyleValues::SetPosition(Position v) {
    _values.position = v;
    _set |= std::uint64_t{1} << static_cast<int>(P::Position);
    return *this;
}

StyleValues& StyleValues::SetFlexDirection(FlexDirection v) {
    _values.flexDirection = v;
    _set |= std::uint64_t{1} << static_cast<int>(P::FlexDirection);
    return *this;
}

StyleValues& StyleValues::SetDisplay(DisplayStyle v) {
    _values.display = v;
    _set |= std::uint64_t{1} << static_cast<int>(P::Display);
    return *this;
}

StyleValues& StyleValues::SetOverflow(Overflow v) {
    _values.overflow = v;
    _set |= std::uint64_t{1} << static_cast<int>(P::Overflow);
    return *this;
}

// A null texture is still a set value: it clears an image that an earlier rule put in place, which
// differs from Reset, where the earlier image shows through.
StyleValues& StyleValues::SetBackgroundImage(std::shared_ptr<Texture> texture) {
    _values.backgroundImage = std::move(texture);
    _set |= std::uint64_t{1} << static_cast<int>(P::BackgroundImage);
    return *this;
}

// False for an unset property even when the stored default equals v. Number and unit must both
// agree, so 50 pixels does not match 50 percent.
bool StyleValues::Holds(StyleProperty p, Length v) const {
    if (!Has(p)) return false;
    const Length* l = LengthOf(const_cast<ResolvedStyle&>(_values), p);
    return l && *l == v;
}

bool StyleValues::Holds(DisplayStyle v) const {
    return Has(P::Display) && _values.display == v;
}

StyleValues& StyleValues::Reset(StyleProperty p) {
    // Clearing the bit is enough to hide the old value, since reads go through the mask.
    _set &= ~(std::uint64_t{1} << static_cast<int>(p));
    // The image is also dropped, because a hidden pointer would keep the texture alive.
    if (p == P::BackgroundImage) _values.backgroundImage.reset();
    return *this;
}

bool StyleValues::Parse(std::string_view name, std::string_view value) {
    name = Trim(name);
    value = Trim(value);
    if (name == "margin" || name == "padding") {
        std::array<Length, 4> box;
        // All sides are read before the first setter runs, so a shorthand with one bad word sets
        // nothing.
        if (!ParseBox(value, box)) return false;
        const bool margin = name == "margin";
        SetLength(margin ? P::MarginTop : P::PaddingTop, box[0]);
        SetLength(margin ? P::MarginRight : P::PaddingRight, box[1]);
        SetLength(margin ? P::MarginBottom : P::PaddingBottom, box[2]);
        SetLength(margin ? P::MarginLeft : P::PaddingLeft, box[3]);
        return true;
    }
    if (name == "border-width") {
        std::array<Length, 4> box;
        if (!ParseBox(value, box)) return false;
        // Border widths are plain floats, so the number is stored without its unit: "2px" gives 2.
        SetFloat(P::BorderTopWidth, box[0].value);
        SetFloat(P::BorderRightWidth, box[1].value);
        SetFloat(P::BorderBottomWidth, box[2].value);
        SetFloat(P::BorderLeftWidth, box[3].value);
        return true;
    }
    if (name == "position") {
        if (value == "absolute") SetPosition(Position::Absolute);
        else if (value == "relative") SetPosition(Position::Relative);
        else return false;
        return true;
    }
    if (name == "flex-direction") {
        if (value == "row") SetFlexDirection(FlexDirection::Row);
        else if (value == "column") SetFlexDirection(FlexDirection::Column);
        else return false;
        return true;
    }
    if (name == "display") {
        if (value == "none") SetDisplay(DisplayStyle::None);
        else if (value == "flex") SetDisplay(DisplayStyle::Flex);
        else return false;
        return true;
    }
    if (name == "overflow") {
        if (value == "hidden") SetOverflow(Overflow::Hidden);
        else if (value == "visible") SetOverflow(Overflow::Visible);
        else return false;
        return true;
    }
    for (const Named& n : SimpleNames) {
        if (n.name != name) continue;
        if (n.property == P::BackgroundImage) {
            // Setting null marks the property as set, so "none" overrides an image from a weaker
            // rule.
            if (value == "none") return SetBackgroundImage(nullptr), true;
            // resource("path") names a packaged texture.
            if (!value.starts_with("resource(") || !value.ends_with(")")) return false;
            // Nine characters for "resource(" and one for the closing bracket make the 10; both
            // were checked above, so the subtraction cannot wrap. A matching pair of quotes is
            // then taken off.
            std::string_view path = Trim(value.substr(9, value.size() - 10));
            if (path.size() >= 2 && (path.front() == '"' || path.front() == '\'') && path.back() == path.front())
                path = path.substr(1, path.size() - 2);
            std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>(path);
            // A texture that does not load fails the declaration and leaves an earlier image in
            // place.
            if (!texture) return false;
            SetBackgroundImage(texture);
            return true;
        }
        // The kind of value follows from which lookup knows the property. Anything that is neither
        // a length nor a colour is read as a float below, so a new table row also needs its case
        // in the matching lookup.
        if (LengthOf(_values, n.property)) {
            std::optional<Length> l = ParseLength(value);
            if (!l) return false;
            SetLength(n.property, *l);
            return true;
        }
        if (ColorOf(_values, n.property)) {
            std::optional<Color> c = ParseColor(value);
            if (!c) return false;
            SetColor(n.property, *c);
            return true;
        }
        std::string_view number = value;
        // The unit is optional for floats: "20px" and "20" both give 20.
        if (number.ends_with("px")) number.remove_suffix(2);
        std::optional<float> f = ParseFloat(number);
        if (!f) return false;
        SetFloat(n.property, *f);
        return true;
    }
    return false;
}

} // namespace Engine::UIElements
