/*
 * Carries out a window's show, hide and enable calls and reports each step to the hierarchy the
 * window is bound to. A pool origin passes show and hide on to one of its instances, which then
 * goes through UIElement like a plain window. The hooks overridden here fire the window's own
 * events and tell the hierarchy, in an order that listeners depend on. Each use of the hierarchy
 * is guarded, so an unbound window still runs its own events. Binding is the last setup step and,
 * for an origin, also creates the pool.
 */
#include "framework/ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/Hierarchy.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/IWindowsPools.h"
#include "framework/ui/SafeAreaStretch.h"
#include "framework/ui/WindowPool.h"

namespace Vantrel::UI {

using namespace Internal;

Window::~Window() = default;

void Window::OnDestroy() {
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ForgetWindow(this);
    UIElement::OnDestroy();
}

namespace {

IWindowsPools* Pools() {
    IUIService* ui = CoreSeam::GetService<IUIService>();
    return ui ? ui->WindowsPools() : nullptr;
}

} // namespace

Window* Window::NewWindowInstance() {
    if (!IsPoolOrigin()) return this;
    IWindowsPools* pools = Pools();
    // A missing service, a pool that gives nothing and an instance that is no Window all become
    // null here and share the one report below. Throw is not relied on to leave the function: if
    // it returns, null goes to the caller and Show terminates its call.
    auto* instance = pools ? dynamic_cast<Window*>(pools->GetPooledWindowInstance(this)) : nullptr;
    if (!instance)
        Exceptions::Throw(
            ArgumentException("Could not create instance of origin window with key: " + key + "."));
    return instance;
}

Window* Window::LastWindowInstance() {
    if (!IsPoolOrigin()) return this;
    IWindowsPools* pools = Pools();
    // This creates the pool when there is none yet, and the origin is then moved under the pool's
    // object. A new pool has nothing in use, so the answer is null.
    auto* pool = pools ? dynamic_cast<WindowPool*>(pools->GetOrCreateWindowPool(this)) : nullptr;
    return pool ? pool->LastInstance() : nullptr;
}

void Window::Show(const ShowArgs& args) {
    // Instances are marked when the pool creates them, so the forwarded call takes this branch and
    // does not ask for yet another instance.
    if (!IsPoolOrigin()) {
        UIElement::Show(args);
        return;
    }
    // An origin is never shown itself: each show takes an instance.
    if (Window* instance = GetNewWindowInstance<Window>())
        instance->Show(args);
    else
        args->Terminate();
}

void Window::Hide(const HideArgs& args) {
    if (!IsPoolOrigin()) {
        UIElement::Hide(args);
        return;
    }
    // Only the newest instance is hidden. With "menu1" and "menu2" taken in that order, hiding the
    // origin hides "menu2"; to hide "menu1", call Hide on that instance.
    if (Window* instance = GetLastWindowInstance<Window>()) {
        instance->Hide(args);
        return;
    }
    Exceptions::Throw(ArgumentException(
        "Methods of a window using pooling cannot be used while there are no active instances."));
    // Reached when Throw returns; it runs the failure callbacks, so a caller waiting on this hide
    // still gets an answer.
    args->Terminate();
}

void Window::Enable(const EnableArgs& args) {
    LogElementEvent("Internal Enable call");
    if (args->IsTerminated) return;
    Hierarchy* hierarchy = ParentHierarchy();
    // A modal lock stops the call unless the arguments override it; a window without a hierarchy
    // cannot be locked.
    if (!hierarchy || !hierarchy->IsLockedByModal() || args->OverrideHierarchyLock) {
        UIElement::Enable(args);
        return;
    }
    LogElementEvent("Enable could not be executed because of current hierarchy state.");
    // Besides running the failure callbacks this marks the arguments, so passing them to Enable
    // again stops at the check above.
    args->Terminate();
}

void Window::Drop(std::function<void()> callback) {
    LogElementEvent("Drop requested.");
    // Without a hierarchy nothing is hidden or removed: the callback, if there is one, runs at
    // once.
    if (Hierarchy* hierarchy = ParentHierarchy())
        hierarchy->DropWindow(this, std::move(callback));
    else if (callback)
        callback();
}

void Window::DropInternal(std::function<void()> callback) {
    auto args = std::make_shared<HideCallArgs>();
    args->SkipQueue = true;
    args->OverrideCall = true;
    args->TriggerHierarchyEvents = false;
    args->AddSuccessCallback(callback);
    args->AddFailCallback(callback);
    // This goes through Window::Hide, so on a pool origin it affects the newest instance. With
    // none in use the arguments are terminated, and the callback runs from the failure list.
    Hide(args);
}

// A refused key is dropped silently: the old key stays and no event fires. Without a hierarchy
// only an empty key is refused.
void Window::SetKey(const std::string& newKey) {
    Hierarchy* hierarchy = ParentHierarchy();
    if (hierarchy && !hierarchy->IsValidWindowKey(newKey)) return;
    if (!hierarchy && newKey.empty()) return;
    SetKeyInternal(newKey);
    LogElementEvent("New key set");
}

void Window::SetKeyInternal(const std::string& newKey) {
    // The key is already the new one when listeners run, so they need the saved copy to learn the
    // old one: going from "menu" to "shop" reports "menu", "shop". Setting an equal key also fires
    // the event.
    const std::string oldKey = std::exchange(key, newKey);
    keyChanged.Invoke(oldKey, key);
}

void Window::LogElementEvent(std::string_view message) {
    Log::InfoFormat("[ui] Window '{0}' -- '{1}'.", key, std::string(message));
}

void Window::ShowFailed(const ShowArgs& args) {
    UIElement::ShowFailed(args);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowOrHideEnded(this);
}

void Window::HideFailed(const HideArgs& args) {
    // Cleared before the callbacks run, so one that asks for another hide does not find the window
    // still marked as hiding. If the arguments were already terminated, their failure list is
    // empty and nothing runs twice.
    SetHidingFlag(false);
    args->OnFailCallback();
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowOrHideEnded(this);
}

void Window::HideSuccessful(const HideArgs& args) {
    UIElement::HideSuccessful(args);
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        // The hierarchy finishes its own work before the event fires, and it hears that the hide
        // has ended only after the listeners have run.
        hierarchy->WindowWasHidden(this);
        LogElementEvent("Hierarchy operations related to the hidden window completed. Will invoke the "
                        "PostHiddenInHierarchyCompleted event.");
        PostHiddenInHierarchyCompleted.Invoke();
        hierarchy->ShowOrHideEnded(this);
    }
}

