#include "engine/math/Color32.h"

namespace Engine {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Mathf::RoundHalfToEven(Mathf::Clamp01(v) * 255.0f));
}

// Lerp of bytes, truncated like the byte conversion of a float; t unclamped may leave 0..255, so clamp.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    float v = a + (b - a) * t;
    return static_cast<std::uint8_t>(Mathf::Clamp(v, 0.0f, 255.0f));
}

} // namespace

Color32 Color32::FromColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

} // namespace Engine
