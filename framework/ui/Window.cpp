#include "framework/ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/Hierarchy.h"

namespace Vantrel::UI {

using namespace Internal;

Window::~Window() = default;

void Window::OnDestroy() {
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ForgetWindow(this);
    UIElement::OnDestroy();
}

void Window::Show(const ShowArgs& args) {
    UIElement::Show(args);
}

void Window::Hide(const HideArgs& args) {
    UIElement::Hide(args);
}

void Window::Enable(const EnableArgs& args) {
    LogElementEvent("Internal Enable call");
    if (args->IsTerminated) return;
    Hierarchy* hierarchy = ParentHierarchy();
    if (!hierarchy || !hierarchy->IsLockedByModal() || args->OverrideHierarchyLock) {
        UIElement::Enable(args);
        return;
    }
    LogElementEvent("Enable could not be executed because of current hierarchy state.");
    args->Terminate();
}

void Window::Drop(std::function<void()> callback) {
    LogElementEvent("Drop requested.");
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
    Hide(args);
}

void Window::SetKey(const std::string& newKey) {
    Hierarchy* hierarchy = ParentHierarchy();
    if (hierarchy && !hierarchy->IsValidWindowKey(newKey)) return;
    if (!hierarchy && newKey.empty()) return;
    SetKeyInternal(newKey);
    LogElementEvent("New key set");
}

void Window::SetKeyInternal(const std::string& newKey) {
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
    SetHidingFlag(false);
    args->OnFailCallback();
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowOrHideEnded(this);
}

void Window::HideSuccessful(const HideArgs& args) {
    UIElement::HideSuccessful(args);
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        hierarchy->WindowWasHidden(this);
        LogElementEvent("Hierarchy operations related to the hidden window completed. Will invoke the "
                        "PostHiddenInHierarchyCompleted event.");
        PostHiddenInHierarchyCompleted.Invoke();
        hierarchy->ShowOrHideEnded(this);
    }
}

void Window::OnWillShow() {
    Hierarchy* hierarchy = ParentHierarchy();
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
        hierarchy->ShowOrHideEnded(this);
    }
    LogElementEvent("Shown");
}

void Window::OnHidden() {
    Hidden.Invoke();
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
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
}

void Window::BindToHierarchyInternal(Hierarchy* hierarchy, int layer, bool resetWindowPosition) {
    ::Engine::Scene scene = gameObject()->scene();
    sourceScene = scene.IsValid() ? scene.name() : std::string();
    UIElement::BindToHierarchyInternal(hierarchy, layer, resetWindowPosition);
    SetParentHierarchy(hierarchy);
    if (hierarchy) {
        hierarchy->TrackBoundWindow(this);
        hierarchy->AssignWindow(this);
    }
    if (resetWindowPosition)
        if (::Engine::RectTransform* rect = rectTransform()) rect->SetAnchoredPosition({0, 0});
}

// Focus.

void FocusableWindow::Focus() {
    LogElementEvent("Focus requested");
    if (isFocused) return;
    isFocused = true;
    Focused.Invoke();
    LogElementEvent("Focused");
}

void FocusableWindow::Unfocus() {
    LogElementEvent("Un-focus requested");
    if (!isFocused) return;
    isFocused = false;
    Unfocused.Invoke();
    LogElementEvent("Unfocused");
}

void FocusableWindow::OnPointerClick() {
    Hierarchy* hierarchy = ParentHierarchy();
    if (!hierarchy || isFocused || IsShowing() || IsHiding() || !IsEnabled()) return;
    hierarchy->Focus(this);
    hierarchy->UpdateRenderQueue(this);
}

void FocusableWindow::ExecuteShow(const ShowArgs& args) {
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && !isFocused) hierarchy->Focus(this);
    Window::ExecuteShow(args);
}

void FocusableWindow::ExecuteHide(const HideArgs& args) {
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && args->unfocusAtStart) hierarchy->Unfocus(this);
    Window::ExecuteHide(args);
}

