/*
 * Lifts UI objects above a darkening mask through canvases with overridden sorting, and undoes
 * this when a highlight is cancelled. Highlight records the object and shows the window; an active
 * object is lifted at once, while an inactive one waits in a pending list that Update goes
 * through. The lists are static, so they are shared by all instances and outlive the window.
 * Cancelling or losing the last object takes down the mask and hides the window.
 */
#include "game/race/story/Highlighter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/helpers/AlphaAnim.h"

#include <algorithm>

namespace Game {

namespace {

Engine::Ref<Highlighter>& Cached() {
    static Engine::Ref<Highlighter> instance;
    return instance;
}

// Matches by address. A null `item` matches the entries whose object is gone, so calling it
// without a canvas only clears out dead ones.
template <class T> void Erase(std::vector<Engine::Ref<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [item](const Engine::Ref<T>& entry) { return entry.get() == item; }),
               list.end());
}

} // namespace

Highlighter* Highlighter::Instance() {
    Engine::Ref<Highlighter>& instance = Cached();
    // A failed lookup is not remembered: while the slot is empty, each call asks the UI service
    // again.
    if (!instance)
        if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>())
            instance = dynamic_cast<Highlighter*>(ui->GetWindow(Key));
    return instance.get();
}

void Highlighter::ResetStaticState() {
    s_pendingCanvas.clear();
    s_originalCanvas.clear();
    s_highlightingObjects.clear();
}

void Highlighter::Awake() {
    HudWindow::Awake();
    // An instance already in the slot is kept; a later one only fills an empty slot.
    if (!Cached()) Cached() = this;
}

void Highlighter::OnDestroy() {
    if (Cached().get() == this) Cached() = nullptr;
    HudWindow::OnDestroy();
}

Highlighter::SavedCanvas* Highlighter::Saved(const Engine::Canvas* canvas) {
    for (SavedCanvas& saved : s_originalCanvas)
        if (saved.canvas.get() == canvas) return &saved;
    return nullptr;
}

void Highlighter::Highlight(Engine::GameObject* target) {
    if (!target) return;
    // A repeated request must stop here: going on would save the lifted sorting as the original,
    // and cancelling would then leave the object on top.
    for (const auto& object : s_highlightingObjects)
        if (object.get() == target) return;
    auto* canvas = target->GetComponent<Engine::Canvas>();
    // A canvas created here gets no entry in s_originalCanvas. That absence later tells
    // CancelHighlight to remove the canvas instead of restoring it.
    if (!canvas) {
        // The lifted object keeps taking touches through a raycaster of its own.
        canvas = target->AddComponent<Engine::Canvas>();
        target->AddComponent<Engine::GraphicRaycaster>();
    } else if (SavedCanvas* saved = Saved(canvas)) {
        // Entries stay after a cancel, so a canvas lifted again has its entry refreshed. If its
        // order was 5 at the first highlight and 8 at the second, cancelling the second restores
        // 8.
        saved->sortingOrder = canvas->sortingOrder();
        saved->overrideSorting = canvas->overrideSorting();
    } else {
        s_originalCanvas.push_back({canvas, canvas->sortingOrder(), canvas->overrideSorting()});
    }
    s_highlightingObjects.emplace_back(target);
    Show();
    if (target->activeInHierarchy()) {
        PrepareCanvas(canvas);
        return;
    }
    if (std::none_of(s_pendingCanvas.begin(), s_pendingCanvas.end(),
                     [canvas](const Engine::Ref<Engine::Canvas>& entry) { return entry.get() == canvas; }))
        s_pendingCanvas.emplace_back(canvas);
}

void Highlighter::PrepareCanvas(Engine::Canvas* canvas) {
    Engine::CanvasGroup* group = CanvasGroup();
    if (!group) group = GetComponent<Engine::CanvasGroup>();
    // Checked before the first change, so that an object is not raised without the mask, nor the
    // mask shown without a raised object.
    if (!mask || !canvas || !group) return;
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    mask->SetActive(true, false);
}

void Highlighter::Update() {
    // An object destroyed while lifted ends its highlight; the last one takes the mask with it.
    const std::size_t before = s_highlightingObjects.size();
    std::erase_if(s_highlightingObjects, [](const Engine::Ref<Engine::GameObject>& entry) { return !entry.get(); });
    // The count from before the sweep limits this to the frame in which the last object vanished;
    // otherwise Hide would run on each frame with nothing highlighted.
    if (before > 0 && s_highlightingObjects.empty()) {
        if (mask) mask->SetActive(false, false);
        Hide();
    }
    // Goes from back to front, so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = s_pendingCanvas.size(); i-- > 0;) {
        Engine::Canvas* canvas = s_pendingCanvas[i].get();
        if (!canvas) {
            s_pendingCanvas.erase(s_pendingCanvas.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!canvas->gameObject()->activeInHierarchy()) continue;
        PrepareCanvas(canvas);
        s_pendingCanvas.erase(s_pendingCanvas.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Highlighter::CancelHighlight(Engine::GameObject* target) {
    if (!target) return;
    const auto found = std::find_if(
        s_highlightingObjects.begin(), s_highlightingObjects.end(),
        [target](const Engine::Ref<Engine::GameObject>& entry) { return entry.get() == target; });
    if (found == s_highlightingObjects.end()) return;
    auto* canvas = target->GetComponent<Engine::Canvas>();
    // Dropped from the waiting list too, or Update would lift the object once it became active,
    // after its highlight had ended.
    Erase(s_pendingCanvas, canvas);
    if (const SavedCanvas* saved = canvas ? Saved(canvas) : nullptr) {
        canvas->SetSortingOrder(saved->sortingOrder);
        canvas->SetOverrideSorting(saved->overrideSorting);
    } else {
        if (auto* raycaster = target->GetComponent<Engine::GraphicRaycaster>())
            Engine::Object::DestroyImmediate(raycaster);
        if (canvas) Engine::Object::DestroyImmediate(canvas);
    }
    // `found` must still be valid here, so nothing between the search and this line may change
    // s_highlightingObjects.
    s_highlightingObjects.erase(found);
    if (!s_highlightingObjects.empty()) return;
    if (mask) mask->SetActive(false, false);
    Hide();
}

ENGINE_REFLECT_BASES(Highlighter, "Game.Highlighter", BASES(Vantrel::UI::HudWindow), FIELD(mask),
                     FIELD(sortingOrder));

} // namespace Game
