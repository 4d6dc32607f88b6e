#pragma once

namespace Vantrel::Effects {

// Where a slide comes from or goes to. Stored as int.
enum class SlideDirection {
    Top = 0,
    TopRight = 1,
    Right = 2,
    BottomRight = 3,
    Bottom = 4,
    BottomLeft = 5,
    Left = 6,
    TopLeft = 7,
    Custom = 8,
};

} // namespace Vantrel::Effects