void FocusableWindow::HideSuccessful(const HideArgs& args) {
    if (Hierarchy* hierarchy = ParentHierarchy(); hierarchy && !args->unfocusAtStart)
        hierarchy->Unfocus(this);
    Window::HideSuccessful(args);
}

// History.

void StandardWindow::RunExecuteShow(const ShowArgs& args) {
    Hierarchy* hierarchy = ParentHierarchy();
    if (!hierarchy) {
        ExecuteShow(args);
        return;
    }
    ::Engine::Ref<StandardWindow> self(this);
    hierarchy->RegisterHistoryTriggerShow(
        this,
        [self, args] {
            if (!self) return;
            if (self->ParentHierarchy() && self->ParentHierarchy()->GetHistoryPosition(self.get()) == -1)
                args->Terminate();
            self->ExecuteShow(args);
        },
        [self, args] {
            if (!self) return;
            if (Hierarchy* h = self->ParentHierarchy()) h->RemoveWindowFromHistory(self.get());
            self->ShowFailed(args);
        });
}

void StandardWindow::ExecuteHide(const HideArgs& args) {
    args->unfocusAtStart = false;
    if (args->IsTerminated) {
        FocusableWindow::ExecuteHide(args);
        return;
    }
    // The history hears of the hide once: after the hide has started, or when it finished at once.
    historyHidePending = true;
    FocusableWindow::ExecuteHide(args);
    ReportHideToHistory(*args);
}

void StandardWindow::ReportHideToHistory(const HideCallArgs& args) {
    if (!historyHidePending) return;
    historyHidePending = false;
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->HistoryTriggerHide(this, args);
}

void StandardWindow::HideSuccessful(const HideArgs& args) {
    ReportHideToHistory(*args);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->HideTransitionFinished(this);
    FocusableWindow::HideSuccessful(args);
}

void StandardWindow::HideFailed(const HideArgs& args) {
    Window::HideFailed(args);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->HideTransitionFinished(this);
}

void StandardWindow::ShowSuccessful(const ShowArgs& args) {
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        hierarchy->ShowTransitionFinished(this, *args);
        if (args->ClearHistoryWhenShown) hierarchy->RebuildWindowHistory(this);
    }
    FocusableWindow::ShowSuccessful(args);
}

void StandardWindow::ShowFailed(const ShowArgs& args) {
    Window::ShowFailed(args);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->ShowTransitionFinished(this, *args);
}

void StandardWindow::ReactOnShowCall(IHistoryTrigger* newTopWindow,
                                     std::function<void()> continueTransitionCallback,
                                     std::function<void()> failAction) {
    if (IsHidden()) {
        if (continueTransitionCallback) continueTransitionCallback();
        return;
    }
    auto args = std::make_shared<HideCallArgs>();
    args->CallSourceWindow = newTopWindow;
    args->callType = CallType::History;
    args->SkipQueue = true;
    if (newTopWindow && SupportsSimultaneousTransition() && newTopWindow->SupportsSimultaneousTransition()) {
        args->AddFailCallback(std::move(failAction));
        Hide(args);
        if (continueTransitionCallback) continueTransitionCallback();
        return;
    }
    args->AddSuccessCallback(std::move(continueTransitionCallback));
    args->AddFailCallback(std::move(failAction));
    Hide(args);
}

