#include "engine/ui/Canvas.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    _sequence = World::Current().NextSequence();
}

void Canvas::OnEnable() {
    UISystem::Current().AddCanvas(this);
    UICallbacks::OnHierarchy(transform(), &UICallbacks::CanvasHierarchyChanged);
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->RemoveCanvas(this);
    _renderOrder = -1;
    UICallbacks::OnHierarchy(transform(), &UICallbacks::CanvasHierarchyChanged);
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::SetRenderMode(RenderMode value) {
    _renderMode = value;
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
}

namespace {
Canvas* EnabledCanvasOn(const Transform* t) {
    for (const auto& c : t->gameObject()->components()) {
        if (c->IsDestroyed()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->isActiveAndEnabled()) return canvas;
    }
    return nullptr;
}
} // namespace

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (EnabledCanvasOn(t)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t)) root = c;
    return root;
}

Canvas* Canvas::sortingCanvas() const {
    if (_overrideSorting || isRootCanvas()) return const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        Canvas* c = EnabledCanvasOn(t);
        if (c && (c->overrideSorting() || c->isRootCanvas())) return c;
    }
    return const_cast<Canvas*>(this);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? _scaleFactor : root->scaleFactor();
}

void Canvas::SetScaleFactor(float value) {
    if (!(value > 0.0f) || !std::isfinite(value)) value = 1.0f;
    _scaleFactor = value;
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    return root == this ? _referencePixelsPerUnit : root->referencePixelsPerUnit();
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    _referencePixelsPerUnit = value > 0.0f ? value : 100.0f;
}

RenderMode Canvas::effectiveRenderMode() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->effectiveRenderMode();
    if (_renderMode == RenderMode::ScreenSpaceCamera && !_worldCamera) return RenderMode::ScreenSpaceOverlay;
    return _renderMode;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->effectiveRenderMode()) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera();
    case RenderMode::WorldSpace: return root->worldCamera() ? root->worldCamera() : Camera::main();
    }
    return nullptr;
}

