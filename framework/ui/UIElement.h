/*
 * Declares the common base of managed UI elements, with public calls on one side and overridable
 * protocol steps on the other. The convenience forms of show and hide build an args object and
 * pass it to the virtual overload, which decides between the queue and an immediate run. The state
 * flags are written by the protocol steps and read through the getters, and the events report each
 * step to outside subscribers.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "framework/effects/EffectGroup.h"
#include "framework/ui/IUIElement.h"
#include "framework/ui/internal/UICallArgs.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class RectTransform;
}

namespace Vantrel::UI {

class Hierarchy;

// The base of every element the window service manages: the show and hide protocol with its state
// flags and events, the choice between running a call at once and queueing it in the hierarchy's
// command queue, the transition played by the element's effect group, and enabling and disabling.
class UIElement : public ::Engine::Component, public virtual IUIElement {
public:
    // Makes TryInitialize show the element at once, without queue or transition.
    bool visibleOnActivation = false;
    // Times under 0.05 are raised to that value by the methods that read them.
    float showTransitionTime = 0.25f;
    float hideTransitionTime = 0.25f;
    // While true, hiding uses showTransitionTime and hideTransitionTime is ignored.
    bool equalTransitionTime = true;

    ::Engine::Event<> Initialized;
    ::Engine::Event<> Deinitialized;
    ::Engine::Event<> Shown;
    ::Engine::Event<> Hidden;
    ::Engine::Event<> Enabled;
    ::Engine::Event<> Disabled;
    ::Engine::Event<> WillShow;
    ::Engine::Event<> WillHide;

    ~UIElement() override;

    // A successful show with a transition moves from IsHidden to IsShowing to IsVisible, and a
    // hide back through IsHiding. The queue flags are independent: a visible element can have a
    // hide waiting.
    bool IsEnabled() const override { return _isEnabled; }
    bool IsShowing() const override { return _isShowing; }
    bool IsHiding() const override { return _isHiding; }
    bool IsVisible() const override { return _isVisible; }
    bool IsHidden() const override { return _isHidden; }
    bool IsRegisteredInShowQueue() const override { return _isRegisteredInShowQueue; }
    bool IsRegisteredInHideQueue() const override { return _isRegisteredInHideQueue; }
    bool IsInitialized() const { return _isInitialized; }
    float ShowTransitionTime() const;
    float HideTransitionTime() const;
    Effects::EffectGroup* EffectGroup() const { return effectGroup.get(); }
    // Null for an element outside a hierarchy, whose calls are never queued.
    Hierarchy* ParentHierarchy() const { return parentHierarchy; }
    ::Engine::RectTransform* rectTransform() const;

    void Show() override;
    void Show(Callback success, Callback fail) override;
    void ShowWithoutTransition() override;
    void ShowWithoutTransition(Callback success, Callback fail) override;
    void Hide() override;
    void Hide(Callback success, Callback fail) override;
    void HideWithoutTransition() override;
    void HideWithoutTransition(Callback success, Callback fail) override;
    void Enable() override;
    void Disable() override;

    // The public forms of Show and Hide all end in these overloads, so overriding one changes
    // every form. An override hides the other overloads of that name in the subclass unless a
    // using declaration brings them back.
    virtual void Show(const Internal::ShowArgs& args);
    virtual void Hide(const Internal::HideArgs& args);
    virtual void Enable(const Internal::EnableArgs& args);
    virtual void Disable(const Internal::DisableArgs& args);

    // What a queued show or hide runs (the decision has been taken already).
    void InvokeShow(const Internal::ShowArgs& args);
    void InvokeHide(const Internal::HideArgs& args);

    // Both calls can be repeated: each does nothing if the element is already in the wanted state.
    void TryInitialize();
    void TryDeinitialize();
    void BindToHierarchy(Hierarchy* hierarchy, int layer, bool resetWindowPosition);

    // The queue gave a request back without running it.
    void ClearShowQueueFlag() { _isRegisteredInShowQueue = false; }
    void ClearHideQueueFlag() { _isRegisteredInHideQueue = false; }

protected:
    UIElement();
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnDestroy() override;

    // Runs after the state checks; an override must lead to ExecuteShow or end the args, otherwise
    // a queue lock held for the call stays in place.
    virtual void RunExecuteShow(const Internal::ShowArgs& args);
    virtual void LogElementEvent(std::string_view message);
    virtual void ExecuteShow(const Internal::ShowArgs& args);
    virtual void ShowFailed(const Internal::ShowArgs& args);
    virtual void ShowSuccessful(const Internal::ShowArgs& args);
    virtual void ExecuteHide(const Internal::HideArgs& args);
    virtual void HideFailed(const Internal::HideArgs& args);
    virtual void HideSuccessful(const Internal::HideArgs& args);
    virtual void OnWillShow();
    virtual void OnWillHide();
    virtual void OnEnabled();
    virtual void OnDisabled();
    virtual void OnShown();
    virtual void OnHidden();
    virtual void InitializeInternal();
    virtual void DeinitializeInternal() {}
    // Called after InitializeInternal, so the effect group already exists here unless an override
    // left it out.
    virtual void Initialize() {}
    virtual void Deinitialize() {}
    virtual void BindToHierarchyInternal(Hierarchy* hierarchy, int layer, bool resetWindowPosition);

    void SetParentHierarchy(Hierarchy* hierarchy) { parentHierarchy = hierarchy; }
    // Writes the flag alone, without raising Enabled or Disabled.
    void SetEnabledFlag(bool value) { _isEnabled = value; }
    void SetHidingFlag(bool value) { _isHiding = value; }

private:
    // Holds the hierarchy's command queue until this call has ended either way.
    template <class Args> void LockQueueUntilDone(const std::shared_ptr<Args>& args);

    // Null before InitializeInternal and after OnDestroy; shows and hides then finish without a
    // transition.
    std::unique_ptr<Effects::EffectGroup> effectGroup;
    // Not owned; the queue lock checks the hierarchy's lifetime token before using it late.
    Hierarchy* parentHierarchy = nullptr;
    bool _isInitialized = false;
    bool _isEnabled = false;
    bool _isShowing = false;
    bool _isHiding = false;
    bool _isVisible = false;
    // True from the start, so the first show is accepted and a hide before it is rejected.
    bool _isHidden = true;
    // Set on queueing and cleared when the show executes or the queue returns the request.
    bool _isRegisteredInShowQueue = false;
    bool _isRegisteredInHideQueue = false;
};

} // namespace Vantrel::UI