void StandardWindow::ReactOnHideCall(IHistoryTrigger* prevTopWindow) {
    auto show = std::make_shared<ShowCallArgs>();
    show->CallSourceWindow = prevTopWindow;
    show->OverrideCall = true;
    show->callType = CallType::History;
    auto enable = std::make_shared<EnableCallArgs>();
    enable->CallSourceWindow = prevTopWindow;
    enable->CallType = EnableCallType::History;
    const std::string prevKey = prevTopWindow ? prevTopWindow->Key() : std::string();
    if (prevTopWindow && SupportsSimultaneousTransition() &&
        prevTopWindow->SupportsSimultaneousTransition()) {
        LogElementEvent("will show simultaneously during " + prevKey + " window hide.");
        if (IsVisible()) {
            Enable(enable);
        } else {
            show->SkipQueue = true;
            Show(show);
        }
        return;
    }
    LogElementEvent("will show after " + prevKey + " window hide.");
    if (!IsVisible()) {
        // Queued: it runs once the hide that is under way has ended.
        Show(show);
        return;
    }
    auto* prev = dynamic_cast<UIElement*>(prevTopWindow);
    if (!prev || prev->IsHidden()) {
        Enable(enable);
        return;
    }
    ::Engine::Ref<StandardWindow> self(this);
    auto fired = std::make_shared<bool>(false);
    prev->Hidden.Add([self, enable, fired] {
        if (*fired || !self) return;
        *fired = true;
        if (self->IsVisible()) self->Enable(enable);
    });
}

// Modal lock.

void ModalWindow::ExecuteShow(const ShowArgs& args) {
    if (Hierarchy* hierarchy = ParentHierarchy();
        hierarchy && !args->IsTerminated && !args->CausedCallOverride)
        hierarchy->Lock();
    FocusableWindow::ExecuteShow(args);
}

void ModalWindow::HideSuccessful(const HideArgs& args) {
    FocusableWindow::HideSuccessful(args);
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->Unlock();
}

void ModalWindow::Enable(const EnableArgs& args) {
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        if (hierarchy->CurrentFocusedWindow() == static_cast<IFocusable*>(this)) {
            args->OverrideHierarchyLock = true;
        } else {
            LogElementEvent("Modal enable terminated, because it's not a top window in the focus queue'");
            args->Terminate();
        }
    }
    Window::Enable(args);
}

void FreeWindow::Hide(const HideArgs& args) {
    args->unfocusAtStart = true;
    Window::Hide(args);
}

// HUD.

void HudWindow::Show(const ShowArgs& args) {
    args->SkipQueue = !useQueue;
    Window::Show(args);
}

void HudWindow::Hide(const HideArgs& args) {
    args->SkipQueue = !useQueue;
    Window::Hide(args);
}

void HudWindow::Enable(const EnableArgs& args) {
    if (hudLayer == HudLayer::OverModal) args->OverrideHierarchyLock = true;
    Window::Enable(args);
}

void HudWindow::Disable(const DisableArgs& args) {
    if (args->CallType == EnableCallType::UiLock && hudLayer == HudLayer::OverModal) {
        args->Terminate();
        return;
    }
    if (args->IsTerminated) return;
    SetEnabledFlag(false);
    OnDisabled();
}

} // namespace Vantrel::UI

ENGINE_REFLECT_BASES(Vantrel::UI::Window, "Vantrel.UI.Window", BASES(Vantrel::UI::UIElement),
                     FIELD(alternativeCanvas), FIELD(groupIdentifier), FIELD(key), FIELD(useWindowPool));
ENGINE_REFLECT_BASES(Vantrel::UI::FocusableWindow, "Vantrel.UI.FocusableWindow", BASES(Vantrel::UI::Window));
ENGINE_REFLECT_BASES(Vantrel::UI::StandardWindow, "Vantrel.UI.StandardWindow",
                     BASES(Vantrel::UI::FocusableWindow), FIELD(supportsSimultaneousTransition));
ENGINE_REFLECT_BASES(Vantrel::UI::ModalWindow, "Vantrel.UI.ModalWindow", BASES(Vantrel::UI::FocusableWindow));
ENGINE_REFLECT_BASES(Vantrel::UI::FreeWindow, "Vantrel.UI.FreeWindow", BASES(Vantrel::UI::FocusableWindow));
ENGINE_REFLECT_ENUM(Vantrel::UI::HudLayer, "Vantrel.UI.HudLayer", VALUE(Default), VALUE(OverStandard),
                    VALUE(OverModal));
ENGINE_REFLECT_BASES(Vantrel::UI::HudWindow, "Vantrel.UI.HudWindow", BASES(Vantrel::UI::Window),
                     FIELD(hudLayer), FIELD(renderOffset), FIELD(useQueue));