Rect Canvas::pixelRect() const {
    const Canvas* root = rootCanvas();
    if (root->effectiveRenderMode() == RenderMode::ScreenSpaceCamera) return root->worldCamera()->pixelRect();
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::UpdateRootPlacement() {
    if (!isRootCanvas()) return;
    const RenderMode mode = effectiveRenderMode();
    if (mode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect px = pixelRect();
    const float s = scaleFactor();
    const Vector2 size{px.width / s, px.height / s};
    Transform* t = transform();
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    float worldScale = s;
    if (mode == RenderMode::ScreenSpaceOverlay) {
        position = {px.x + px.width * 0.5f, px.y + px.height * 0.5f, 0.0f};
    } else {
        const Camera* camera = _worldCamera.get();
        const Transform* ct = camera->transform();
        const float distance = _planeDistance;
        const float viewHeight = camera->orthographic()
                                     ? 2.0f * camera->orthographicSize()
                                     : 2.0f * distance * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        position = ct->position() + ct->forward() * distance;
        rotation = ct->rotation();
        worldScale = px.height > 0.0f ? viewHeight / px.height * s : 1.0f;
    }
    // Only real changes are written, so an unchanged canvas leaves its transforms' caches alone.
    if (!(rt->anchorMin() == Vector2::zero()) || !(rt->anchorMax() == Vector2::zero()) ||
        !(rt->pivot() == Vector2{0.5f, 0.5f}) || !(rt->sizeDelta() == size))
        rt->Set(Vector2::zero(), Vector2::zero(), {0.5f, 0.5f}, rt->anchoredPosition(), size);
    if ((t->position() - position).sqrMagnitude() > 1e-10f) t->SetPosition(position);
    if (Quaternion::Dot(t->rotation(), rotation) < 0.999999f) t->SetRotation(rotation);
    const Vector3 scale{worldScale, worldScale, worldScale};
    if ((t->localScale() - scale).sqrMagnitude() > 1e-12f) t->SetLocalScale(scale);
    rt->Refresh();
}

void Canvas::ForceUpdateCanvases() {
    UISystem::Current().UpdateCanvases(false);
}

Event<>& Canvas::willRenderCanvases() {
    return UISystem::Current().willRenderCanvases;
}

// Gathers a sorting canvas's draw list by walking its hierarchy in drawing order.
class CanvasBuilder {
public:
    explicit CanvasBuilder(Canvas& canvas)
        : _canvas(canvas), _list(canvas._drawList),
          _toCanvas(canvas.transform()->worldToLocalMatrix()) {}

    void Build() {
        _list.Clear();
        _list.canvasToWorld = _canvas.transform()->localToWorldMatrix();
        State state;
        if (const Transform* parent = _canvas.transform()->parent()) state.alpha = CanvasGroup::CombinedAlpha(parent);
        Visit(_canvas.transform(), state, true);
    }

private:
    struct State {
        float alpha = 1.0f;
        bool clipping = false;
        Rect clip;
        int stencil = 0;
    };

    void Visit(Transform* t, State state, bool isRoot) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy() || go->IsDestroyed()) return;
        Mask* mask = nullptr;
        for (const auto& c : go->components()) {
            Component* component = c.get();
            if (component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
            if (!isRoot) {
                if (auto* nested = dynamic_cast<Canvas*>(component); nested && nested->overrideSorting()) return;
            }
            if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
                state.alpha = group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
            } else if (auto* rectMask = dynamic_cast<RectMask2D*>(component)) {
                const Rect r = rectMask->ClipRectIn(_canvas.transform());
                if (state.clipping) {
                    const float x0 = std::max(r.xMin(), state.clip.xMin()), y0 = std::max(r.yMin(), state.clip.yMin());
                    const float x1 = std::min(r.xMax(), state.clip.xMax()), y1 = std::min(r.yMax(), state.clip.yMax());
                    state.clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
                } else {
                    state.clip = r;
                }
                state.clipping = true;
            } else if (auto* m = dynamic_cast<Mask*>(component); m && m->MaskEnabled()) {
                mask = m;
            }
        }
        Graphic* maskGraphic = mask ? mask->graphic() : nullptr;
        int maskIndexStart = 0, maskIndexCount = 0;
        std::shared_ptr<Material> maskMaterial;
        std::shared_ptr<Texture> maskTexture;
        for (const auto& c : go->components()) {
            auto* graphic = dynamic_cast<Graphic*>(c.get());
            if (!graphic || graphic->IsDestroyed() || !graphic->isActiveAndEnabled()) continue;
            if (graphic == maskGraphic) {
                const int before = static_cast<int>(_list.indices.size());
                Add(*graphic, state, UIStencilMode::Mask, state.stencil + 1, mask->showMaskGraphic());
                maskIndexStart = before;
                maskIndexCount = static_cast<int>(_list.indices.size()) - before;
                if (maskIndexCount > 0) {
                    maskMaterial = _list.batches.back().material;
                    maskTexture = _list.batches.back().texture;
                }
            } else {
                const auto* maskable = dynamic_cast<const MaskableGraphic*>(graphic);
                const bool masked = state.stencil > 0 && (!maskable || maskable->maskable());
                Add(*graphic, state, masked ? UIStencilMode::Inside : UIStencilMode::None, state.stencil, true);
            }
        }
        State inner = state;
        if (mask) inner.stencil = state.stencil + 1;
        for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i), inner, false);
        if (mask && maskIndexCount > 0) {
            // The mask takes its stencil level back with the same triangles, drawing no colour.
            UIDrawBatch batch;
            batch.indexStart = static_cast<int>(_list.indices.size());
            batch.indexCount = maskIndexCount;
            batch.stencil = UIStencilMode::Unmask;
            batch.stencilLevel = state.stencil + 1;
            batch.colorWrite = false;
            batch.clipping = state.clipping;
            batch.clipRect = state.clip;
            for (int i = 0; i < maskIndexCount; ++i)
                _list.indices.push_back(_list.indices[static_cast<size_t>(maskIndexStart + i)]);
            batch.material = std::move(maskMaterial);
            batch.texture = std::move(maskTexture);
            _list.batches.push_back(std::move(batch));
            _lastBatchOpen = false;
        }
    }

    void Add(Graphic& graphic, const State& state, UIStencilMode stencil, int level, bool colorWrite) {
        CanvasRenderer* renderer = graphic.canvasRenderer();
        renderer->SetAbsoluteDepth(_depth++);
        const Color tint = renderer->GetColor();
        const float alpha = tint.a * state.alpha;
        renderer->SetInheritedAlpha(alpha);
        const auto& vertices = renderer->vertices();
        const auto& indices = renderer->indices();
        auto* maskable = dynamic_cast<MaskableGraphic*>(&graphic);
        if (vertices.empty() || indices.empty()) {
            if (maskable) maskable->Cull(false);
            return;
        }
        const Matrix4x4 m = _toCanvas * graphic.transform()->localToWorldMatrix();
        const size_t first = _list.vertices.size();
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const UIVertex& v : vertices) {
            UIDrawVertex d;
            d.position = m.MultiplyPoint3x4(v.position);
            x0 = std::min(x0, d.position.x);
            y0 = std::min(y0, d.position.y);
            x1 = std::max(x1, d.position.x);
            y1 = std::max(y1, d.position.y);
            d.color = {static_cast<std::uint8_t>(v.color.r * tint.r + 0.5f),
                       static_cast<std::uint8_t>(v.color.g * tint.g + 0.5f),
                       static_cast<std::uint8_t>(v.color.b * tint.b + 0.5f),
                       static_cast<std::uint8_t>(Mathf::Clamp(v.color.a * alpha, 0.0f, 255.0f) + 0.5f)};
            d.uv0 = v.uv0;
            d.uv1 = v.uv1;
            _list.vertices.push_back(d);
        }
        const bool clipped = state.clipping && (!maskable || maskable->maskable());
        const bool outside = clipped && (x1 <= state.clip.xMin() || x0 >= state.clip.xMax() ||
                                         y1 <= state.clip.yMin() || y0 >= state.clip.yMax());
        if (maskable) maskable->Cull(outside);
        if (outside || (renderer->cullTransparentMesh() && alpha <= 0.0f)) {
            _list.vertices.resize(first);
            return;
        }
        if (clipped) renderer->EnableRectClipping(state.clip);
        else renderer->DisableRectClipping();
        const std::shared_ptr<Material>& material = renderer->material() ? renderer->material() : Graphic::defaultGraphicMaterial();
        const std::shared_ptr<Texture>& texture = renderer->texture();
        const bool same = _lastBatchOpen && !_list.batches.empty() && _lastMaterial == material &&
                          _lastTexture == texture && _lastStencil == stencil && _lastLevel == level &&
                          _lastColorWrite == colorWrite && _lastClipping == clipped &&
                          (!clipped || _lastClip == state.clip) && stencil != UIStencilMode::Mask;
        if (!same) {
            UIDrawBatch batch;
            batch.material = material;
            batch.texture = texture;
            batch.indexStart = static_cast<int>(_list.indices.size());
            batch.clipping = clipped;
            batch.clipRect = state.clip;
            batch.stencil = stencil;
            batch.stencilLevel = level;
            batch.colorWrite = colorWrite;
            _list.batches.push_back(std::move(batch));
            _lastMaterial = material;
            _lastTexture = texture;
            _lastStencil = stencil;
            _lastLevel = level;
            _lastColorWrite = colorWrite;
            _lastClipping = clipped;
            _lastClip = state.clip;
            _lastBatchOpen = true;
        }
        if (stencil == UIStencilMode::Mask) _lastBatchOpen = false; // the mask's contents follow in their own runs
        const auto base = static_cast<std::uint32_t>(first);
        for (int i : indices) _list.indices.push_back(base + static_cast<std::uint32_t>(i));
        _list.batches.back().indexCount += static_cast<int>(indices.size());
    }

    Canvas& _canvas;
    CanvasDrawList& _list;
    Matrix4x4 _toCanvas;
    int _depth = 0;
    bool _lastBatchOpen = false;
    std::shared_ptr<Material> _lastMaterial;
    std::shared_ptr<Texture> _lastTexture;
    UIStencilMode _lastStencil = UIStencilMode::None;
    int _lastLevel = 0;
    bool _lastColorWrite = true;
    bool _lastClipping = false;
    Rect _lastClip;
};

void Canvas::BuildDrawList() {
    CanvasBuilder(*this).Build();
}

ENGINE_REFLECT_ENUM(RenderMode, "Engine.RenderMode", VALUE(ScreenSpaceOverlay), VALUE(ScreenSpaceCamera), VALUE(WorldSpace));
ENGINE_REFLECT_BASES(Canvas, "Engine.Canvas", BASES(Component), SERIALIZED_FIELD(_renderMode), SERIALIZED_FIELD(_worldCamera),
                     SERIALIZED_FIELD(_planeDistance), SERIALIZED_FIELD(_sortingOrder), SERIALIZED_FIELD(_overrideSorting),
                     SERIALIZED_FIELD(_pixelPerfect));

} // namespace Engine
