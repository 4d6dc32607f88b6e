#pragma once
// The size of the screen in pixels: the current render surface's, or the last size set when nothing
// is drawn (headless runs keep a phone-like landscape size so camera maths stays meaningful).
namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    // Set by render surfaces when they open or change size; tests may set it for windowless runs.
    static void SetSize(int width, int height);
};

} // namespace Engine
