/*
 * Queues elements that need a layout or geometry rebuild and works both queues off in
 * PerformUpdate, layout first. The static entry points find the current world's registry and pass
 * on to AddLayout, AddGraphic and Remove. Two flags mark a running pass: while one is set its
 * queue takes no new entries and removals only blank theirs, because the pass is still walking by
 * index. The queues hold plain pointers, so an element must unregister before it goes away.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <numeric>

namespace Engine {

CanvasUpdateRegistry::CanvasUpdateRegistry(World&) {}

CanvasUpdateRegistry& CanvasUpdateRegistry::instance() {
    return World::Current().Extension<CanvasUpdateRegistry>();
}

void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    TryRegisterCanvasElementForLayoutRebuild(element);
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    if (!element || !World::HasCurrent()) return false;
    return instance().AddLayout(element);
}

void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    TryRegisterCanvasElementForGraphicRebuild(element);
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    if (!element || !World::HasCurrent()) return false;
    return instance().AddGraphic(element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    if (!element || !World::HasCurrent()) return;
    // Looked up with FindExtension, since without a registry nothing can be queued.
    if (CanvasUpdateRegistry* r = World::Current().FindExtension<CanvasUpdateRegistry>()) r->Remove(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
    if (!World::HasCurrent()) return false;
    const CanvasUpdateRegistry* r = World::Current().FindExtension<CanvasUpdateRegistry>();
    return r && r->_performingLayout;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() {
    if (!World::HasCurrent()) return false;
    const CanvasUpdateRegistry* r = World::Current().FindExtension<CanvasUpdateRegistry>();
    return r && r->_performingGraphics;
}

bool CanvasUpdateRegistry::IsQueuedForLayout(const ICanvasElement* element) const {
    return std::find(_layout.begin(), _layout.end(), element) != _layout.end();
}

bool CanvasUpdateRegistry::IsQueuedForGraphics(const ICanvasElement* element) const {
    return std::find(_graphics.begin(), _graphics.end(), element) != _graphics.end();
}

bool CanvasUpdateRegistry::AddLayout(ICanvasElement* element) {
    // An entry added now would miss the sorted copy and be lost when the queue is cleared, so the
    // caller is told no. Graphic requests are still accepted during layout and run in the same
    // update.
    if (_performingLayout) return false;
    // A second request keeps the element's first place in the queue.
    if (!IsQueuedForLayout(element)) _layout.push_back(element);
    return true;
}

bool CanvasUpdateRegistry::AddGraphic(ICanvasElement* element) {
    // The graphics pass walks this list directly, so a late entry could get only some of the steps
    // before the list is cleared.
    if (_performingGraphics) return false;
    if (!IsQueuedForGraphics(element)) _graphics.push_back(element);
    return true;
}

void CanvasUpdateRegistry::Remove(ICanvasElement* element) {
    // Entries are cleared in place while a pass runs over the list, so its indices stay valid.
    for (ICanvasElement*& e : _layout)
        if (e == element) e = nullptr;
    for (ICanvasElement*& e : _graphics)
        if (e == element) e = nullptr;
    if (!_performingLayout) std::erase(_layout, nullptr);
    if (!_performingGraphics) std::erase(_graphics, nullptr);
}

namespace {
int ParentCount(const Transform* t) {
    int count = 0;
    if (!t) return count;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++count;
    return count;
}

// Logs a standard exception from one element so that the others still get their rebuild.
void SafeCall(ICanvasElement* element, CanvasUpdate update) {
    try {
        element->Rebuild(update);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
}
} // namespace

void CanvasUpdateRegistry::RunLayout() {
    _performingLayout = true;
    // Blank and destroyed entries go first, because the depth count below asks each one for its
    // transform.
    std::erase_if(_layout, [](ICanvasElement* e) { return !e || e->IsElementDestroyed(); });
    // Parents lay out before their children; equal depths keep their queue order.
    _sorted.assign(_layout.begin(), _layout.end());
    _depths.resize(_sorted.size());
    for (size_t i = 0; i < _sorted.size(); ++i) _depths[i] = ParentCount(_sorted[i]->elementTransform());
    std::vector<int>& depths = _depths;
    std::vector<ICanvasElement*>& order = _sorted;
    // Insertion sort by depth: stable, allocation free, and the queue is short.
    for (size_t i = 1; i < order.size(); ++i) {
        // Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2. Only strictly deeper entries move, which
        // keeps equal depths in order, and both arrays shift together.
        ICanvasElement* e = order[i];
        const int d = depths[i];
        size_t j = i;
        while (j > 0 && depths[j - 1] > d) {
            order[j] = order[j - 1];
            depths[j] = depths[j - 1];
            --j;
        }
        order[j] = e;
        depths[j] = d;
    }
    // Each step finishes for the whole queue before the next begins, so a parent's Layout can rely
    // on its children's Prelayout.
    for (int pass = static_cast<int>(CanvasUpdate::Prelayout); pass <= static_cast<int>(CanvasUpdate::PostLayout);
         ++pass) {
        for (size_t i = 0; i < order.size(); ++i) {
            ICanvasElement* e = order[i];
            // Remove blanks the entry in _layout but not in the sorted copy, so the pointer is
            // looked up there before it is used; the element may have been deleted by an earlier
            // rebuild.
            if (!IsQueuedForLayout(e) || e->IsElementDestroyed()) continue;
            SafeCall(e, static_cast<CanvasUpdate>(pass));
        }
    }
    for (size_t i = 0; i < order.size(); ++i)
        if (IsQueuedForLayout(order[i]) && !order[i]->IsElementDestroyed()) order[i]->LayoutComplete();
    _layout.clear();
    _sorted.clear();
    _performingLayout = false;
}

void CanvasUpdateRegistry::RunGraphics() {
    _performingGraphics = true;
    for (int pass = static_cast<int>(CanvasUpdate::PreRender); pass <= static_cast<int>(CanvasUpdate::LatePreRender);
         ++pass) {
        for (size_t i = 0; i < _graphics.size(); ++i) {
            // Read from the list again in each step, as a rebuild may have blanked entries through
            // Remove.
            ICanvasElement* e = _graphics[i];
            if (!e || e->IsElementDestroyed()) continue;
            SafeCall(e, static_cast<CanvasUpdate>(pass));
        }
    }
    for (size_t i = 0; i < _graphics.size(); ++i)
        if (_graphics[i] && !_graphics[i]->IsElementDestroyed()) _graphics[i]->GraphicUpdateComplete();
    _graphics.clear();
    _performingGraphics = false;
}

void CanvasUpdateRegistry::PerformUpdate() {
    // A rebuild that asks for another update returns here instead of starting a pass inside the
    // running one.
    if (_performingLayout || _performingGraphics) return;
    RunLayout();
    RunGraphics();
}

} // namespace Engine
