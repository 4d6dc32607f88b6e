#pragma once
// Base of everything the canvas draws. A graphic keeps its colour, material and whether pointers can
// hit it; when something changes it marks its layout, geometry or material dirty and the canvas update
// rebuilds it before drawing: OnPopulateMesh fills a VertexHelper (a quad over the rectangle unless a
// derived graphic draws more), mesh modifiers on the object rework the geometry, and the result goes to
// the object's CanvasRenderer. Cross-fades animate the renderer's tint and opacity over time.
//
// A graphic adds a RectTransform and a CanvasRenderer to its object when they are missing.
#include "engine/core/ReflectAccess.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/UIBehaviour.h"

#include <memory>

namespace Engine {

class Camera;
class Canvas;
class CanvasRenderer;
class Material;
class Texture;
class VertexHelper;

// Reworks a graphic's geometry after it was built (shadows, outlines, sweeps).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vertexHelper) = 0;
};

// Replaces the material a graphic draws with (grey-scale, stencil and effect materials).
class IMaterialModifier {
public:
    virtual ~IMaterialModifier() = default;
    virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) = 0;
};

class Graphic : public UIBehaviour, public ICanvasElement {
    ENGINE_REFLECT_ACCESS(Graphic);

public:
    Graphic();
    ~Graphic() override;

    // The material of graphics that set none: "UI/Default" (texture times vertex colour).
    static const std::shared_ptr<Material>& defaultGraphicMaterial();

    const Color& color() const { return _color; }
    virtual void SetColor(const Color& value);
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // Grows (negative) or shrinks the hit area: left, bottom, right, top.
    const Vector4& raycastPadding() const { return _raycastPadding; }
    void SetRaycastPadding(const Vector4& value) { _raycastPadding = value; }

    virtual std::shared_ptr<Material> defaultMaterial() const { return defaultGraphicMaterial(); }
    std::shared_ptr<Material> material() const;
    virtual void SetMaterial(std::shared_ptr<Material> value);
    // The material after the object's material modifiers.
    virtual std::shared_ptr<Material> materialForRendering() const;
    // The texture drawn: a white texture unless a derived graphic has one.
    virtual std::shared_ptr<Texture> mainTexture() const;

    // The draw order on the canvas as of the last frame; -1 when the graphic was not drawn.
    int depth() const;
    Canvas* canvas() const;
    CanvasRenderer* canvasRenderer() const;

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    bool verticesDirty() const { return _verticesDirty; }

    // Subscribers hear of each kind of change (a text's caret follows its geometry this way).
    Event<> dirtyLayoutCallback;
    Event<> dirtyVerticesCallback;
    Event<> dirtyMaterialCallback;

    // Geometry that changes nearly every frame (particles): the canvas gives such a graphic a run of its
    // own and, when only such graphics changed, refreshes just their runs and keeps its other batches.
    virtual bool drawsInOwnBatch() const { return false; }

    // Resizes the rectangle to the graphic's natural size (a sprite's or texture's pixels).
    virtual void SetNativeSize() {}

    // Whether a pointer at the screen point hits this graphic, given the filters on it and above it
    // (canvas groups, masks); its rectangle was already found to hold the point.
    virtual bool Raycast(const Vector2& screenPoint, const Camera* eventCamera) const;

    // A point or the rectangle rounded to whole screen pixels on pixel-perfect canvases.
    Vector2 PixelAdjustPoint(const Vector2& point) const;
    Rect GetPixelAdjustedRect() const;

    // Fades the renderer's tint to `targetColor` (its rgb, its alpha, or both) or its opacity to
    // `alpha` over `duration` seconds of scaled or real time; 0 applies at once.
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The geometry rebuild now (the canvas update calls it).
    void Rebuild(CanvasUpdate update) override;
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    Transform* elementTransform() const override;
    bool IsElementDestroyed() const override { return IsDestroyed(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;
    void OnDidApplyAnimationProperties() override { SetAllDirty(); }

    // Fills the geometry; the base draws the rectangle as one quad in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vertexHelper);
    virtual void UpdateGeometry();
    virtual void UpdateMaterial();

    // The VertexHelper graphics share while they rebuild (one rebuild runs at a time).
    static VertexHelper& sharedVertexHelper();

    Color _color = Color::white();
    bool _raycastTarget = true;
    Vector4 _raycastPadding;
    std::shared_ptr<Material> _material;

private:
    void EnsureParts();
    void StartFade(const Color& from, const Color& to, float duration, bool ignoreTimeScale, bool alphaOnly,
                   bool rgbOnly);

    bool _verticesDirty = true;
    bool _materialDirty = true;
    mutable Ref<Canvas> _canvas;
    mutable bool _canvasKnown = false;
    Ref<CanvasRenderer> _renderer;
};

} // namespace Engine
