/*
 * Runs the show and hide protocol of a UI element. A public call is wrapped in an args object,
 * then either queued in the parent hierarchy or run at once; Invoke rejects calls that no longer
 * fit the state, Execute sets the flags and starts the transition, and the Successful or Failed
 * method ends the call through the args' callbacks. Queued requests re-enter at InvokeShow or
 * InvokeHide. The flags are updated in a fixed order around the events, so subscribers see a
 * defined state at each step.
 */
#include "framework/ui/UIElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/Hierarchy.h"

#include <algorithm>

namespace Vantrel::UI {

using namespace Internal;

namespace {
const char* BoolText(bool value) {
    return value ? "True" : "False";
}
} // namespace

UIElement::UIElement() = default;
UIElement::~UIElement() = default;

void UIElement::OnDestroy() {
    // A transition that outlives its element would call back into it.
    effectGroup.reset();
}

// Never below 0.05: a configured 0.25 is returned as it is, while 0 or a negative value gives
// 0.05.
float UIElement::ShowTransitionTime() const {
    return std::max(showTransitionTime, 0.05f);
}

// The floor applies after the choice: with show 0.4, hide 0.1 and equal times on, the result is
// 0.4; with equal times off it is 0.1.
float UIElement::HideTransitionTime() const {
    return std::max(equalTransitionTime ? showTransitionTime : hideTransitionTime, 0.05f);
}

::Engine::RectTransform* UIElement::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<::Engine::RectTransform>() : nullptr;
}

void UIElement::Show() {
    LogElementEvent("Public show call requested");
    Show(std::make_shared<ShowCallArgs>());
}

void UIElement::Show(Callback success, Callback fail) {
    LogElementEvent("Public show call requested");
    auto args = std::make_shared<ShowCallArgs>();
    args->AddSuccessCallback(std::move(success));
    args->AddFailCallback(std::move(fail));
    Show(args);
}

void UIElement::ShowWithoutTransition() {
    ShowWithoutTransition({}, {});
}

// Skips the queue as well as the transition, so the call overtakes requests already waiting there.
void UIElement::ShowWithoutTransition(Callback success, Callback fail) {
    LogElementEvent("Public show w/o transition call requested");
    auto args = std::make_shared<ShowCallArgs>();
    args->SkipTransition = true;
    args->SkipQueue = true;
    args->AddSuccessCallback(std::move(success));
    args->AddFailCallback(std::move(fail));
    Show(args);
}

void UIElement::Hide() {
    LogElementEvent("Public hide call requested");
    Hide(std::make_shared<HideCallArgs>());
}

void UIElement::Hide(Callback success, Callback fail) {
    LogElementEvent("Public hide call requested");
    auto args = std::make_shared<HideCallArgs>();
    args->AddSuccessCallback(std::move(success));
    args->AddFailCallback(std::move(fail));
    Hide(args);
}

void UIElement::HideWithoutTransition() {
    HideWithoutTransition({}, {});
}

void UIElement::HideWithoutTransition(Callback success, Callback fail) {
    LogElementEvent("Public hide w/o transition call requested");
    auto args = std::make_shared<HideCallArgs>();
    args->SkipTransition = true;
    args->SkipQueue = true;
    args->AddSuccessCallback(std::move(success));
    args->AddFailCallback(std::move(fail));
    Hide(args);
}

// Does nothing when already enabled, so the Enabled event isn't repeated; the overload taking args
// has no such check.
void UIElement::Enable() {
    LogElementEvent(std::string("Enable requested. Is enabled: ") + BoolText(_isEnabled));
    if (!_isEnabled) Enable(std::make_shared<EnableCallArgs>());
}

void UIElement::Disable() {
    if (_isEnabled) Disable(std::make_shared<DisableCallArgs>());
}

