#pragma once
// The style properties of document elements: lengths in pixels or percent of the parent's content
// box, box edges, placement, flex direction and sizing, display, clipping, opacity, scale, colours and
// the background image. A StyleValues holds the properties that one rule or one inline style sets; the
// resolved style of an element is the defaults, then the sheets' class rules in order, then its inline
// style, with font size and text colour inherited from the parent when nothing sets them.
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Texture;
}

namespace Engine::UIElements {

enum class LengthUnit : std::uint8_t { Auto, Pixel, Percent };

struct Length {
    float value = 0.0f;
    LengthUnit unit = LengthUnit::Auto;

    static constexpr Length Auto() { return {}; }
    static constexpr Length Px(float v) { return {v, LengthUnit::Pixel}; }
    static constexpr Length Percent(float v) { return {v, LengthUnit::Percent}; }
    bool IsAuto() const { return unit == LengthUnit::Auto; }
    // Pixels against a base (the parent's content size); `fallback` when auto.
    float Resolve(float base, float fallback) const {
        if (unit == LengthUnit::Pixel) return value;
        if (unit == LengthUnit::Percent) return base * value / 100.0f;
        return fallback;
    }
    friend bool operator==(const Length&, const Length&) = default;
};

enum class Position : std::uint8_t { Relative, Absolute };
enum class FlexDirection : std::uint8_t { Column, Row };
enum class DisplayStyle : std::uint8_t { Flex, None };
enum class Overflow : std::uint8_t { Visible, Hidden };

// Every property an element can be styled with, in one place (the sheet format names them in
// content/README.md).
enum class StyleProperty : std::uint8_t {
    Width, Height, MarginLeft, MarginRight, MarginTop, MarginBottom, PaddingLeft, PaddingRight, PaddingTop,
    PaddingBottom, Position, Left, Right, Top, Bottom, FlexDirection, FlexGrow, FlexShrink, Display, Overflow,
    Opacity, Scale, BackgroundColor, BackgroundImage, BorderColor, BorderLeftWidth, BorderRightWidth,
    BorderTopWidth, BorderBottomWidth, FontSize, Color, Count
};

struct ResolvedStyle {
    Length width, height;
    Length marginLeft = Length::Px(0), marginRight = Length::Px(0), marginTop = Length::Px(0),
           marginBottom = Length::Px(0);
    Length paddingLeft = Length::Px(0), paddingRight = Length::Px(0), paddingTop = Length::Px(0),
           paddingBottom = Length::Px(0);
    Position position = Position::Relative;
    Length left, right, top, bottom;
    FlexDirection flexDirection = FlexDirection::Column;
    float flexGrow = 0.0f;
    float flexShrink = 1.0f;
    DisplayStyle display = DisplayStyle::Flex;
    Overflow overflow = Overflow::Visible;
    float opacity = 1.0f;
    float scale = 1.0f;
    // Channels may exceed 1 (drawn at full intensity).
    Color backgroundColor{0, 0, 0, 0};
    std::shared_ptr<Texture> backgroundImage;
    Color borderColor{0, 0, 0, 0};
    float borderLeftWidth = 0.0f, borderRightWidth = 0.0f, borderTopWidth = 0.0f, borderBottomWidth = 0.0f;
    float fontSize = 14.0f;
    Color color{0, 0, 0, 1};
};

// The properties one rule or inline style sets.
class StyleValues {
public:
    bool Has(StyleProperty p) const { return (_set >> static_cast<int>(p)) & 1u; }
    bool Empty() const { return _set == 0; }
    void Clear() { *this = StyleValues(); }
    // Writes the set properties over `into`.
    void ApplyTo(ResolvedStyle& into) const;
    // Copies the properties `other` sets over this one's.
    void Merge(const StyleValues& other);

    // Setters; each marks its property as set.
    StyleValues& SetLength(StyleProperty p, Length v);
    StyleValues& SetFloat(StyleProperty p, float v);
    StyleValues& SetColor(StyleProperty p, const Color& v);
    StyleValues& SetPosition(Position v);
    StyleValues& SetFlexDirection(FlexDirection v);
    StyleValues& SetDisplay(DisplayStyle v);
    StyleValues& SetOverflow(Overflow v);
    StyleValues& SetBackgroundImage(std::shared_ptr<Texture> texture);
    // Whether the property is set to this value already.
    bool Holds(StyleProperty p, Length v) const;
    bool Holds(DisplayStyle v) const;
    // Unsets one property.
    StyleValues& Reset(StyleProperty p);

    // One declaration as written in a sheet or a template ("width", "50%"). "margin", "padding" and
    // "border-width" take one to four lengths (top, right, bottom, left as usual). False, setting
    // nothing, for an unknown name or a value that does not read.
    bool Parse(std::string_view name, std::string_view value);

private:
    std::uint64_t _set = 0;
    ResolvedStyle _values;
};

// "12px", "12", "50%", "auto"; nothing when the text reads as none of these.
std::optional<Length> ParseLength(std::string_view text);
// "#rgb", "#rrggbb", "#rrggbbaa", "rgb(r, g, b)" and "rgba(r, g, b, a)" with channels from 0 to 1 (values
// above 1 are kept), or a name: white, black, red, green, blue, yellow, clear.
std::optional<Color> ParseColor(std::string_view text);

} // namespace Engine::UIElements
