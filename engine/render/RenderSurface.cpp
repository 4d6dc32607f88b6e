/*
 * Keeps the one current surface and a generation counter, raised by attaching and by detaching the
 * current surface, so that GPU objects stamped with an older number are known to be gone.
 */
#include "engine/render/RenderSurface.h"

#include "engine/render/Screen.h"

namespace Engine {
namespace {
RenderSurface* s_current = nullptr;
std::uint32_t s_generation = 1;
} // namespace

RenderSurface::~RenderSurface() {
    if (s_current == this) Detach();
}

RenderSurface* RenderSurface::Current() {
    return s_current;
}

std::uint32_t RenderSurface::Generation() {
    return s_generation;
}

void RenderSurface::Attach() {
    s_current = this;
    ++s_generation;
    Screen::SetSize(width(), height());
}

void RenderSurface::Detach() {
    if (s_current != this) return;
    s_current = nullptr;
    ++s_generation;
}

} // namespace Engine
