/*
 * Turns changes to a graphic into deferred rebuilds of the mesh and material held by its
 * CanvasRenderer. Setters and UI callbacks raise dirty flags and register the graphic with
 * CanvasUpdateRegistry, whose later call to Rebuild runs UpdateGeometry and UpdateMaterial for the
 * flags that are set. Marks made while inactive are ignored, and OnEnable makes up for them by
 * marking everything. Cross-fades bypass this path: they change the renderer's colour directly,
 * leaving _color and the mesh alone.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIShaders.h"
#include "engine/ui/VertexHelper.h"

#include <cmath>

namespace Engine {

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

// Made on the first call, after the shaders are registered, and shared by every graphic that uses
// it, so a change to this material shows on all of them.
const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
    static const std::shared_ptr<Material> material = [] {
        UIShaders::Register();
        auto m = std::make_shared<Material>(UIShaders::Default());
        m->SetName("Default UI Material");
        return m;
    }();
    return material;
}

VertexHelper& Graphic::sharedVertexHelper() {
    static VertexHelper helper;
    return helper;
}

void Graphic::EnsureParts() {
    GameObject* go = gameObject();
    if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
    CanvasRenderer* renderer = go->GetComponent<CanvasRenderer>();
    if (!renderer) renderer = go->AddComponent<CanvasRenderer>();
    _renderer = renderer;
}

// A const getter that may still add components: when the reference is empty, EnsureParts finds or
// creates the renderer.
CanvasRenderer* Graphic::canvasRenderer() const {
    if (!_renderer) const_cast<Graphic*>(this)->EnsureParts();
    return _renderer.get();
}

void Graphic::Awake() {
    EnsureParts();
}

Transform* Graphic::elementTransform() const {
    return IsDestroyed() ? nullptr : transform();
}

// The colour is baked into the vertices, so a change needs new geometry but no material update.
void Graphic::SetColor(const Color& value) {
    if (_color == value) return;
    _color = value;
    SetVerticesDirty();
}

std::shared_ptr<Material> Graphic::material() const {
    return _material ? _material : defaultMaterial();
}

// Compares pointers only: editing the material already set does not mark anything dirty. Null goes
// back to defaultMaterial().
void Graphic::SetMaterial(std::shared_ptr<Material> value) {
    if (_material == value) return;
    _material = std::move(value);
    SetMaterialDirty();
}

std::shared_ptr<Material> Graphic::materialForRendering() const {
    std::shared_ptr<Material> current = material();
    // Modifiers run in component order, each receiving the previous one's result, so their order
    // on the object matters.
    for (const auto& c : gameObject()->components()) {
        if (c->IsDestroyed() || !c->enabled()) continue;
        if (auto* modifier = CachedCast<IMaterialModifier>(c.get())) current = modifier->GetModifiedMaterial(current);
    }
    return current;
}

std::shared_ptr<Texture> Graphic::mainTexture() const {
    return Texture2D::whiteTexture();
}

int Graphic::depth() const {
    return _renderer ? _renderer->absoluteDepth() : -1;
}

Canvas* Graphic::canvas() const {
    // A found canvas is cached until a hierarchy callback or OnEnable resets the flag. A failed
    // search is not cached: with no active canvas above, each call walks the parents again.
    if (!_canvasKnown || !_canvas) {
        _canvas = nullptr;
        for (const Transform* t = transform(); t; t = t->parent()) {
            if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
                _canvas = c;
                break;
            }
        }
        _canvasKnown = true;
    }
    return _canvas.get();
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    dirtyLayoutCallback.Invoke();
}

void Graphic::SetVerticesDirty() {
    if (!IsActive()) return;
    _verticesDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    dirtyVerticesCallback.Invoke();
}

void Graphic::SetMaterialDirty() {
    if (!IsActive()) return;
    _materialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
    dirtyMaterialCallback.Invoke();
}

void Graphic::OnEnable() {
    EnsureParts();
    _canvasKnown = false;
    SetAllDirty();
}

void Graphic::OnDisable() {
    // The registry is given a raw pointer to this graphic, so it is withdrawn here and again in
    // OnDestroy.
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    if (_renderer) {
        _renderer->Clear();
        _renderer->SetAbsoluteDepth(-1);
    }
    // Goes to LayoutRebuilder directly because SetLayoutDirty does nothing for an inactive
    // graphic.
    if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
    StopRoutine("CrossFade");
}

void Graphic::OnDestroy() {
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
}

void Graphic::OnRectTransformDimensionsChange() {
    if (!gameObject() || !IsActive()) return;
    // Layout passes resize graphics; their rebuild then follows without another layout round.
    if (CanvasUpdateRegistry::IsRebuildingLayout()) {
        SetVerticesDirty();
    } else {
        SetVerticesDirty();
        SetLayoutDirty();
    }
}

void Graphic::OnTransformParentChanged() {
    _canvasKnown = false;
    if (IsActive()) SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    _canvasKnown = false;
}

void Graphic::Rebuild(CanvasUpdate update) {
    // Other update phases are ignored, so the flags stay set until PreRender, when layout has
    // settled the rectangle.
    if (IsDestroyed() || update != CanvasUpdate::PreRender) return;
    if (_verticesDirty) {
        UpdateGeometry();
        _verticesDirty = false;
    }
    if (_materialDirty) {
        UpdateMaterial();
        _materialDirty = false;
    }
}

void Graphic::UpdateGeometry() {
    VertexHelper& vh = sharedVertexHelper();
    vh.Clear();
    const Rect& r = rectTransform()->rect();
    // A rectangle of negative size gets no base mesh, but the modifiers and SetMesh still run, so
    // the renderer does not keep its old geometry.
    if (r.width >= 0.0f && r.height >= 0.0f) OnPopulateMesh(vh);
    for (const auto& c : gameObject()->components()) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* modifier = CachedCast<IMeshModifier>(c.get())) modifier->ModifyMesh(vh);
    }
    canvasRenderer()->SetMesh(vh);
}

void Graphic::UpdateMaterial() {
    canvasRenderer()->SetMaterial(materialForRendering(), mainTexture());
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = Color32::FromColor(_color);
    vh.Clear();
    // Corners go bottom left, top left, top right, bottom right; the two triangles share the
    // diagonal between vertices 0 and 2.
    vh.AddVert({r.xMin(), r.yMin(), 0.0f}, c, {0.0f, 0.0f});
    vh.AddVert({r.xMin(), r.yMax(), 0.0f}, c, {0.0f, 1.0f});
    vh.AddVert({r.xMax(), r.yMax(), 0.0f}, c, {1.0f, 1.0f});
    vh.AddVert({r.xMax(), r.yMin(), 0.0f}, c, {1.0f, 0.0f});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(const Vector2& screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    // Walks from the graphic up to the root, and one refusing filter is enough to reject the
    // point. A canvas that overrides sorting ends the walk, though the remaining components on its
    // own object are still checked.
    for (const Transform* t = transform(); t;) {
        bool keepGoing = true;
        for (const auto& c : t->gameObject()->components()) {
            if (c->IsDestroyed()) continue;
            if (auto* canvas = CachedCast<const Canvas>(c.get()); canvas && canvas->overrideSorting())
                keepGoing = false;
            const auto* filter = CachedCast<const ICanvasRaycastFilter>(c.get());
            if (!filter || !c->isActiveAndEnabled()) continue;
            bool valid = true;
            if (const auto* group = CachedCast<const CanvasGroup>(c.get())) {
                if (ignoreParentGroups) continue;
                // Set before this group's own test, which still counts; only groups met later are
                // skipped. Filters that are not canvas groups are unaffected by the flag.
                if (group->ignoreParentGroups()) ignoreParentGroups = true;
                valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
            } else {
                valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
            }
            if (!valid) return false;
        }
        t = keepGoing ? t->parent() : nullptr;
    }
    return true;
}

Vector2 Graphic::PixelAdjustPoint(const Vector2& point) const {
    const Canvas* c = canvas();
    if (!c || !c->pixelPerfect() || c->renderMode() == RenderMode::WorldSpace) return point;
    const float s = c->scaleFactor();
    if (s <= 0.0f) return point;
    // Rounds in canvas pixels measured from the canvas origin.
    const Vector3 world = transform()->TransformPoint({point.x, point.y, 0.0f});
    const Vector3 inCanvas = c->transform()->InverseTransformPoint(world);
    // With a scale factor of 2, x = 10.3 becomes 20.6 pixels, rounds to 21 and returns as 10.5
    // canvas units.
    const Vector3 snapped{std::round(inCanvas.x * s) / s, std::round(inCanvas.y * s) / s, inCanvas.z};
    const Vector3 back = transform()->InverseTransformPoint(c->transform()->TransformPoint(snapped));
    return {back.x, back.y};
}

Rect Graphic::GetPixelAdjustedRect() const {
    const Rect& r = rectTransform()->rect();
    const Canvas* c = canvas();
    if (!c || !c->pixelPerfect() || c->renderMode() == RenderMode::WorldSpace || c->scaleFactor() == 0.0f) return r;
    // The corners are snapped separately, so the size can change too: at scale 1, edges at 0.3 and
    // 10.7 become 0 and 11, widening 10.4 to 11.
    const Vector2 min = PixelAdjustPoint(r.min());
    const Vector2 max = PixelAdjustPoint(r.max());
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

namespace {
// Runs one step per frame. `alive` is checked after each wait because the renderer may have been
// destroyed meanwhile, leaving the raw pointer unusable.
Routine Fade(CanvasRenderer* renderer, Ref<CanvasRenderer> alive, Color from, Color to, float duration,
             bool ignoreTimeScale) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_yield Wait::NextFrame();
        if (!alive) co_return;
        elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        renderer->SetColor(Color::Lerp(from, to, duration > 0.0f ? elapsed / duration : 1.0f));
    }
    // The last step usually overshoots: with a duration of 0.25 and frames of 0.1, the fractions
    // are 0.4, 0.8 and 1.2. Setting `to` here makes the fade end exactly on the target.
    renderer->SetColor(to);
}
} // namespace

void Graphic::StartFade(const Color& from, const Color& to, float duration, bool ignoreTimeScale, bool, bool) {
    CanvasRenderer* renderer = canvasRenderer();
    // Stops the running fade even when the colour is applied at once, or its next step would
    // overwrite the new value.
    StopRoutine("CrossFade");
    if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
        renderer->SetColor(to);
        return;
    }
    StartRoutine("CrossFade", Fade(renderer, Ref<CanvasRenderer>(renderer), from, to, duration, ignoreTimeScale));
}

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    CanvasRenderer* renderer = canvasRenderer();
    if (!renderer || (!useAlpha && !useRGB)) return;
    const Color current = renderer->GetColor();
    // Already at the target, but an earlier fade may be passing through this colour on its way
    // elsewhere, so it is stopped.
    if (current == targetColor) {
        StopRoutine("CrossFade");
        return;
    }
    Color target = targetColor;
    // Channels left out of the fade take their current value as target. Fading only alpha to 1
    // from (1, 0, 0, 0.5) gives (1, 0, 0, 1), so the red stays.
    if (!useRGB) target = {current.r, current.g, current.b, targetColor.a};
    if (!useAlpha) target.a = current.a;
    StartFade(current, target, duration, ignoreTimeScale, !useRGB, !useAlpha);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is a placeholder: with useRGB false, only the alpha of this colour is used in the
    // target.
    CrossFadeColor(Color{1.0f, 1.0f, 1.0f, alpha}, duration, ignoreTimeScale, true, false);
}

// Only these settings are serialised; the dirty flags, canvas cache and renderer reference are
// runtime state that OnEnable sets up again.
ENGINE_REFLECT_BASES(Graphic, "Engine.Graphic", BASES(UIBehaviour), SERIALIZED_FIELD(_color), SERIALIZED_FIELD(_raycastTarget),
                     SERIALIZED_FIELD(_raycastPadding), SERIALIZED_FIELD(_material));

} // namespace Engine
