#pragma once
// Sets the scale factor of the canvas it sits on: a constant factor, one that follows the screen size
// against a reference resolution, or one that keeps a physical size from the screen's density. Runs
// once a frame before the canvases update.
#include "engine/core/ReflectAccess.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class Canvas;

class CanvasScaler : public UIBehaviour {
    ENGINE_REFLECT_ACCESS(CanvasScaler);

public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode() const { return _uiScaleMode; }
    void SetUiScaleMode(ScaleMode value) { _uiScaleMode = value; }
    float scaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float value) { _scaleFactor = value > 0.01f ? value : 0.01f; }
    float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { _referencePixelsPerUnit = value; }
    Vector2 referenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const Vector2& value);
    ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode value) { _screenMatchMode = value; }
    // 0 follows the width, 1 the height (MatchWidthOrHeight only).
    float matchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    Unit physicalUnit() const { return _physicalUnit; }
    void SetPhysicalUnit(Unit value) { _physicalUnit = value; }
    float fallbackScreenDPI() const { return _fallbackScreenDPI; }
    void SetFallbackScreenDPI(float value) { _fallbackScreenDPI = value; }
    float defaultSpriteDPI() const { return _defaultSpriteDPI; }
    void SetDefaultSpriteDPI(float value) { _defaultSpriteDPI = value > 1.0f ? value : 1.0f; }
    // Canvas pixels per world unit of a world-space canvas (text sharpness).
    float dynamicPixelsPerUnit() const { return _dynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float value) { _dynamicPixelsPerUnit = value; }

    // Applies the mode to the canvas now.
    void Handle();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyScale(Canvas& canvas, float scale, float pixelsPerUnit);

    ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
    float _scaleFactor = 1.0f;
    float _referencePixelsPerUnit = 100.0f;
    Vector2 _referenceResolution{800.0f, 600.0f};
    ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    Unit _physicalUnit = Unit::Points;
    float _fallbackScreenDPI = 96.0f;
    float _defaultSpriteDPI = 96.0f;
    float _dynamicPixelsPerUnit = 1.0f;
};

} // namespace Engine