// Covers calls that run outside the queue although the element has a hierarchy: the worker stays
// locked so that queued commands wait for them.
template <class Args> void UIElement::LockQueueUntilDone(const std::shared_ptr<Args>& args) {
    if (!parentHierarchy) return;
    Hierarchy* hierarchy = parentHierarchy;
    hierarchy->CommandWorker().Lock();
    // One unlock for whichever way the call ends.
    auto unlocked = std::make_shared<bool>(false);
    // The lambda is copied into both callback lists, so the flag is shared; a plain captured bool
    // would give each copy its own. The lifetime token prevents a call into a hierarchy destroyed
    // in the meantime.
    auto unlock = [hierarchy, alive = hierarchy->Lifetime(), unlocked] {
        if (*unlocked) return;
        *unlocked = true;
        if (!alive.expired()) hierarchy->CommandWorker().Unlock();
    };
    args->AddSuccessCallback(unlock);
    args->AddFailCallback(unlock);
}

void UIElement::Show(const ShowArgs& args) {
    LogElementEvent("Internal show call");
    if (args->IsTerminated) {
        LogElementEvent("Show call aborted, because of args termiate flag.");
        return;
    }
    // A show may cut into a running hide only if the args allow it and the hierarchy has no tasks
    // for this element, which would otherwise be overtaken.
    const bool hidingOverride =
        _isHiding && args->OverrideCall && (!parentHierarchy || !parentHierarchy->HasTasksForElement(this));
    // An element outside a hierarchy has no queue to wait in.
    if (!args->SkipQueue && !hidingOverride && parentHierarchy) {
        LogElementEvent("Show call will be registered in the queue");
        // Set before the request is handed over: if it ran inside that call, setting the flag
        // afterwards would undo the reset in ExecuteShow.
        _isRegisteredInShowQueue = true;
        parentHierarchy->CreateShowRequest(this, args);
        return;
    }
    LogElementEvent(std::string("Show call will invoke immediately becasue SkipQueue: ") +
                    BoolText(args->SkipQueue) + " | Hiding & Override: " + BoolText(hidingOverride));
    // Recorded now because ExecuteShow clears _isHiding.
    args->CausedCallOverride = _isHiding;
    // Must come before InvokeShow, since a show without transition ends inside that call and its
    // callbacks have to be attached by then.
    if (!args->SkipQueue) LockQueueUntilDone(args);
    InvokeShow(args);
}

void UIElement::InvokeShow(const ShowArgs& args) {
    if (args->IsTerminated) {
        LogElementEvent("Show invoke aborted, because of args terminate flag.");
        return;
    }
    // Tested again here because the state can change while a request waits: of two queued shows,
    // the second finds the element visible. Its args are terminated, not merely dropped, so the
    // call counts as ended.
    if (_isShowing || _isVisible) {
        LogElementEvent(std::string("Show invoke aborted, because IsShowing ") + BoolText(_isShowing) +
                        " | IsVisible " + BoolText(_isVisible) + ".");
        args->Terminate();
        return;
    }
    LogElementEvent("Show execution will be invoked.");
    RunExecuteShow(args);
}

// An override can put work between the checks in InvokeShow and the execution; ExecuteShow
// therefore tests the terminate flag again.
void UIElement::RunExecuteShow(const ShowArgs& args) {
    ExecuteShow(args);
}

void UIElement::ExecuteShow(const ShowArgs& args) {
    if (args->IsTerminated) {
        LogElementEvent("Show execution aborted, because of args terminate flag.");
        _isShowing = false;
        return;
    }
    _isHidden = false;
    _isRegisteredInShowQueue = false;
    // Subscribers to WillShow run before the object is activated and see IsHidden() false while
    // IsShowing() is not yet true.
    OnWillShow();
    _isShowing = true;
    _isHiding = false;
    // Activated before any effect plays, so the transition acts on an active object.
    gameObject()->SetActive(true);
    if (args->SkipTransition || !effectGroup) {
        LogElementEvent("Show execution will start without transition.");
        // The effects still jump to their shown state, because an earlier hide may have left them
        // in the hidden one.
        if (effectGroup) effectGroup->PlayImmediateShowTransition();
        ShowSuccessful(args);
        return;
    }
    LogElementEvent("Show execution will start with transition.");
    effectGroup->SetShowTransitionTime(ShowTransitionTime());
    ::Engine::Ref<UIElement> self(this);
    // The transition can outlast the element, so each callback tests the reference before using
    // it. The args are captured by value and stay alive until the transition lets go of its
    // callbacks.
    effectGroup->PlayShowTransition(
        [self, args] {
            if (self) self->ShowSuccessful(args);
        },
        [self, args] {
            if (self) self->ShowFailed(args);
        });
    // The args will own this callback, so it holds them weakly; a shared pointer would form a
    // cycle and keep them alive.
    args->AddFailCallback([self, weakArgs = std::weak_ptr<ShowCallArgs>(args)] {
        if (!self) return;
        if (self->effectGroup) self->effectGroup->StopTransition();
        // A show ended from outside (its window removed) leaves the element hidden.
        auto ended = weakArgs.lock();
        if (ended && ended->WasTerminated() && !self->_isVisible) {
            self->_isShowing = false;
            self->_isHidden = true;
            if (self->gameObject()) self->gameObject()->SetActive(false);
        }
    });
}

