/*
 * Works out a scale factor and a pixels-per-unit value from the chosen mode and writes both to the
 * canvas on the same object. Enabling registers the scaler with the UI system and applies the
 * scale at once; disabling leaves the system and puts the canvas back to 1 and 100. The setters
 * only store their value, which reaches the canvas the next time Handle runs.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Reflect.h"

#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace Engine {

void CanvasScaler::SetReferenceResolution(const Vector2& value) {
    // A zero side would make the scale infinite; keep a small positive one.
    constexpr float minimum = 0.00001f;
    _referenceResolution = {std::fabs(value.x) < minimum ? minimum : value.x,
                            std::fabs(value.y) < minimum ? minimum : value.y};
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    _matchWidthOrHeight = Mathf::Clamp01(value);
}

void CanvasScaler::OnEnable() {
    UISystem::Current().AddScaler(this);
    Handle();
}

void CanvasScaler::OnDisable() {
    // Find can come back null, in which case there is no list to leave, but the canvas is still
    // reset below.
    if (UISystem* ui = UISystem::Find()) ui->RemoveScaler(this);
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->SetScaleFactor(1.0f);
        canvas->SetReferencePixelsPerUnit(100.0f);
    }
}

void CanvasScaler::ApplyScale(Canvas& canvas, float scale, float pixelsPerUnit) {
    canvas.SetScaleFactor(scale);
    canvas.SetReferencePixelsPerUnit(pixelsPerUnit);
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    // Nested canvases are left alone; only a root canvas takes a scale from here.
    if (!canvas || !canvas->isRootCanvas()) return;
    // A world-space canvas has no screen size to follow, so the scale mode is passed over.
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        ApplyScale(*canvas, _dynamicPixelsPerUnit, _referencePixelsPerUnit);
        return;
    }
    switch (_uiScaleMode) {
    case ScaleMode::ConstantPixelSize: ApplyScale(*canvas, _scaleFactor, _referencePixelsPerUnit); break;
    case ScaleMode::ScaleWithScreenSize: {
        const Rect pixels = canvas->pixelRect();
        const Vector2 screen{pixels.width, pixels.height};
        float scale = 1.0f;
        switch (_screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Averaged in log space so that doubling one side and halving the other cancel out.
            const float logWidth = std::log2(screen.x / _referenceResolution.x);
            const float logHeight = std::log2(screen.y / _referenceResolution.y);
            // With an 800x600 reference and a 1600x300 screen the logs are 1 and -1; a match of
            // 0.5 gives 0 and so a scale of 1, where a plain average of 2 and 0.5 would give 1.25.
            scale = std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, _matchWidthOrHeight));
            break;
        }
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area visible: 1600x600 against 800x600
            // gives min(2, 1) = 1, leaving spare width.
            scale = std::min(screen.x / _referenceResolution.x, screen.y / _referenceResolution.y);
            break;
        case ScreenMatchMode::Shrink:
            // The larger ratio keeps the canvas within the reference area: the same screen gives
            // 2, so the canvas measures 800x300.
            scale = std::max(screen.x / _referenceResolution.x, screen.y / _referenceResolution.y);
            break;
        }
        // A screen side of zero ends in a zero or non-finite scale, which falls back to 1.
        if (!std::isfinite(scale) || scale <= 0.0f) scale = 1.0f;
        ApplyScale(*canvas, scale, _referencePixelsPerUnit);
        break;
    }
    case ScaleMode::ConstantPhysicalSize: {
        const float dpi = Screen::dpi() > 0.0f ? Screen::dpi() : _fallbackScreenDPI;
        float perInch = 72.0f;
        switch (_physicalUnit) {
        case Unit::Centimeters: perInch = 2.54f; break;
        case Unit::Millimeters: perInch = 25.4f; break;
        case Unit::Inches: perInch = 1.0f; break;
        case Unit::Points: perInch = 72.0f; break;
        case Unit::Picas: perInch = 6.0f; break;
        }
        // In points at 96 dpi the scale is 96 / 72, about 1.33, and 100 pixels per unit become 100
        // * 72 / 96 = 75 with the default sprite density.
        ApplyScale(*canvas, dpi / perInch, _referencePixelsPerUnit * perInch / _defaultSpriteDPI);
        break;
    }
    }
}

ENGINE_REFLECT_ENUM(CanvasScaler::ScaleMode, "Engine.CanvasScaler.ScaleMode", VALUE(ConstantPixelSize),
                    VALUE(ScaleWithScreenSize), VALUE(ConstantPhysicalSize));
ENGINE_REFLECT_ENUM(CanvasScaler::ScreenMatchMode, "Engine.CanvasScaler.ScreenMatchMode", VALUE(MatchWidthOrHeight),
                    VALUE(Expand), VALUE(Shrink));
ENGINE_REFLECT_ENUM(CanvasScaler::Unit, "Engine.CanvasScaler.Unit", VALUE(Centimeters), VALUE(Millimeters), VALUE(Inches),
                    VALUE(Points), VALUE(Picas));
ENGINE_REFLECT_BASES(CanvasScaler, "Engine.CanvasScaler", BASES(UIBehaviour), SERIALIZED_FIELD(_uiScaleMode),
                     SERIALIZED_FIELD(_scaleFactor), SERIALIZED_FIELD(_referencePixelsPerUnit),
                     SERIALIZED_FIELD(_referenceResolution), SERIALIZED_FIELD(_screenMatchMode),
                     SERIALIZED_FIELD(_matchWidthOrHeight), SERIALIZED_FIELD(_physicalUnit),
                     SERIALIZED_FIELD(_fallbackScreenDPI), SERIALIZED_FIELD(_defaultSpriteDPI),
                     SERIALIZED_FIELD(_dynamicPixelsPerUnit));

} // namespace Engine
