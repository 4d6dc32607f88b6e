/*
 * Converts colours between linear and gamma space, RGB and HSV, and floats and HTML-style text.
 * Text goes through Color32, so it carries 8 bits per channel. The parser turns a colour name or
 * hex digits into one packed 32-bit value, which FromRgba unpacks, so both forms share the last
 * step.
 */
#include "engine/math/Color.h"

#include "engine/core/Reflect.h"

#include "engine/math/Color32.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace Engine {

Color Color::linear() const {
    // Alpha is coverage rather than light, so it passes through unconverted.
    return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
    return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

float& Color::operator[](int index) {
    switch (index) {
    case 0:
        return r;
    case 1:
        return g;
    case 2:
        return b;
    case 3:
        return a;
    default:
        throw std::out_of_range("Invalid Color index");
    }
}

float Color::operator[](int index) const {
    switch (index) {
    case 0:
        return r;
    case 1:
        return g;
    case 2:
        return b;
    case 3:
        return a;
    default:
        throw std::out_of_range("Invalid Color index");
    }
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
    Color result = white();
    // Without saturation the hue has no effect, and the result is a grey of brightness V.
    if (S == 0.0f) {
        result = {V, V, V, 1.0f};
    } else if (V == 0.0f) {
        result = black();
    } else {
        // Dropping the whole part wraps the hue, so 1.25 and -0.75 both act as 0.25. That gives h
        // = 1.5, sector 1 and f = 0.5; with S and V at 1, p is 0 and q is 0.5, and the result is
        // (0.5, 1, 0).
        float h = (H - std::floor(H)) * 6.0f;
        int sector = static_cast<int>(std::floor(h));
        float f = h - static_cast<float>(sector);
        float p = V * (1.0f - S);
        float q = V * (1.0f - S * f);
        float t = V * (1.0f - S * (1.0f - f));
        switch (sector) {
        case 0:
            result = {V, t, p, 1.0f};
            break;
        case 1:
            result = {q, V, p, 1.0f};
            break;
        case 2:
            result = {p, V, t, 1.0f};
            break;
        case 3:
            result = {p, q, V, 1.0f};
            break;
        case 4:
            result = {t, p, V, 1.0f};
            break;
        default:
            result = {V, p, q, 1.0f};
            break;
        }
    }
    // With hdr set, a V above 1 is kept as brighter than white.
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

void Color::RGBToHSV(const Color& c, float& H, float& S, float& V) {
    float max = c.maxColorComponent();
    float min = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    float delta = max - min;
    V = max;
    // Black and greys have no hue, and going on would divide by zero. V is already set at this
    // point.
    if (max <= 0.0f || delta <= 0.0f) {
        H = 0.0f;
        S = 0.0f;
        return;
    }
    S = delta / max;
    float h;
    // The largest channel picks the third of the colour wheel and the other two the offset in it.
    // For (0.5, 1, 0) green leads: 2 + (0 - 0.5) / 1 = 1.5, and a sixth of that is hue 0.25.
    if (c.r == max) {
        h = (c.g - c.b) / delta;
    } else if (c.g == max) {
        h = 2.0f + (c.b - c.r) / delta;
    } else {
        h = 4.0f + (c.r - c.g) / delta;
    }
    h /= 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083,
    // which wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
    H = h;
}

std::string Color::ToHtmlStringRGB(const Color& color) {
    Color32 c = Color32::FromColor(color);
    // Holds six digits and the terminator, as a byte prints as exactly two. No "#" is written,
    // though TryParseHtmlString needs one to read hex.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

std::string Color::ToHtmlStringRGBA(const Color& color) {
    Color32 c = Color32::FromColor(color);
    char text[12];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return text;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Tells the parser to refuse the text.
    return -1;
}

struct NamedColor {
    std::string_view name;
    // Red sits in the highest byte and alpha in the lowest, the order FromRgba expects.
    std::uint32_t rgba;
};

// The colour names rich text accepts.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFFFF},    {"black", 0x000000FF},    {"blue", 0x0000FFFF},      {"brown", 0xA52A2AFF},
    {"cyan", 0x00FFFFFF},    {"darkblue", 0x0000A0FF}, {"fuchsia", 0xFF00FFFF},   {"green", 0x008000FF},
    {"grey", 0x808080FF},    {"gray", 0x808080FF},     {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},
    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},   {"navy", 0x000080FF},      {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},  {"purple", 0x800080FF},   {"red", 0xFF0000FF},       {"silver", 0xC0C0C0FF},
    {"teal", 0x008080FF},    {"white", 0xFFFFFFFF},    {"yellow", 0xFFFF00FF},
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because tolower is undefined for negative char values other than
        // EOF.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

Color FromRgba(std::uint32_t rgba) {
    // Each cast keeps the low 8 bits of the shifted value: 0xFFA500FF splits into 255, 165, 0 and
    // 255.
    Color32 c{static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
              static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    return c.ToColor();
}

} // namespace

// The output colour is written only on success, so a caller can preset a fallback. Text without a
// leading "#" is matched against the names alone.
bool Color::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(named.name, text)) {
                color = FromRgba(named.rgba);
                return true;
            }
        }
        return false;
    }
    std::string_view hex = text.substr(1);
    std::size_t n = hex.size();
    // Three or six digits give RGB; four or eight add alpha.
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8] = {};
    for (std::size_t i = 0; i < n; ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    std::uint32_t rgba = 0;
    if (n <= 4) {
        // Short form: each digit doubles ("#F80" == "#FF8800").
        for (std::size_t i = 0; i < 4; ++i) {
            // A missing alpha digit counts as F, which makes the colour opaque.
            int d = i < n ? digits[i] : 15;
            // Multiplying by 17 repeats the hex digit: 8 * 17 is 136, or 0x88. The shift moves
            // earlier channels up, so red ends in the top byte.
            rgba = (rgba << 8) | static_cast<std::uint32_t>(d * 17);
        }
    } else {
        for (std::size_t i = 0; i < 8; i += 2) {
            // A missing alpha pair counts as 255. Since n is 6 or 8 here, a pair is either
            // complete or absent.
            int byte = i < n ? digits[i] * 16 + digits[i + 1] : 255;
            rgba = (rgba << 8) | static_cast<std::uint32_t>(byte);
        }
    }
    color = FromRgba(rgba);
    return true;
}

// Scenes and prefabs store these as objects of their components.
ENGINE_REFLECT(Color, "Engine.Color", FIELD(r), FIELD(g), FIELD(b), FIELD(a));

} // namespace Engine