// The state is final before Shown is raised. The success callbacks follow, which also release a
// queue lock taken for this call, and enabling comes last, so a newly shown element is not yet
// enabled when they run.
void UIElement::ShowSuccessful(const ShowArgs& args) {
    if (args->WasTerminated()) {
        // The call has already failed: a transition that finishes anyway shows nothing.
        LogElementEvent("Show finished after its call was terminated");
        _isShowing = false;
        return;
    }
    LogElementEvent("Show succeeded");
    _isVisible = true;
    _isHidden = false;
    _isShowing = false;
    OnShown();
    args->OnSuccessCallback();
    Enable();
}

void UIElement::ShowFailed(const ShowArgs& args) {
    LogElementEvent("Show failed");
    _isShowing = false;
    args->OnFailCallback();
}

void UIElement::Hide(const HideArgs& args) {
    LogElementEvent("Internal hide call");
    if (args->IsTerminated) {
        LogElementEvent("Hide call aborted, because of args terminate flag.");
        return;
    }
    // Mirrors the rule in Show: only a running show may be cut short, and only when no tasks for
    // this element are pending in the hierarchy.
    const bool showingOverride =
        _isShowing && args->OverrideCall && (!parentHierarchy || !parentHierarchy->HasTasksForElement(this));
    if (!args->SkipQueue && !showingOverride && parentHierarchy) {
        LogElementEvent("Hide call will be registered in the queue");
        _isRegisteredInHideQueue = true;
        parentHierarchy->CreateHideRequest(this, args);
        return;
    }
    LogElementEvent(std::string("Hide call will invoke immediately because SkipQueue: ") +
                    BoolText(args->SkipQueue) + " | Showing & Override: " + BoolText(showingOverride));
    // Recorded before ExecuteHide clears _isShowing; the lock below likewise has to be attached
    // before a hide that ends at once.
    args->CausedCallOverride = _isShowing;
    if (!args->SkipQueue) LockQueueUntilDone(args);
    InvokeHide(args);
}

void UIElement::InvokeHide(const HideArgs& args) {
    if (args->IsTerminated) {
        LogElementEvent("Hide invoke aborted, because of args termiate flag.");
        return;
    }
    // A second hide is terminated so that it counts as ended; this includes hiding an element that
    // was never shown, since elements start hidden.
    if (_isHidden || _isHiding) {
        LogElementEvent(std::string("Hide invoke aborted, because IsHiding ") + BoolText(_isHiding) +
                        " | IsHidden " + BoolText(_isHidden) + ".");
        args->Terminate();
        return;
    }
    LogElementEvent("Hide execution will be invoked.");
    ExecuteHide(args);
}

void UIElement::ExecuteHide(const HideArgs& args) {
    if (args->IsTerminated) return;
    _isRegisteredInHideQueue = false;
    // Cleared before WillHide is raised, so its subscribers already read IsVisible() as false.
    _isVisible = false;
    OnWillHide();
    _isShowing = false;
    _isHiding = true;
    // Disabled before the transition starts, not after it, so the element is already disabled
    // while it fades out. With _isHiding set, Enable keeps it that way.
    Disable();
    if (args->SkipTransition || !effectGroup) {
        LogElementEvent("Hide execution will start without transition.");
        if (effectGroup) effectGroup->PlayImmediateHideTransition();
        HideSuccessful(args);
        return;
    }
    LogElementEvent("Hide execution will start with transition.");
    effectGroup->SetHideTransitionTime(HideTransitionTime());
    ::Engine::Ref<UIElement> self(this);
    effectGroup->PlayHideTransition(
        [self, args] {
            if (self) self->HideSuccessful(args);
        },
        [self, args] {
            if (self) self->HideFailed(args);
        });
    // Needs no args, unlike the show counterpart, so nothing has to be held weakly here.
    args->AddFailCallback([self] {
        if (self && self->effectGroup) self->effectGroup->StopTransition();
    });
}

