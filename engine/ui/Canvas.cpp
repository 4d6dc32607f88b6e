/*
 * Resolves a canvas's root, sorting canvas, scale and camera, fits root canvases to the screen or
 * camera view, and gathers the draw list. BuildDrawList first asks CacheHolds whether the
 * hierarchy still reads as it did at the last build. If so, at most the runs of graphics that draw
 * on their own are laid out again; otherwise CanvasBuilder walks the tree, stages triangles and
 * lays them out run by run. Visit writes the cache and Holds reads it back in the same order, so a
 * change to one needs the matching change in the other.
 */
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
#include "engine/ui/UIShaders.h"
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
// Disabled and destroyed canvases are passed over, so what lies below them belongs to the next
// enabled canvas further up.
Canvas* EnabledCanvasOn(const Transform* t) {
    for (const auto& c : t->gameObject()->components()) {
        if (c->IsDestroyed()) continue;
        if (auto* canvas = CachedCast<Canvas>(c.get()); canvas && canvas->isActiveAndEnabled()) return canvas;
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
    // The walk does not stop at the first canvas: the last one found, the outermost, wins. With
    // none above, the canvas is its own root.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = EnabledCanvasOn(t)) root = c;
    return root;
}

Canvas* Canvas::sortingCanvas() const {
    // A canvas sorts for itself when it is a root or overrides sorting; otherwise the nearest such
    // canvas above draws its graphics.
    if (_overrideSorting || isRootCanvas()) return const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        Canvas* c = EnabledCanvasOn(t);
        if (c && (c->overrideSorting() || c->isRootCanvas())) return c;
    }
    return const_cast<Canvas*>(this);
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // The outermost canvas decides for the nested ones. The call goes one level deep, because a
    // root canvas is its own root.
    return root == this ? _scaleFactor : root->scaleFactor();
}

