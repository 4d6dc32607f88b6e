#pragma once
// Where content sits inside a rectangle: row (upper, middle, lower) and column (left, centre, right).
// Scene text and UI text share it.
namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

} // namespace Engine
