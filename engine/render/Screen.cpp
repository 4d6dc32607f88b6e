#include "engine/render/Screen.h"

#include "engine/render/RenderSurface.h"

namespace Engine {
namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 0.0f;
    bool hasSafeArea = false;
    Rect safeArea;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    DeviceOrientation deviceOrientation = DeviceOrientation::LandscapeLeft;
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
};
ScreenState s_state;
} // namespace

int Screen::width() {
    if (const RenderSurface* surface = RenderSurface::Current()) return surface->width();
    return s_state.width;
}

int Screen::height() {
    if (const RenderSurface* surface = RenderSurface::Current()) return surface->height();
    return s_state.height;
}

void Screen::SetSize(int width, int height) {
    if (width > 0) s_state.width = width;
    if (height > 0) s_state.height = height;
}

float Screen::dpi() { return s_state.dpi; }
void Screen::SetDpi(float value) { s_state.dpi = value > 0.0f ? value : 0.0f; }

Rect Screen::safeArea() {
    if (s_state.hasSafeArea) return s_state.safeArea;
    return {0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())};
}

void Screen::SetSafeArea(const Rect& area) {
    s_state.safeArea = area;
    s_state.hasSafeArea = true;
}

void Screen::ResetSafeArea() { s_state.hasSafeArea = false; }

ScreenOrientation Screen::orientation() { return s_state.orientation; }
void Screen::SetOrientation(ScreenOrientation value) { s_state.orientation = value; }
DeviceOrientation Screen::deviceOrientation() { return s_state.deviceOrientation; }
void Screen::SetDeviceOrientation(DeviceOrientation value) { s_state.deviceOrientation = value; }

bool Screen::autorotateToPortrait() { return s_state.portrait; }
void Screen::SetAutorotateToPortrait(bool value) { s_state.portrait = value; }
bool Screen::autorotateToPortraitUpsideDown() { return s_state.portraitUpsideDown; }
void Screen::SetAutorotateToPortraitUpsideDown(bool value) { s_state.portraitUpsideDown = value; }
bool Screen::autorotateToLandscapeLeft() { return s_state.landscapeLeft; }
void Screen::SetAutorotateToLandscapeLeft(bool value) { s_state.landscapeLeft = value; }
bool Screen::autorotateToLandscapeRight() { return s_state.landscapeRight; }
void Screen::SetAutorotateToLandscapeRight(bool value) { s_state.landscapeRight = value; }

void Screen::ResetToDefaults() { s_state = ScreenState{}; }

} // namespace Engine
