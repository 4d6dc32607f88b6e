#pragma once
// Draws a sprite (or plain colour without one) over the rectangle: stretched (Simple), nine-sliced so
// the sprite's border keeps its size (Sliced), repeated at the sprite's size (Tiled), or partly, as a
// bar or a clock hand sweep grows (Filled with fillAmount 0..1). Simple and Filled images can keep the
// sprite's aspect inside the rectangle. As a layout element it asks for the sprite's size.
#include "engine/core/ReflectAccess.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"

#include <memory>

namespace Engine {

class Sprite;

class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
    ENGINE_REFLECT_ACCESS(Image);

public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    // Shown instead of `sprite` while set (sprite-swap transitions use it).
    const std::shared_ptr<Sprite>& overrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(std::shared_ptr<Sprite> value);
    const std::shared_ptr<Sprite>& activeSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    Type type() const { return _type; }
    void SetType(Type value);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool value);
    bool fillCenter() const { return _fillCenter; }
    void SetFillCenter(bool value);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod value);
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float value);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool value);
    // One of the Origin enumerations of the fill method, as an integer.
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int value);
    // Pointer hits need at least this alpha in the sprite's pixels (0 accepts the whole rectangle).
    float alphaHitTestMinimumThreshold() const { return _alphaHitTestMinimumThreshold; }
    void SetAlphaHitTestMinimumThreshold(float value) { _alphaHitTestMinimumThreshold = value; }
    // Scales the sprite's pixels per unit for sliced and tiled drawing (larger: thinner borders).
    float pixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float value);
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;
    bool hasBorder() const;

    std::shared_ptr<Texture> mainTexture() const override;
    void SetNativeSize() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

protected:
    void OnPopulateMesh(VertexHelper& vertexHelper) override;

private:
    Rect DrawingRect(bool preserveAspect) const;
    Vector4 AdjustedBorders(const Rect& rect) const;
    void GenerateSimple(VertexHelper& vh) const;
    void GenerateSliced(VertexHelper& vh) const;
    void GenerateTiled(VertexHelper& vh) const;
    void GenerateFilled(VertexHelper& vh) const;

    std::shared_ptr<Sprite> _sprite;
    std::shared_ptr<Sprite> _overrideSprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
    bool _fillClockwise = true;
    int _fillOrigin = 0;
    float _alphaHitTestMinimumThreshold = 0.0f;
    float _pixelsPerUnitMultiplier = 1.0f;
};

} // namespace Engine