void Canvas::SetScaleFactor(float value) {
    // The negated comparison also catches NaN. UpdateRootPlacement divides by this value, so zero,
    // negative and infinite values become 1.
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
    // Camera mode without a camera counts as overlay. Code that sees ScreenSpaceCamera from here
    // can therefore use the camera without a null check, as pixelRect and UpdateRootPlacement do.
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
    // A world-space canvas keeps the size and placement it was given; the screen-bound modes are
    // overwritten from here on.
    if (mode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect px = pixelRect();
    const float s = scaleFactor();
    // The size is in canvas units: 1920 x 1080 pixels at a scale factor of 2 gives 960 x 540
    // units, and an overlay's world scale of 2 brings it back to 1920 x 1080.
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
        // Height of the camera's view at the plane distance. In perspective, a 90 degree field of
        // view at distance 10 gives 2 * 10 * tan(45) = 20.
        const float viewHeight = camera->orthographic()
                                     ? 2.0f * camera->orthographicSize()
                                     : 2.0f * distance * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        position = ct->position() + ct->forward() * distance;
        rotation = ct->rotation();
        // Makes the canvas fill the view: with a view height of 20, 1000 pixels and a scale factor
        // of 2, one unit is 20 / 1000 * 2 = 0.04, and the 500 units of height cover 20 again.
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
    // The canvas's inverse matrix is taken once here; vertices go from graphic to world to canvas
    // space through it, so a builder serves one pass and is not kept.
    explicit CanvasBuilder(Canvas& canvas)
        : _canvas(canvas), _list(canvas._drawList), _cache(canvas._cache),
          _toCanvas(canvas.transform()->worldToLocalMatrix()) {}

    void Build() {
        _list.Clear();
        // Stays false until the whole walk is done, so a build that does not finish is not taken
        // for a usable cache.
        _cache.valid = false;
        _cache.nodes.clear();
        _cache.graphics.clear();
        _cache.values.clear();
        _cache.staged.clear();
        _cache.elements.clear();
        _cache.batchElements.clear();
        _cache.ownBatches.clear();
        _list.canvasToWorld = _canvas.transform()->localToWorldMatrix();
        _cache.canvasMatrix = _list.canvasToWorld;
        State state;
        // The walk starts at the canvas itself, so groups above it are folded into the starting
        // alpha. CacheHolds compares the same value, since no cached node stands for those groups.
        if (const Transform* parent = _canvas.transform()->parent()) state.alpha = CanvasGroup::CombinedAlpha(parent);
        _cache.parentAlpha = state.alpha;
        Visit(_canvas.transform(), state, true);
        Finish();
        // These marks are where the gathered part ends; AppendOwnBatches cuts the lists back to
        // them before laying its part out again.
        _list.gatheredVertices = _list.vertices.size();
        _list.gatheredIndices = _list.indices.size();
        AppendOwnBatches();
        ++_list.version;
        ++_list.gathers;
        _cache.valid = true;
    }

    // Lays the runs of the graphics that draw on their own out again from their current geometry,
    // after the gathered part, which stays as it is (the cache still holds apart from them).
    void RefreshOwnBatches() {
        AppendOwnBatches();
        ++_list.version;
    }

    // The kinds of values a build obeys besides geometry.
    enum Kind { NestedCanvas, Group, RectClip, StencilMask };

    // Folds the component count and each component's ID and flags into one number, in component
    // order, so adding, removing, reordering, destroying or enabling one shows up. The ID times
    // four leaves two low bits free: ID 5 adds 21 when enabled and 20 when disabled.
    static std::uint64_t Signature(const GameObject* go) {
        std::uint64_t h = go->components().size();
        for (const auto& c : go->components()) {
            const Component* component = c.get();
            h = h * 1000003ull +
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(component->GetInstanceID())) * 4ull +
                (component->IsDestroyed() ? 2ull : 0ull) + (component->isActiveAndEnabled() ? 1ull : 0ull);
        }
        return h;
    }

    // Reads the values that shape a build into four floats, with unused ones left at zero. Visit
    // stores them through Remember and Holds reads them the same way, so a setting that starts to
    // affect the build must be added here to be noticed.
    static void Read(const Component* c, int kind, const Transform* canvasTransform, float out[4]) {
        out[0] = out[1] = out[2] = out[3] = 0.0f;
        switch (kind) {
        case NestedCanvas:
            out[0] = static_cast<const Canvas*>(c)->overrideSorting() ? 1.0f : 0.0f;
            break;
        case Group: {
            const auto* group = static_cast<const CanvasGroup*>(c);
            out[0] = group->alpha();
            out[1] = group->ignoreParentGroups() ? 1.0f : 0.0f;
            break;
        }
        case RectClip: {
            const Rect r = static_cast<const RectMask2D*>(c)->ClipRectIn(canvasTransform);
            out[0] = r.x, out[1] = r.y, out[2] = r.width, out[3] = r.height;
            break;
        }
        case StencilMask: {
            const auto* mask = static_cast<const Mask*>(c);
            out[0] = mask->MaskEnabled() ? 1.0f : 0.0f;
            out[1] = mask->showMaskGraphic() ? 1.0f : 0.0f;
            break;
        }
        default:
            break;
        }
    }

    // Whether the hierarchy below `t` still reads as it did (mirrors Visit).
    static bool Holds(const Canvas::BuildCache& cache, const Transform* canvasTransform, const Transform* t,
                      size_t& n, size_t& g, size_t& v, bool& ownChanged) {
        // The three cursors advance in the order Visit filled the lists: a node, its values, its
        // graphics, then its children.
        if (n >= cache.nodes.size()) return false;
        const Canvas::CachedNode& node = cache.nodes[n++];
        const GameObject* go = t->gameObject();
        const bool active = go->activeInHierarchy() && !go->IsDestroyed();
        if (node.transform != t || node.active != active) return false;
        // An inactive object was cached without its contents or children, so there is nothing
        // below it to compare.
        if (!active) return true;
        // This has to pass before the cached values and graphics are read, because those entries
        // hold plain component pointers and the signature tells whether the same components are
        // still there.
        if (node.childCount != t->childCount() || node.components != Signature(go)) return false;
        for (int i = 0; i < node.values; ++i, ++v) {
            if (v >= cache.values.size()) return false;
            const Canvas::CachedValue& value = cache.values[v];
            float now[4];
            Read(value.component, value.kind, canvasTransform, now);
            for (int k = 0; k < 4; ++k)
                if (!(now[k] == value.values[k])) return false;
        }
        for (int i = 0; i < node.graphics; ++i, ++g) {
            if (g >= cache.graphics.size()) return false;
            const Canvas::CachedGraphic& graphic = cache.graphics[g];
            if (graphic.graphic->canvasRenderer() != graphic.renderer) return false;
            if (graphic.maskable && graphic.maskable->maskable() != graphic.maskableValue) return false;
            const bool same = graphic.renderer->version() == graphic.version &&
                              SameMatrix(graphic.graphic->transform()->localToWorldMatrix(), graphic.matrix);
            if (same) continue;
            // Changed geometry or movement of a gathered graphic forces a full build, since its
            // vertices and overlap affect the shared runs. A graphic with its own run is only
            // noted, and the walk goes on.
            if (!graphic.ownBatch) return false;
            ownChanged = true;
        }
        // The build stopped at this nested canvas and cached no children for it, so the check
        // stops too.
        if (node.stopped) return true;
        for (int i = 0; i < t->childCount(); ++i)
            if (!Holds(cache, canvasTransform, t->GetChild(i), n, g, v, ownChanged)) return false;
        return true;
    }

private:
    static bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
        for (int k = 0; k < 16; ++k)
            if (!(a.m[k] == b.m[k])) return false;
        return true;
    }

    struct State {
        float alpha = 1.0f;
        bool clipping = false;
        Rect clip;
        int stencil = 0;
    };

    void Remember(const Component* c, int kind) {
        Canvas::CachedValue value{c, kind, {}};
        // The rect is read relative to the building canvas, the same transform Holds is given;
        // another space would make the comparison fail.
        Read(c, kind, _canvas.transform(), value.values);
        _cache.values.push_back(value);
        ++_cache.nodes[_node].values;
    }

    void Visit(Transform* t, State state, bool isRoot) {
        GameObject* go = t->gameObject();
        const bool active = go->activeInHierarchy() && !go->IsDestroyed();
        // Inactive objects are cached as well, so that activating one later is seen as a
        // difference.
        _cache.nodes.push_back({t, active ? Signature(go) : 0, t->childCount(), 0, 0, active, false});
        const size_t node = _cache.nodes.size() - 1;
        if (!active) return;
        // An index is kept because pushing more nodes can move the vector's storage and would
        // leave a pointer dangling.
        _node = node;
        Mask* mask = nullptr;
        // Groups, clips and masks are read in a pass of their own before the graphics, so they
        // apply to the graphics on the same object whatever the order of its components.
        for (const auto& c : go->components()) {
            Component* component = c.get();
            if (component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
            if (!isRoot) {
                if (auto* nested = CachedCast<Canvas>(component)) {
                    Remember(nested, NestedCanvas);
                    // A canvas that overrides sorting is its own sorting canvas, so its subtree is
                    // left out here. The flag was remembered first, so turning it off later makes
                    // the cache fail.
                    if (nested->overrideSorting()) {
                        _cache.nodes[node].stopped = true;
                        return;
                    }
                }
            }
            if (auto* group = CachedCast<CanvasGroup>(component)) {
                Remember(group, Group);
                // Nested groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its
                // parents starts again from its own 0.5.
                state.alpha = group->ignoreParentGroups() ? group->alpha() : state.alpha * group->alpha();
            } else if (auto* rectMask = CachedCast<RectMask2D>(component)) {
                Remember(rectMask, RectClip);
                const Rect r = rectMask->ClipRectIn(_canvas.transform());
                if (state.clipping) {
                    const float x0 = std::max(r.xMin(), state.clip.xMin()), y0 = std::max(r.yMin(), state.clip.yMin());
                    const float x1 = std::min(r.xMax(), state.clip.xMax()), y1 = std::min(r.yMax(), state.clip.yMax());
                    // Nested clips intersect. Where they do not meet, the far edge is pulled to
                    // the near one: 0..10 with 20..30 gives 20..20, an empty rect and not one of
                    // negative width.
                    state.clip = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
                } else {
                    state.clip = r;
                }
                state.clipping = true;
            } else if (auto* m = CachedCast<Mask>(component)) {
                Remember(m, StencilMask);
                if (m->MaskEnabled()) mask = m;
            }
        }
        Graphic* maskGraphic = mask ? mask->graphic() : nullptr;
        int maskIndexStart = 0, maskIndexCount = 0;
        std::shared_ptr<Material> maskMaterial;
        std::shared_ptr<Texture> maskTexture;
        for (const auto& c : go->components()) {
            auto* graphic = CachedCast<Graphic>(c.get());
            if (!graphic || graphic->IsDestroyed() || !graphic->isActiveAndEnabled()) continue;
            if (graphic == maskGraphic) {
                const int before = static_cast<int>(_cache.staged.size());
                // The mask's graphic writes one level above the current one, and the children
                // below are drawn at that same level: a mask inside level 1 uses level 2.
                Add(*graphic, state, UIStencilMode::Mask, state.stencil + 1, mask->showMaskGraphic());
                maskIndexStart = before;
                maskIndexCount = static_cast<int>(_cache.staged.size()) - before;
                // An empty or culled mask graphic staged no triangles, so it gets no closing run
                // either.
                if (maskIndexCount > 0) {
                    // A mask's graphic neither continues the last run nor joins an earlier one, so
                    // the last run in the list is its own.
                    maskMaterial = _list.batches.back().material;
                    maskTexture = _list.batches.back().texture;
                }
            } else {
                const auto* maskable = CachedCast<const MaskableGraphic>(graphic);
                // A graphic that is not a MaskableGraphic has no way to opt out and is masked like
                // the rest.
                const bool masked = state.stencil > 0 && (!maskable || maskable->maskable());
                Add(*graphic, state, masked ? UIStencilMode::Inside : UIStencilMode::None, state.stencil, true);
            }
        }
        // The raised level goes to the children only; other graphics on the mask's own object stay
        // at the outer level.
        State inner = state;
        if (mask) inner.stencil = state.stencil + 1;
        for (int i = 0; i < t->childCount(); ++i) {
            Visit(t->GetChild(i), inner, false);
            _node = node;
        }
        if (mask && maskIndexCount > 0) {
            // The mask takes its stencil level back with the same triangles, drawing no colour.
            UIDrawBatch batch;
            batch.stencil = UIStencilMode::Unmask;
            batch.stencilLevel = state.stencil + 1;
            batch.colorWrite = false;
            batch.clipping = state.clipping;
            batch.clipRect = state.clip;
            batch.material = std::move(maskMaterial);
            batch.texture = std::move(maskTexture);
            _list.batches.push_back(std::move(batch));
            _cache.batchElements.push_back({-1, -1});
            // The element points at the staged triangles of the mask's graphic, so the same
            // indices are laid out twice. Its box is not used, because EarlierBatch stops at any
            // run with a stencil mode.
            AddElement(static_cast<int>(_list.batches.size()) - 1, maskIndexStart, maskIndexCount, 0, 0, 0, 0,
                       false);
            _lastBatchOpen = false;
        }
    }

    void Add(Graphic& graphic, const State& state, UIStencilMode stencil, int level, bool colorWrite) {
        CanvasRenderer* renderer = graphic.canvasRenderer();
        {
            const auto* maskableGraphic = CachedCast<const MaskableGraphic>(&graphic);
            // A mask's graphic is gathered even if it asks for a run of its own, because its
            // triangles must be staged for the closing run to repeat them.
            const bool own = graphic.drawsInOwnBatch() && stencil != UIStencilMode::Mask;
            // Recorded before any early return below, so a graphic that draws nothing now is still
            // compared by Holds and can bring about a build when it changes.
            _cache.graphics.push_back({&graphic, renderer, maskableGraphic, renderer->version(),
                                       maskableGraphic && maskableGraphic->maskable(), own,
                                       graphic.transform()->localToWorldMatrix()});
            ++_cache.nodes[_node].graphics;
            if (own) {
                renderer->SetAbsoluteDepth(_depth++);
                AddOwnBatch(graphic, state, stencil, level, colorWrite);
                return;
            }
        }
        renderer->SetAbsoluteDepth(_depth++);
        const Color tint = renderer->GetColor();
        const float alpha = tint.a * state.alpha;
        renderer->SetInheritedAlpha(alpha);
        const auto& vertices = renderer->vertices();
        const auto& indices = renderer->indices();
        auto* maskable = CachedCast<MaskableGraphic>(&graphic);
        if (vertices.empty() || indices.empty()) {
            // With no geometry there is nothing to test against the clip, so an earlier culled
            // state is cleared.
            if (maskable) maskable->Cull(false);
            return;
        }
        const size_t first = _list.vertices.size();
        Box box;
        // The box is known only after the vertices are transformed, so they are appended first and
        // cut off again at the checks below if the graphic is not drawn.
        const std::uint8_t opacity = AppendVertices(graphic, *renderer, alpha, box); // the largest vertex alpha
        const float x0 = box.x0, y0 = box.y0, x1 = box.x1, y1 = box.y1;
        const bool clipped = state.clipping && (!maskable || maskable->maskable());
        // Touching edges count as outside: a box that ends at x = 10 shows nothing in a clip that
        // starts at 10.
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
        // Clear geometry (every vertex at alpha 0, such as an invisible touch area over the screen)
        // blends to exactly what is behind it with the default shader, so it is left out of the
        // list: a software rasteriser would otherwise blend every pixel it covers for nothing. A
        // mask's graphic still writes the stencil, so it stays.
        if (opacity == 0 && colorWrite && stencil != UIStencilMode::Mask &&
            material->shader() == UIShaders::Default()) {
            _list.vertices.resize(first);
            return;
        }
        const std::shared_ptr<Texture>& texture = renderer->texture();
        // Overlap is judged by x and y alone, which holds only for graphics lying in the canvas's
        // plane; tilted or raised ones keep their place in the drawing order.
        bool flat = true;
        for (size_t i = first; i < _list.vertices.size() && flat; ++i)
            flat = _list.vertices[i].position.z == 0.0f;
        // Continuing the last run keeps the drawing order, so no overlap test is needed. The clip
        // rects are compared only when clipping is on.
        const bool same = _lastBatchOpen && !_list.batches.empty() && _lastMaterial == material &&
                          _lastTexture == texture && _lastStencil == stencil && _lastLevel == level &&
                          _lastColorWrite == colorWrite && _lastClipping == clipped &&
                          (!clipped || _lastClip == state.clip) && stencil != UIStencilMode::Mask;
        int batchIndex = static_cast<int>(_list.batches.size()) - 1;
        if (!same) {
            batchIndex =
                stencil == UIStencilMode::None && flat
                    ? EarlierBatch(material, texture, clipped, state.clip, colorWrite, x0, y0, x1, y1)
                    : -1;
            // The _last fields are set only for a new run. Joining an earlier run leaves them
            // alone, because they describe the last run in the list.
            if (batchIndex < 0) {
                UIDrawBatch batch = MakeBatch(clipped, state.clip, stencil, level, colorWrite);
                batch.material = material;
                batch.texture = texture;
                _list.batches.push_back(std::move(batch));
                _cache.batchElements.push_back({-1, -1});
                batchIndex = static_cast<int>(_list.batches.size()) - 1;
                _lastMaterial = material;
                _lastTexture = texture;
                _lastStencil = stencil;
                _lastLevel = level;
                _lastColorWrite = colorWrite;
                _lastClipping = clipped;
                _lastClip = state.clip;
                _lastBatchOpen = true;
            }
        }
        if (stencil == UIStencilMode::Mask) _lastBatchOpen = false; // the mask's contents follow in their own runs
        const auto base = static_cast<std::uint32_t>(first);
        const int start = static_cast<int>(_cache.staged.size());
        // Indices count from the renderer's first vertex and are moved to the shared list: with 8
        // vertices already there, index 2 becomes 10.
        for (int i : indices)
            _cache.staged.push_back(base + static_cast<std::uint32_t>(i));
        AddElement(batchIndex, start, static_cast<int>(indices.size()), x0, y0, x1, y1, flat);
    }

    // A run with that clip and stencil use; no material, texture or triangles yet.
    static UIDrawBatch MakeBatch(bool clipped, const Rect& clip, UIStencilMode stencil, int level, bool colorWrite) {
        UIDrawBatch batch;
        batch.clipping = clipped;
        batch.clipRect = clip;
        batch.stencil = stencil;
        batch.stencilLevel = level;
        batch.colorWrite = colorWrite;
        return batch;
    }

    struct Box {
        // Starts inside out so that the first vertex sets all four sides.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    };

    // Appends the renderer's vertices in the canvas's space, tinted; gives their box and the largest
    // vertex alpha.
    std::uint8_t AppendVertices(const Graphic& graphic, const CanvasRenderer& renderer, float alpha, Box& box) {
        const Color tint = renderer.GetColor();
        const Matrix4x4 m = _toCanvas * graphic.transform()->localToWorldMatrix();
        std::uint8_t opacity = 0;
        for (const UIVertex& v : renderer.vertices()) {
            UIDrawVertex d;
            d.position = m.MultiplyPoint3x4(v.position);
            box.x0 = std::min(box.x0, d.position.x);
            box.y0 = std::min(box.y0, d.position.y);
            box.x1 = std::max(box.x1, d.position.x);
            box.y1 = std::max(box.y1, d.position.y);
            d.color = {static_cast<std::uint8_t>(v.color.r * tint.r + 0.5f),
                       static_cast<std::uint8_t>(v.color.g * tint.g + 0.5f),
                       static_cast<std::uint8_t>(v.color.b * tint.b + 0.5f),
                       static_cast<std::uint8_t>(Mathf::Clamp(v.color.a * alpha, 0.0f, 255.0f) + 0.5f)};
            d.uv0 = v.uv0;
            d.uv1 = v.uv1;
            opacity = std::max(opacity, d.color.a);
            _list.vertices.push_back(d);
        }
        return opacity;
    }

    // A graphic that draws on its own gets a run of its own, which nothing joins and no later graphic
    // passes over; its triangles are laid out after the gathered ones (AppendOwnBatches).
    void AddOwnBatch(Graphic& graphic, const State& state, UIStencilMode stencil, int level, bool colorWrite) {
        auto* maskable = CachedCast<MaskableGraphic>(&graphic);
        const bool clipped = state.clipping && (!maskable || maskable->maskable());
        _list.batches.push_back(MakeBatch(clipped, state.clip, stencil, level, colorWrite));
        // The third value marks the run as the graphic's own, which makes EarlierBatch stop there.
        // It gets no elements, so Finish leaves it without triangles.
        _cache.batchElements.push_back({-1, -1, true});
        _lastBatchOpen = false;
        // Keeps the group alpha and clip from the walk so the run can be laid out again without
        // another one. A change in either fails the cache check and leads to a full build.
        _cache.ownBatches.push_back({&graphic, graphic.canvasRenderer(), maskable,
                                     static_cast<int>(_cache.graphics.size()) - 1,
                                     static_cast<int>(_list.batches.size()) - 1, state.alpha, clipped, state.clip});
    }

    // The runs of the graphics that draw on their own, from their current geometry, after the
    // gathered vertices and indices.
    void AppendOwnBatches() {
        // Drops the triangles of the previous layout; on a refresh the gathered part before the
        // marks is kept as it is.
        _list.vertices.resize(_list.gatheredVertices);
        _list.indices.resize(_list.gatheredIndices);
        for (const Canvas::OwnBatchGraphic& own : _cache.ownBatches) {
            CanvasRenderer& renderer = *own.renderer;
            Canvas::CachedGraphic& cached = _cache.graphics[static_cast<size_t>(own.cached)];
            // Brought up to date here, or Holds would report the same change again at the next
            // check.
            cached.version = renderer.version();
            cached.matrix = own.graphic->transform()->localToWorldMatrix();
            UIDrawBatch& batch = _list.batches[static_cast<size_t>(own.batch)];
            batch.material = renderer.material() ? renderer.material() : Graphic::defaultGraphicMaterial();
            batch.texture = renderer.texture();
            batch.indexStart = static_cast<int>(_list.indices.size());
            // Set before the early exits, so a hidden graphic keeps an empty run and the run
            // indices stored in the cache stay right.
            batch.indexCount = 0;
            const float alpha = renderer.GetColor().a * own.groupAlpha;
            renderer.SetInheritedAlpha(alpha);
            if (renderer.vertices().empty() || renderer.indices().empty()) {
                if (own.maskable) own.maskable->Cull(false);
                continue;
            }
            const size_t first = _list.vertices.size();
            Box box;
            AppendVertices(*own.graphic, renderer, alpha, box);
            const bool outside = own.clipping && (box.x1 <= own.clip.xMin() || box.x0 >= own.clip.xMax() ||
                                                  box.y1 <= own.clip.yMin() || box.y0 >= own.clip.yMax());
            if (own.maskable) own.maskable->Cull(outside);
            if (outside || (renderer.cullTransparentMesh() && alpha <= 0.0f)) {
                _list.vertices.resize(first);
                continue;
            }
            if (own.clipping) renderer.EnableRectClipping(own.clip);
            else renderer.DisableRectClipping();
            const auto base = static_cast<std::uint32_t>(first);
            for (int i : renderer.indices())
                _list.indices.push_back(base + static_cast<std::uint32_t>(i));
            batch.indexCount = static_cast<int>(renderer.indices().size());
        }
    }

    // Links the element to the end of its run's list by index. Graphics can join an earlier run,
    // so the elements of one run need not be neighbours; the links keep them in drawing order.
    void AddElement(int batch, int first, int count, float x0, float y0, float x1, float y1, bool flat) {
        const int index = static_cast<int>(_cache.elements.size());
        _cache.elements.push_back({batch, first, count, -1, x0, y0, x1, y1, flat});
        Canvas::BatchElements& list = _cache.batchElements[static_cast<size_t>(batch)];
        if (list.last >= 0)
            _cache.elements[static_cast<size_t>(list.last)].next = index;
        else
            list.first = index;
        list.last = index;
        _list.batches[static_cast<size_t>(batch)].indexCount += count;
    }

    // An earlier run this graphic can join without changing what the screen shows: one with the same
    // material, texture, clipping and colour writes, with nothing drawn after it that overlaps the
    // graphic (runs of masks and their contents are never passed over). -1 when there is none.
    int EarlierBatch(const std::shared_ptr<Material>& material, const std::shared_ptr<Texture>& texture,
                     bool clipped, const Rect& clip, bool colorWrite, float x0, float y0, float x1,
                     float y1) const {
        constexpr float Touch = 0.01f; // canvas units: graphics this close count as overlapping
        constexpr int MaxLookBack = 64;
        const int last = static_cast<int>(_list.batches.size()) - 1;
        for (int b = last; b >= 0 && b > last - MaxLookBack; --b) {
            const UIDrawBatch& batch = _list.batches[static_cast<size_t>(b)];
            // The test comes before the match, so a stencil run or a graphic's own run ends the
            // search even if its material fits.
            if (batch.stencil != UIStencilMode::None || _cache.batchElements[static_cast<size_t>(b)].own) return -1;
            if (batch.material == material && batch.texture == texture && batch.colorWrite == colorWrite &&
                batch.clipping == clipped && (!clipped || batch.clipRect == clip))
                return b;
            // A run that does not match may be passed over only if none of its elements touches
            // the graphic, which would otherwise end up beneath something it should cover.
            for (int e = _cache.batchElements[static_cast<size_t>(b)].first; e >= 0;
                 e = _cache.elements[static_cast<size_t>(e)].next) {
                const Canvas::BuildElement& other = _cache.elements[static_cast<size_t>(e)];
                if (!other.flat) return -1;
                // With the margin, a graphic starting at x = 10 overlaps one ending at x = 10,
                // because 10 < 10.01, and so it is not moved.
                if (other.x0 < x1 + Touch && x0 < other.x1 + Touch && other.y0 < y1 + Touch &&
                    y0 < other.y1 + Touch)
                    return -1;
            }
        }
        return -1;
    }

    // Lays each run's triangles out one after the other, in drawing order within the run.
    void Finish() {
        // Staged triangles are in walk order and the final ones are grouped by run: A and C in run
        // 0 with B in run 1 are staged A, B, C and laid out A, C, B.
        _list.indices.reserve(_cache.staged.size());
        for (size_t b = 0; b < _list.batches.size(); ++b) {
            UIDrawBatch& batch = _list.batches[b];
            batch.indexStart = static_cast<int>(_list.indices.size());
            for (int e = _cache.batchElements[b].first; e >= 0;
                 e = _cache.elements[static_cast<size_t>(e)].next) {
                const Canvas::BuildElement& element = _cache.elements[static_cast<size_t>(e)];
                for (int i = 0; i < element.count; ++i)
                    _list.indices.push_back(_cache.staged[static_cast<size_t>(element.first + i)]);
            }
        }
    }

    Canvas& _canvas;
    CanvasDrawList& _list;
    Canvas::BuildCache& _cache;
    size_t _node = 0;
    Matrix4x4 _toCanvas;
    // Counts graphics in walk order, including those that turn out empty or culled, so depths can
    // have gaps among what is drawn.
    int _depth = 0;
    // False after a mask, an unmask or a graphic's own run, so that the next graphic cannot
    // continue the last run.
    bool _lastBatchOpen = false;
    std::shared_ptr<Material> _lastMaterial;
    std::shared_ptr<Texture> _lastTexture;
    UIStencilMode _lastStencil = UIStencilMode::None;
    int _lastLevel = 0;
    bool _lastColorWrite = true;
    bool _lastClipping = false;
    Rect _lastClip;
};

bool Canvas::CacheHolds(bool& ownChanged) const {
    if (!_cache.valid) return false;
    const Transform* t = transform();
    // Gathered vertices are in canvas space and the graphics' cached matrices are in world space,
    // so the canvas's own movement is tested first and forces a build.
    const Matrix4x4& m = t->localToWorldMatrix();
    for (int k = 0; k < 16; ++k)
        if (!(m.m[k] == _cache.canvasMatrix.m[k])) return false;
    const Transform* parent = t->parent();
    if (!((parent ? CanvasGroup::CombinedAlpha(parent) : 1.0f) == _cache.parentAlpha)) return false;
    size_t n = 0, g = 0, v = 0;
    // The cursors must also have used up all the cached entries; leftovers would mean the walk
    // covered less than the build did.
    return CanvasBuilder::Holds(_cache, t, t, n, g, v, ownChanged) && n == _cache.nodes.size() &&
           g == _cache.graphics.size() && v == _cache.values.size();
}

bool Canvas::BuildDrawList() {
    _drawListDeferred = false;
    bool ownChanged = false;
    if (CacheHolds(ownChanged)) {
        // The canvas matrix was just found unchanged, so a new builder arrives at the same canvas
        // space as the gathered vertices it leaves in place.
        if (ownChanged) CanvasBuilder(*this).RefreshOwnBatches();
        // False means the gathered part was kept, even if own runs were laid out again; the list's
        // version tells of those.
        return false;
    }
    CanvasBuilder(*this).Build();
    return true;
}

ENGINE_REFLECT_ENUM(RenderMode, "Engine.RenderMode", VALUE(ScreenSpaceOverlay), VALUE(ScreenSpaceCamera), VALUE(WorldSpace));
ENGINE_REFLECT_BASES(Canvas, "Engine.Canvas", BASES(Component), SERIALIZED_FIELD(_renderMode), SERIALIZED_FIELD(_worldCamera),
                     SERIALIZED_FIELD(_planeDistance), SERIALIZED_FIELD(_sortingOrder), SERIALIZED_FIELD(_overrideSorting),
                     SERIALIZED_FIELD(_pixelPerfect));

} // namespace Engine
