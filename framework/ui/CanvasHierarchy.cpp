/*
 * Spreads the visible windows over pooled canvases so that windows with different canvas settings
 * can overlap in one common order. Neighbouring windows with the same canvas key form a run that
 * shares a canvas, and visibleWindows holds the overall order from which a run's position is read.
 * SortWindow puts a window into a run, splitting or creating runs as needed, and SortCanvases then
 * orders and merges them. Windows not on show are parked on one inactive canvas per key. A window
 * must be in visibleWindows before SortWindow is called, or the sort at its end parks it again.
 */
#include "framework/ui/CanvasHierarchy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/UIConfigNode.h"
#include "framework/ui/Window.h"

#include <algorithm>
#include <utility>

namespace Vantrel::UI {

namespace {

constexpr std::string_view WindowsRootName = "SafeArea";

// Returns -1 for a window that is not in the queue; callers use this as the test for visibility.
int PositionIn(const std::vector<Window*>& queue, const Window* window) {
    auto it = std::find(queue.begin(), queue.end(), window);
    return it == queue.end() ? -1 : static_cast<int>(it - queue.begin());
}

} // namespace

int CanvasHierarchy::SortedCanvas::Min() const {
    if (windows.empty() || !hierarchyVisibleWindows) return 0;
    const Window* first = windows.front().get();
    if (!first) return 0;
    // The run starts where its first window stands in the overall order. A window missing from
    // that order would give -1, which is raised to 0.
    return std::max(PositionIn(*hierarchyVisibleWindows, first), 0);
}

int CanvasHierarchy::SortedCanvas::Max() const {
    const int count = static_cast<int>(windows.size());
    // The last position, inclusive, counted on the premise that the run's windows stand side by
    // side: four windows from position 3 give 6. A run of one window or none ends where it starts.
    return count >= 2 ? Min() + count - 1 : Min();
}

CanvasHierarchy::CanvasHierarchy(::Engine::GameObject* root, ::Engine::Camera* screenSpaceCamera,
                                 std::shared_ptr<const UIConfigNode> uiConfigNode)
    : configNode(uiConfigNode ? std::move(uiConfigNode) : std::make_shared<const UIConfigNode>()) {
    // configNode is not null here, because a null argument was replaced by a node with default
    // values.
    orderInLayerRelativeDistance = configNode->orderInLayerRelativeDistance;

    std::vector<std::pair<std::string, const CanvasConfiguration*>> configurations;
    // The main canvas goes in first, so an alternative that takes its name is the one rejected as
    // a duplicate. The pointers lead into configNode, which this object keeps alive.
    configurations.emplace_back(std::string(MainCanvasKey), &configNode->mainCanvas);
    for (const CanvasConfiguration& alternative : configNode->alternativeCanvases) {
        const bool duplicate =
            std::any_of(configurations.begin(), configurations.end(),
                        [&](const auto& entry) { return entry.first == alternative.name; });
        if (duplicate) {
            Log::ErrorFormat("There is a duplicate Canvas under '{0}' name in the Config Node.",
                             alternative.name);
            continue;
        }
        configurations.emplace_back(alternative.name, &alternative);
    }

    ::Engine::Transform* parent = root ? root->transform() : nullptr;
    for (const auto& [key, configuration] : configurations) {
        auto pool = std::make_unique<Internal::CanvasObjectPool>(*configuration, parent, screenSpaceCamera,
                                                                 configNode);
        // The pool is filled, then one canvas is taken from it for good as the parking place of
        // this key; the runs draw on the others.
        pool->Populate(InitialPoolSize);
        ::Engine::Canvas* canvas = pool->Get().get();
        ::Engine::GameObject* canvasObject = canvas->gameObject();
        // Has to look at the name before SetName below replaces it.
        if (key == MainCanvasKey && canvasObject->name().find("Shrank") != std::string::npos)
            isShrankToSafeArea = true;
        canvasObject->SetName("Canvas - " + key + "(inactive)");
        // Parked windows take no input.
        if (configuration->graphicRaycaster)
            if (auto* raycaster = canvasObject->GetComponent<::Engine::GraphicRaycaster>())
                ::Engine::Object::DestroyImmediate(raycaster);
        if (configNode->disableInactiveCanvas) canvasObject->SetActive(false);
        disabledCanvases[key] = InactiveCanvas{canvas, canvas->transform()->Find(WindowsRootName)};
        canvasPool[key] = std::move(pool);
    }
}

CanvasHierarchy::~CanvasHierarchy() = default;

Internal::CanvasObjectPool* CanvasHierarchy::PoolFor(std::string_view key) const {
    auto it = canvasPool.find(key);
    return it == canvasPool.end() ? nullptr : it->second.get();
}

::Engine::Canvas* CanvasHierarchy::DisabledCanvasFor(std::string_view key) const {
    auto it = disabledCanvases.find(key);
    return it == disabledCanvases.end() ? nullptr : it->second.canvas.get();
}

std::string CanvasHierarchy::GetCanvasKeyForWindow(const Window* window) const {
    std::string key =
        window && !window->alternativeCanvas.empty() ? window->alternativeCanvas : std::string(MainCanvasKey);
    // An unknown name falls back to the main canvas, so the returned key has a parked canvas and a
    // pool.
    if (disabledCanvases.find(key) == disabledCanvases.end()) {
        Log::WarningFormat("The canvas {0} can't be found. Make sure it is defined in config.", key);
        key = std::string(MainCanvasKey);
    }
    return key;
}

CanvasHierarchy::SortedCanvas* CanvasHierarchy::GetCanvasForWindow(const Window* window) const {
    // Null for a parked window, since parked windows belong to no run.
    for (const auto& run : canvases)
        for (const auto& entry : run->windows)
            if (entry.get() == window) return run.get();
    return nullptr;
}

CanvasHierarchy::SortedCanvas* CanvasHierarchy::CreateCanvas(const std::string& key) {
    Internal::CanvasObjectPool* pool = PoolFor(key);
    if (!pool) return nullptr;
    auto run = std::make_unique<SortedCanvas>();
    run->canvas = pool->Get();
    run->key = key;
    run->hierarchyVisibleWindows = &visibleWindows;
    if (::Engine::Canvas* canvas = run->canvas.get())
        run->windowsRoot = ::Engine::RectTransform::Of(canvas->transform()->Find(WindowsRootName));
    // The new run goes to the end of the list whatever its position; SortCanvases puts it in place
    // once it has windows. Runs are held by pointer, so growth of the list leaves pointers to
    // other runs valid.
    canvases.push_back(std::move(run));
    return canvases.back().get();
}

void CanvasHierarchy::MoveWindowToCanvas(Window* window, SortedCanvas* c, int index) {
    if (!window || !c) return;
    SortedCanvas* current = GetCanvasForWindow(window);
    if (current == c) {
        // Taken out before the insertion so that the window is not listed twice. This may change
        // the run's first window, and so the Min() used below.
        std::erase_if(c->windows, [window](const auto& entry) { return entry.get() == window; });
    } else {
        if (::Engine::RectTransform* root = c->windowsRoot.get())
            window->transform()->SetParent(root->transform(), false);
        // May release the old run if this was its last window, so current must not be used after
        // this line.
        if (current) RemoveWindowFromCanvas(window, current);
    }
    // Turns the overall index into a place within the run: with the run starting at 2, index 4
    // becomes 2. If the run's first window, at position 2, is moved to 2 again, the run now starts
    // at 3 and the result is -1, which is clamped to 0 below.
    const int local = index - c->Min();
    const int count = static_cast<int>(c->windows.size());
    if (local < count) {
        const int at = std::max(local, 0);
        c->windows.insert(c->windows.begin() + at, ::Engine::Ref<Window>(window));
        // List position and sibling index are set together, so the drawing order inside the canvas
        // follows the list.
        window->transform()->SetSiblingIndex(at);
    } else {
        c->windows.emplace_back(window);
        window->transform()->SetSiblingIndex(local);
    }
    window->SetCanvas(c->canvas.get());
}

void CanvasHierarchy::RemoveWindowFromCanvas(Window* window, SortedCanvas* sc) {
    if (!sc) return;
    std::erase_if(sc->windows, [window](const auto& entry) { return entry.get() == window; });
    // Empty runs are not kept. When this happens sc is destroyed, and the caller's pointer to it
    // is dead.
    if (sc->windows.empty()) ReleaseRun(sc);
}

void CanvasHierarchy::ReleaseRun(SortedCanvas* run) {
    // The canvas goes back before the erase, which destroys the run holding both the key and the
    // canvas reference.
    if (Internal::CanvasObjectPool* pool = PoolFor(run->key)) pool->Release(run->canvas);
    std::erase_if(canvases, [run](const auto& entry) { return entry.get() == run; });
}

void CanvasHierarchy::MoveWindowToDisabledCanvas(Window* window) {
    if (!window) return;
    auto it = disabledCanvases.find(GetCanvasKeyForWindow(window));
    if (it == disabledCanvases.end()) return;
    const InactiveCanvas& inactive = it->second;
    // Windows that use the window pool keep their parent here; the others move under the inactive
    // canvas.
    if (window->transform() && !window->UseWindowPool())
        if (::Engine::Transform* root = inactive.windowsRoot.get())
            window->transform()->SetParent(root, false);
    if (SortedCanvas* run = GetCanvasForWindow(window)) {
        RemoveWindowFromCanvas(window, run);
        // The removal may have left two runs of one key side by side, which this joins.
        SortCanvases();
    }
    window->SetCanvas(inactive.canvas.get());
}

void CanvasHierarchy::DropDestroyedWindows() {
    // A window destroyed (or dropped) while visible leaves the render queue without a hide; without
    // this its run would keep its canvas forever and count it in its span.
    std::vector<Window*> dropped;
    // The index moves on only when the run stays, because a released run pulls the next one into
    // its place.
    for (std::size_t p = 0; p < canvases.size();) {
        SortedCanvas* run = canvases[p].get();
        std::erase_if(run->windows, [this, &dropped](const auto& entry) {
            // Visible windows stay. A destroyed one is just removed from the run, while a living
            // one that is no longer visible is also noted for parking.
            if (entry && PositionIn(visibleWindows, entry.get()) >= 0) return false;
            if (entry) dropped.push_back(entry.get());
            return true;
        });
        if (run->windows.empty())
            ReleaseRun(run);
        else
            ++p;
    }
    // Done after the scan, as parking must not alter the runs during it. These windows are already
    // out of their runs, so parking them starts no further sort and the mutual calls end here.
    for (Window* window : dropped)
        MoveWindowToDisabledCanvas(window);
}

void CanvasHierarchy::SortCanvases() {
    // Clears stale windows first, because they would distort the Min() values that the sort
    // compares.
    DropDestroyedWindows();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a->Min() < b->Min(); });
    // Neighbouring runs of one key become one run.
    for (std::size_t p = 0; p + 1 < canvases.size();) {
        SortedCanvas* earlier = canvases[p].get();
        SortedCanvas* later = canvases[p + 1].get();
        if (earlier->key != later->key) {
            ++p;
            continue;
        }
        // Moves the later run's windows over one by one from the front, which keeps their order. p
        // stays put afterwards, so the grown run is compared with its next neighbour too.
        for (bool last = false; !last;) {
            Window* window = later->windows.front().get();
            last = later->windows.size() == 1; // the emptied run gives its canvas back and leaves the list
            // One past the end of the earlier run, so the window is appended.
            MoveWindowToCanvas(window, earlier, earlier->Max() + 1);
        }
    }
    for (std::size_t p = 0; p < canvases.size(); ++p) {
        ::Engine::Canvas* canvas = canvases[p]->canvas.get();
        if (!canvas) continue;
        // With a distance of 100, the third run gets order 200 and sibling index 3. Index 0 is
        // left to whatever else stands under the root.
        canvas->SetSortingOrder(static_cast<int>(p) * orderInLayerRelativeDistance);
        canvas->transform()->SetSiblingIndex(static_cast<int>(p) + 1);
    }
}