// The object is deactivated before Hidden is raised and before the success callbacks, so both find
// it inactive.
void UIElement::HideSuccessful(const HideArgs& args) {
    _isHidden = true;
    _isHiding = false;
    _isVisible = false;
    if (gameObject()) gameObject()->SetActive(false);
    OnHidden();
    args->OnSuccessCallback();
}

void UIElement::HideFailed(const HideArgs& args) {
    _isHiding = false;
    args->OnFailCallback();
}

void UIElement::Enable(const EnableArgs& args) {
    if (args->IsTerminated) return;
    // During a hide begun through InvokeHide, _isHidden is false, so the element stays disabled
    // and no Enabled event is raised.
    if (_isHiding) {
        _isEnabled = _isHidden;
        return;
    }
    _isEnabled = true;
    OnEnabled();
}

void UIElement::Disable(const DisableArgs& args) {
    if (args->IsTerminated) return;
    _isEnabled = false;
    OnDisabled();
}

// This and the following hooks raise the public events; an override that doesn't call the base
// suppresses the event.
void UIElement::OnWillShow() {
    WillShow.Invoke();
}
void UIElement::OnWillHide() {
    WillHide.Invoke();
}
void UIElement::OnEnabled() {
    Enabled.Invoke();
}
void UIElement::OnDisabled() {
    Disabled.Invoke();
}
void UIElement::OnShown() {
    Shown.Invoke();
}
void UIElement::OnHidden() {
    Hidden.Invoke();
}

void UIElement::LogElementEvent(std::string_view message) {
    Log::InfoFormat("[ui] '{0}' - {1}.", gameObject() ? gameObject()->name() : std::string(),
                    std::string(message));
}

// Resets the element to hidden and disabled and builds a new effect group; until then, shows and
// hides run without a transition.
void UIElement::InitializeInternal() {
    _isEnabled = false;
    _isShowing = false;
    _isHiding = false;
    _isVisible = false;
    _isHidden = true;
    effectGroup = std::make_unique<Effects::EffectGroup>(this);
}

// IsInitialized() is still false inside the two hooks and turns true before the event. The
// automatic show comes last, so subscribers to Initialized have finished their setup.
void UIElement::TryInitialize() {
    if (_isInitialized) return;
    InitializeInternal();
    Initialize();
    _isInitialized = true;
    Initialized.Invoke();
    if (visibleOnActivation) ShowWithoutTransition();
}

// Undoes the setup in reverse, with the subclass's Deinitialize first, while what the internal
// step tears down still exists.
void UIElement::TryDeinitialize() {
    if (!_isInitialized) return;
    Deinitialize();
    DeinitializeInternal();
    _isInitialized = false;
    Deinitialized.Invoke();
}

void UIElement::BindToHierarchy(Hierarchy* hierarchy, int layer, bool resetWindowPosition) {
    BindToHierarchyInternal(hierarchy, layer, resetWindowPosition);
}

// The hierarchy is not stored here: an override that wants queueing must call SetParentHierarchy,
// as Show and Hide run at once without it.
void UIElement::BindToHierarchyInternal(Hierarchy*, int layer, bool) {
    gameObject()->SetLayer(layer);
    Disable();
    gameObject()->SetActive(false);
}

} // namespace Vantrel::UI

// Lists just the configurable settings; the state flags are runtime data that InitializeInternal
// resets.
ENGINE_REFLECT_BASES(Vantrel::UI::UIElement, "Vantrel.UI.UIElement", BASES(Engine::Component),
                     FIELD(visibleOnActivation), FIELD(showTransitionTime), FIELD(hideTransitionTime),
                     FIELD(equalTransitionTime));
