/*
 * Queues layout roots and lays each out in four sweeps: widths calculated, widths applied, heights
 * calculated, heights applied. MarkLayoutForRebuild climbs to the outermost group, takes a
 * rebuilder from the world's pool and registers it with CanvasUpdateRegistry; Rebuild runs the
 * sweeps and LayoutComplete hands the rebuilder back. Roots deferred during a pass are marked
 * again from a LateFrame hook.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

#include <memory>
#include <vector>

namespace Engine {

// The world's rebuilders: one queued per layout root, handed back once its layout completed. Roots
// marked while the layout pass runs wait for the next frame's update.
class LayoutRebuilderPool {
public:
    explicit LayoutRebuilderPool(World& world) {
        _hook = world.AddHook(
            FramePhase::LateFrame, [this] { FlushDeferred(); }, 999);
        _world = &world;
    }
    ~LayoutRebuilderPool() { _world->RemoveHook(_hook); }

    LayoutRebuilder* Get() {
        if (_free.empty()) {
            _all.push_back(std::make_unique<LayoutRebuilder>());
            return _all.back().get();
        }
        LayoutRebuilder* r = _free.back();
        _free.pop_back();
        return r;
    }
    void Release(LayoutRebuilder* r) {
        r->SetRoot(nullptr);
        _free.push_back(r);
        // A rebuilder whose registration was refused was never queued; the erase then removes
        // nothing.
        std::erase(_queued, r);
    }
    LayoutRebuilder* Queued(const RectTransform* root) const {
        for (LayoutRebuilder* r : _queued)
            if (r->layoutRoot() == root) return r;
        return nullptr;
    }
    void MarkQueued(LayoutRebuilder* r) { _queued.push_back(r); }
    void Defer(RectTransform* root) {
        for (const Ref<RectTransform>& d : _deferred)
            if (d.get() == root) return;
        _deferred.emplace_back(root);
    }
    void FlushDeferred() {
        if (_deferred.empty()) return;
        // Swapped out first, so a root deferred while these are being marked lands in _deferred
        // and not in the list under iteration.
        _flushing.swap(_deferred);
        for (const Ref<RectTransform>& root : _flushing)
            if (root) LayoutRebuilder::MarkLayoutForRebuild(root.get());
        _flushing.clear();
    }

private:
    World* _world;
    int _hook = 0;
    // Owns the rebuilders for the pool's lifetime, which keeps the raw pointers in _free and
    // _queued valid.
    std::vector<std::unique_ptr<LayoutRebuilder>> _all;
    std::vector<LayoutRebuilder*> _free;
    std::vector<LayoutRebuilder*> _queued;
    // Held as Ref, so a root destroyed before the flush tests false there and is skipped.
    std::vector<Ref<RectTransform>> _deferred, _flushing;
};

namespace {

bool IsLive(const Component* c) {
    return !c->IsDestroyed() && c->isActiveAndEnabled();
}

bool HasLayoutGroup(const RectTransform* rect) {
    for (const auto& c : rect->gameObject()->components())
        if (IsLive(c.get()) && CachedCast<const ILayoutGroup>(c.get())) return true;
    return false;
}

bool HasController(const RectTransform* rect) {
    for (const auto& c : rect->gameObject()->components())
        if (IsLive(c.get()) && CachedCast<const ILayoutController>(c.get())) return true;
    return false;
}

template <class F> void Calculate(RectTransform* rect, F&& action) {
    if (!rect) return;
    bool any = false;
    for (const auto& c : rect->gameObject()->components())
        if (IsLive(c.get()) && CachedCast<ILayoutElement>(c.get())) any = true;
    // A rectangle with neither a live element nor a live group ends the descent, so nothing below
    // it is measured.
    if (!any && !HasLayoutGroup(rect)) return;
    // Parents size themselves from their children: children first.
    Transform* t = rect->transform();
    for (int i = 0; i < t->childCount(); ++i) Calculate(RectTransform::Of(t->GetChild(i)), action);
    const auto& components = rect->gameObject()->components();
    // Walked by index with the size read again each time, so a component added by an action does
    // not break the loop as it could break an iterator.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!IsLive(c)) continue;
        if (auto* element = CachedCast<ILayoutElement>(c)) action(*element);
    }
}

template <class F> void Control(RectTransform* rect, F&& action) {
    // Only rectangles with a live controller are entered, so a plain rectangle also shuts off the
    // controllers beneath it.
    if (!rect || !HasController(rect)) return;
    const auto& components = rect->gameObject()->components();
    // Children fit into their parents: parents first; on one object, self-fitting before groups.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!IsLive(c)) continue;
        if (auto* self = CachedCast<ILayoutSelfController>(c)) action(*self);
    }
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // Self-fitting controllers already ran in the loop above; without this check they would
        // run twice.
        if (!IsLive(c) || CachedCast<ILayoutSelfController>(c)) continue;
        auto* controller = CachedCast<ILayoutController>(c);
        if (!controller) continue;
        // A scroll view on its own content would size the content from itself.
        if (auto* scroll = CachedCast<ScrollRect>(c); scroll && scroll->content() == rect) continue;
        action(*controller);
    }
    Transform* t = rect->transform();
    for (int i = 0; i < t->childCount(); ++i) Control(RectTransform::Of(t->GetChild(i)), action);
}

} // namespace

void LayoutRebuilder::SetRoot(RectTransform* root) {
    _root = root;
}

Transform* LayoutRebuilder::elementTransform() const {
    RectTransform* root = _root.get();
    return root ? root->transform() : nullptr;
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing) {
    RectTransform* root = _root.get();
    if (!root || executing != CanvasUpdate::Layout) return;
    // Heights can depend on widths, as with wrapped text, so widths are applied before any height
    // is calculated.
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::LayoutComplete() {
    if (!World::HasCurrent()) return;
    // Looks the pool up without creating one just to take a rebuilder back.
    if (auto* pool = World::Current().FindExtension<LayoutRebuilderPool>()) pool->Release(this);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    // A local rebuilder outside the pool and the registry: layout runs at once, and a rebuild
    // already queued for this root stays queued.
    LayoutRebuilder rebuilder;
    rebuilder.SetRoot(layoutRoot);
    rebuilder.Rebuild(CanvasUpdate::Layout);
}

void LayoutRebuilder::MarkLayoutForRebuildNextFrame(RectTransform* rect) {
    if (!rect || rect->IsDestroyed() || !World::HasCurrent()) return;
    World::Current().Extension<LayoutRebuilderPool>().Defer(rect);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || rect->IsDestroyed() || !World::HasCurrent()) return;
    RectTransform* root = rect;
    // Climbs only through an unbroken chain of live groups. For a rectangle in group B, inside
    // group A, inside a plain panel, the root is A; a group above that panel is not reached.
    for (RectTransform* parent = rect->parentRect(); parent; parent = parent->parentRect()) {
        if (!HasLayoutGroup(parent)) break;
        root = parent;
    }
    // With no group directly above, only a controller on the rectangle itself gives the pass any
    // work.
    if (root == rect && !HasController(root)) return;
    World& world = World::Current();
    LayoutRebuilderPool& pool = world.Extension<LayoutRebuilderPool>();
    // One queued rebuild covers every change under the same root until it completes.
    if (pool.Queued(root)) return;
    if (CanvasUpdateRegistry::IsRebuildingLayout()) return;
    LayoutRebuilder* rebuilder = pool.Get();
    rebuilder->SetRoot(root);
    if (CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(rebuilder)) {
        pool.MarkQueued(rebuilder);
    } else {
        // Returned at once, because LayoutComplete will not come for an element that was not
        // registered.
        pool.Release(rebuilder);
    }
}

} // namespace Engine