void CanvasHierarchy::AssignWindow(Window* newWindow) {
    MoveWindowToDisabledCanvas(newWindow);
}

void CanvasHierarchy::RemoveWindowInternal(Window* window) {
    MoveWindowToDisabledCanvas(window);
}

void CanvasHierarchy::WindowWasHidden(Window* window) {
    // Leaves the visible order before the event and the parking, so that a sort started by either
    // no longer counts the window.
    std::erase(visibleWindows, window);
    if (!WindowHidden.IsEmpty()) WindowHidden.Invoke(window);
    MoveWindowToDisabledCanvas(window);
}

void CanvasHierarchy::SortWindow(Window* window, int index) {
    if (!window) return;
    // Stale windows would widen a run's span and send the index to the wrong run.
    DropDestroyedWindows();
    const std::string key = GetCanvasKeyForWindow(window);
    for (std::size_t p = 0; p < canvases.size(); ++p) {
        SortedCanvas* run = canvases[p].get();
        const int min = run->Min();
        const int max = run->Max();
        if (run->key == key) {
            // The position just past the end counts as well, so a run covering 2 to 4 accepts 5
            // and grows instead of a new run being made.
            if (min <= index && index <= max + 1) {
                MoveWindowToCanvas(window, run, index);
                SortCanvases();
                return;
            }
            // Another run of the same key may lie further on, so the search continues.
            continue;
        }
        if (min <= index && index <= max) {
            // The window lands inside another key's run: the part from the window on moves to a new
            // run of that key, unless the window lands at its very front.
            const auto offset = static_cast<std::size_t>(index - min);
            // Say a run covers 0 to 3 and the window lands at 2. The run keeps its first two
            // windows, the other two move to a new run at 3 and 4, and the window gets its own run
            // at 2. Each move shortens the run, so windows[offset] is the next one to go.
            if (offset > 0) {
                SortedCanvas* tail = CreateCanvas(run->key);
                int target = index + 1;
                // The run keeps its first `offset` windows, so it never empties here.
                while (tail && run->windows.size() > offset)
                    MoveWindowToCanvas(run->windows[offset].get(), tail, target++);
            }
            MoveWindowToCanvas(window, CreateCanvas(key), index);
            SortCanvases();
            return;
        }
    }
    // Reached when no run takes the index, as with the first window shown or one placed behind a
    // run of another key.
    MoveWindowToCanvas(window, CreateCanvas(key), index);
    SortCanvases();
}

} // namespace Vantrel::UI
