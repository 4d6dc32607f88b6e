#pragma once

#include "engine/core/Delegate.h"
#include "framework/kernel/activity/ActivityConfig.h"
#include "framework/kernel/activity/IActivityService.h"
#include "framework/kernel/activity/IActivityState.h"
#include "framework/kernel/activity/IActivityStates.h"
#include "framework/kernel/observable/Semaphore.h"
#include "framework/kernel/services/AsyncCoreService.h"
#include "framework/ui/IActivityWindow.h"

#include <functional>
#include <memory>
#include <vector>

namespace Vantrel {

// Puts up the activity while anybody needs it: with a state service, by entering the configured
// activity state and showing the activity window over it; without one, by showing the window only.
// A counter keeps it up until every Enter has had its Exit. Main thread only.
class ActivityService final : public AsyncCoreService, public IActivityService {
public:
    ActivityService();
    ~ActivityService() override;

    bool IsEntered() const override { return entered && entered->IsLocked(); }
    void Enter(bool withTransition, Callback callback) override;
    void Exit(bool withTransition, Callback callback) override;
    using IActivityService::Enter;
    using IActivityService::Exit;

    // The enter counter; 0 outside Initialize and Deinitialize.
    int EnteredCount() const { return entered ? entered->Value() : 0; }

protected:
    void Initialize(std::function<void(bool)> callback) override;
    void Deinitialize(std::function<void()> callback) override;

private:
    using WindowCallback = UI::IUIElement::Callback;

    void FinishEntering(bool result);
    void CallExitCallback(bool result);
    void EnterActivityState();
    void EnterState();
    void StatesOnStartSucceeded();
    void StatesOnActiveStateChanged(IActivityState* previous, IActivityState* current);
    void OnActivityStateBecameActive(IActivityState* state);
    void ActivityStateExited(IActivityState* state);
    void HideActivityAndExitState(bool withTransition);
    void ShowActivityWindow(WindowCallback success, WindowCallback fail);
    void HideActivityWindow(bool withTransition, WindowCallback success, WindowCallback fail);
    void HandleCanceledActivityWindowShow();
    void OnDisableAllTouches();
    void OnEnableAllTouches();
    void SetActivityState(IActivityState* state);

    static IActivityStates* States();
    static UI::IActivityWindow* ActivityWindow();

    std::shared_ptr<ActivityConfig> config;
    IActivityState* activityState = nullptr;
    std::vector<Callback> enterCallback;
    bool enterWithTransition = true;
    std::vector<Callback> exitCallback;
    bool isAwaitingStateTransition = false;
    bool isAwaitingStateMachineStartup = false;
    bool isAwaitingStateTransitionDuringExit = false;
    bool lastExitStateWithTransition = true;
    bool wasActivityStateAborted = false;
    std::unique_ptr<Semaphore> entered;
    bool isEntering = false;

    // What Initialize subscribed to, so that Deinitialize leaves exactly that.
    IActivityStates* _subscribedStates = nullptr;
    ::Engine::Event<>* _subscribedDisableTouches = nullptr;
    ::Engine::Event<>* _subscribedEnableTouches = nullptr;
    ::Engine::Delegate<void(IActivityState*, IActivityState*)> _activeStateChanged;
    ::Engine::Delegate<void()> _startSucceeded;
    ::Engine::Delegate<void()> _disableAllTouches;
    ::Engine::Delegate<void()> _enableAllTouches;
    ::Engine::Delegate<void(IActivityState*)> _activityStateExited;
};

// Older name of the service.
class [[deprecated("Use ActivityService")]] ActivityModule{};

} // namespace Vantrel
