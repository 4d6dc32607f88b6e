#include "framework/ui/StandardWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/Hierarchy.h"

namespace Vantrel::UI {

using namespace Internal;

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

} // namespace Vantrel::UI

ENGINE_REFLECT_BASES(Vantrel::UI::StandardWindow, "Vantrel.UI.StandardWindow",
                     BASES(Vantrel::UI::FocusableWindow), FIELD(supportsSimultaneousTransition));
