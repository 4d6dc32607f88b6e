/*
 * Answers size queries from the current render surface when there is one, and otherwise from the
 * size last stored by SetSize.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderSurface.h"

namespace Engine {
namespace {
int s_width = 1280;
int s_height = 720;
} // namespace

int Screen::width() {
    if (const RenderSurface* surface = RenderSurface::Current()) return surface->width();
    return s_width;
}

int Screen::height() {
    if (const RenderSurface* surface = RenderSurface::Current()) return surface->height();
    return s_height;
}

// Each side is checked by itself: SetSize(0, 600) keeps the stored width and changes only the
// height.
void Screen::SetSize(int width, int height) {
    if (width > 0) s_width = width;
    if (height > 0) s_height = height;
}

} // namespace Engine