void Window::OnWillShow() {
    Hierarchy* hierarchy = ParentHierarchy();
    // The render queue is updated first, so WillShow listeners run with the window already placed
    // in it.
    if (hierarchy) hierarchy->UpdateRenderQueue(this);
    WillShow.Invoke();
    if (hierarchy) hierarchy->NotifyWindowWillShow(this);
    LogElementEvent("Will show");
}

void Window::OnWillHide() {
    WillHide.Invoke();
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->NotifyWindowWillHide(this);
    LogElementEvent("Will hide");
}

void Window::OnShown() {
    Shown.Invoke();
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        hierarchy->WindowWasShown(this);
        // A successful show is reported as ended here, while a successful hide is reported in
        // HideSuccessful.
        hierarchy->ShowOrHideEnded(this);
    }
    LogElementEvent("Shown");
}

void Window::OnHidden() {
    Hidden.Invoke();
    // The check matters: ReleasePooledWindow called with an origin removes its whole pool. The
    // release comes after the Hidden event, so listeners run before the instance goes back.
    if (isInstance)
        if (IWindowsPools* pools = Pools()) pools->ReleasePooledWindow(this);
    LogElementEvent("Hidden");
}

void Window::OnEnabled() {
    if (canvasGroup) {
        canvasGroup->SetInteractable(true);
        canvasGroup->SetBlocksRaycasts(true);
    }
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->WindowWasEnabled(this);
    Enabled.Invoke();
    LogElementEvent("Enabled");
}

void Window::OnDisabled() {
    if (canvasGroup) {
        canvasGroup->SetInteractable(false);
        canvasGroup->SetBlocksRaycasts(false);
    }
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->WindowWasDisabled(this);
    Disabled.Invoke();
    LogElementEvent("Disabled");
}

void Window::InitializeInternal() {
    UIElement::InitializeInternal();
    canvasGroup = gameObject()->GetComponent<::Engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<::Engine::CanvasGroup>();
    // A window starts without input; OnEnabled turns both settings on and OnDisabled turns them
    // off again.
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
}

void Window::BindToHierarchyInternal(Hierarchy* hierarchy, int layer, bool resetWindowPosition) {
    ::Engine::Scene scene = gameObject()->scene();
    sourceScene = scene.IsValid() ? scene.name() : std::string();
    UIElement::BindToHierarchyInternal(hierarchy, layer, resetWindowPosition);
    // Set before the hierarchy tracks and assigns the window, so code run by those calls finds the
    // link in place. A null hierarchy just clears it.
    SetParentHierarchy(hierarchy);
    if (hierarchy) {
        hierarchy->TrackBoundWindow(this);
        hierarchy->AssignWindow(this);
    }
    if (resetWindowPosition)
        if (::Engine::RectTransform* rect = rectTransform()) rect->SetAnchoredPosition({0, 0});
    std::vector<SafeAreaStretch*> stretches;
    gameObject()->GetComponentsInChildren<SafeAreaStretch>(stretches, true);
    for (SafeAreaStretch* stretch : stretches)
        stretch->Apply(*this);
    // Creating the pool moves this window under the pool's object, so it comes after the source
    // scene has been read. On a later bind the existing pool is found and kept.
    if (IsPoolOrigin())
        if (IWindowsPools* pools = Pools()) pools->GetOrCreateWindowPool(this);
}

} // namespace Vantrel::UI

ENGINE_REFLECT_BASES(Vantrel::UI::Window, "Vantrel.UI.Window", BASES(Vantrel::UI::UIElement),
                     FIELD(alternativeCanvas), FIELD(groupIdentifier), FIELD(key), FIELD(useWindowPool));
