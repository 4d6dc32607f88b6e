/*
 * Counts enter and exit requests so that the first enter brings the activity up and the last exit
 * takes it down. With a state machine, Enter asks for the configured state, the active-state event
 * confirms it, and then the window is shown; without one, the window alone is used. Exit hides the
 * window first and leaves the state afterwards. When the machine is not ready, flags record what
 * is awaited, and the state event handlers resume from them. Initialize must run before Enter,
 * since it creates the counter, and Deinitialize answers waiting callbacks with false.
 */
#include "framework/kernel/activity/ActivityService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/IStateService.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/testplugins/IPluginsService.h"
#include "framework/ui/IUIService.h"

#include <utility>

namespace Vantrel {

ENGINE_REFLECT_BASES(ActivityConfig, "Vantrel.ActivityConfig", BASES(Config::ConfigNode),
                     FIELD(activityStateKey));
// Initialize subscribes only to what it finds at that moment, so the state service is among those
// that have to come first.
ENGINE_REFLECT_BASES(ActivityService, "Vantrel.ActivityService", BASES(AsyncCoreService, IActivityService),
                     ATTR(InitializeAfterServicesAttribute(
                         {ServiceTypeName::Of<FilteredLoggerConfigurator::ILoggerConfiguratorService>(),
                          ServiceTypeName::Of<States::IStateService>(),
                          ServiceTypeName::Of<UI::IUIService>()})));

namespace {
// The text the enter counter reports when it is released more often than raised.
constexpr const char* NotEnteredMessage = "Semaphore exception: Value is 0 when trying to release";
} // namespace

// The handlers are members because the same object that was added to an event is needed to remove
// it again.
ActivityService::ActivityService()
    : _activeStateChanged(this, &ActivityService::StatesOnActiveStateChanged),
      _startSucceeded(this, &ActivityService::StatesOnStartSucceeded),
      _disableAllTouches(this, &ActivityService::OnDisableAllTouches),
      _enableAllTouches(this, &ActivityService::OnEnableAllTouches),
      _activityStateExited(this, &ActivityService::ActivityStateExited) {}

ActivityService::~ActivityService() {
    // Deinitialize clears these pointers, so this removes only subscriptions that are still in
    // place. One left behind would call into a destroyed object.
    if (_subscribedStates != nullptr) {
        _subscribedStates->ActiveStateChanged() -= _activeStateChanged;
        _subscribedStates->StartSucceeded() -= _startSucceeded;
    }
    if (_subscribedDisableTouches != nullptr) *_subscribedDisableTouches -= _disableAllTouches;
    if (_subscribedEnableTouches != nullptr) *_subscribedEnableTouches -= _enableAllTouches;
    SetActivityState(nullptr);
}

// Looked up on each call, with null meaning that no state machine is available. _subscribedStates
// is kept apart from it, because unsubscribing must reach the very object that was subscribed to.
IActivityStates* ActivityService::States() {
    if (IActivityStates* states = CoreSeam::GetService<IActivityStates>()) return states;
    // An installed state service offers what the activity needs through this contract.
    return CoreSeam::IsLinkedToCore() ? dynamic_cast<IActivityStates*>(Core::States()) : nullptr;
}

UI::IActivityWindow* ActivityService::ActivityWindow() {
    UI::IUIService* ui = CoreSeam::GetService<UI::IUIService>();
    return ui != nullptr ? ui->GetWindow<UI::IActivityWindow>() : nullptr;
}

// Moves the Exited subscription together with the pointer, so one state at most is listened to.
// The early return keeps the same state from being subscribed twice.
void ActivityService::SetActivityState(IActivityState* state) {
    if (activityState == state) return;
    if (activityState != nullptr) activityState->Exited() -= _activityStateExited;
    activityState = state;
    if (activityState != nullptr) activityState->Exited() += _activityStateExited;
}

void ActivityService::Initialize(std::function<void(bool)> callback) {
    std::shared_ptr<Config::Config> document = CoreSeam::Config();
    config =
        document ? document->GetDeserializedPropertyTree<ActivityConfig>(ActivityConfig::ConfigKey) : nullptr;
    // Without a document or a section the defaults apply, so the state key is then "activity".
    if (!config) config = std::make_shared<ActivityConfig>();
    // The counter also marks the service as initialized: Enter and Exit answer false while it is
    // null.
    entered = std::make_unique<Semaphore>();
    if (IActivityStates* states = States()) {
        _subscribedStates = states;
        states->ActiveStateChanged() += _activeStateChanged;
        states->StartSucceeded() += _startSucceeded;
    }
    if (Plugins::IPluginsService* plugins = CoreSeam::GetService<Plugins::IPluginsService>()) {
        // The event addresses are kept so that Deinitialize can unsubscribe without asking for the
        // plugin service again; the events must outlive the subscription.
        _subscribedDisableTouches = &plugins->System().DisableAllTouches();
        _subscribedEnableTouches = &plugins->System().EnableAllTouches();
        *_subscribedDisableTouches += _disableAllTouches;
        *_subscribedEnableTouches += _enableAllTouches;
    }
    if (callback) callback(true);
}

void ActivityService::Deinitialize(std::function<void()> callback) {
    if (_subscribedDisableTouches != nullptr) *_subscribedDisableTouches -= _disableAllTouches;
    if (_subscribedEnableTouches != nullptr) *_subscribedEnableTouches -= _enableAllTouches;
    _subscribedDisableTouches = nullptr;
    _subscribedEnableTouches = nullptr;
    if (_subscribedStates != nullptr) {
        _subscribedStates->ActiveStateChanged() -= _activeStateChanged;
        _subscribedStates->StartSucceeded() -= _startSucceeded;
        _subscribedStates = nullptr;
    }
    SetActivityState(nullptr);
    // Nobody waits forever: what is still pending is answered with failure.
    std::vector<Callback> enters = std::exchange(enterCallback, {});
    std::vector<Callback> exits = std::exchange(exitCallback, {});
    // The counter and flags are reset before the pending callbacks run. A callback that calls
    // Enter or Exit then meets an uninitialized service and is answered with false at once,
    // instead of being queued again.
    entered.reset();
    config.reset();
    isEntering = false;
    isAwaitingStateTransition = false;
    isAwaitingStateMachineStartup = false;
    isAwaitingStateTransitionDuringExit = false;
    wasActivityStateAborted = false;
    for (const Callback& pending : enters)
        pending(false);
    for (const Callback& pending : exits)
        pending(false);
    if (callback) callback();
}

// Blocking touches counts as one enter, so each block needs its matching enable or the activity
// stays up.
void ActivityService::OnDisableAllTouches() {
    Enter();
}

// An enable that arrives while the count is 0 is logged by Exit and changes nothing.
void ActivityService::OnEnableAllTouches() {
    Exit();
}

void ActivityService::Enter(bool withTransition, Callback callback) {
    if (!entered) {
        Log::Error("Activity cannot be entered while the activity service is not initialized.");
        if (callback) callback(false);
        return;
    }
    Log::Info("Activity Enter");
    // The latest Enter decides, nested ones included, because the value is read only when the
    // window is about to be shown. Enter(true) still waiting, followed by Enter(false), shows it
    // without a transition.
    enterWithTransition = withTransition;
    entered->Raise();

    // Tested before the count: the last Exit had brought it to 0, so this raise makes it 1 and
    // would otherwise start a second entering.
    if (isAwaitingStateTransitionDuringExit) {
        // The exit that waited for the state switch is cancelled; the activity stays up.
        isAwaitingStateTransitionDuringExit = false;
        CallExitCallback(false);
        if (callback) callback(true);
        return;
    }

    // A value of 1 means this is the first enter. The callback is queued before the work starts,
    // because the window step can report success within the same call.
    if (entered->Value() < 2) {
        isEntering = true;
        if (callback) enterCallback.push_back(std::move(callback));
        if (States() != nullptr) {
            EnterActivityState();
        } else {
            ShowActivityWindow([this] { FinishEntering(true); },
                               [this] { HandleCanceledActivityWindowShow(); });
        }
        return;
    }

    Log::InfoFormat("Activity was already entered. Raising entered state to '{0}'", entered->Value());
    // Enters that arrive while the first is still under way share its result; once it has
    // finished, they succeed at once.
    if (isEntering) {
        if (callback) enterCallback.push_back(std::move(callback));
    } else if (callback) {
        callback(true);
    }
}

void ActivityService::Exit(bool withTransition, Callback callback) {
    Log::Info("Activity Exit");
    // An exit without its enter changes nothing: it must not take down an activity it never put up.
    if (!entered || entered->Value() == 0) {
        Log::ErrorFormat("Trying to exit Activity when it was not entered.\n {0}", NotEnteredMessage);
        if (callback) callback(false);
        return;
    }
    // Queued even when other enters remain. After two enters, the first exit lowers the count from
    // 2 to 1 and its callback waits; the second reaches 0, and both are answered together.
    if (callback) exitCallback.push_back(std::move(callback));

    entered->Release();
    if (entered->Value() > 0) {
        Log::InfoFormat("Activity entered state released. Current entered state is '{0}'", entered->Value());
        return;
    }

    // Remembered because the hide may happen later, from OnActivityStateBecameActive, when this
    // argument is gone.
    lastExitStateWithTransition = withTransition;
    if (isAwaitingStateMachineStartup) {
        // The state has not been requested yet, so dropping the flag is enough:
        // StatesOnStartSucceeded then returns without entering. Waiting enters get false, while
        // the exit itself counts as done.
        isAwaitingStateMachineStartup = false;
        Log::Info("Exit Activity during state during state machine startup wait");
        if (isEntering) FinishEntering(false);
        CallExitCallback(true);
    } else if (isAwaitingStateTransition) {
        // With the flag cleared, the next active-state change no longer calls EnterState.
        isAwaitingStateTransition = false;
        Log::Info("Exit Activity during state transition wait");
        if (isEntering) FinishEntering(false);
        CallExitCallback(true);
    } else if (activityState != nullptr) {
        HideActivityAndExitState(withTransition);
    } else if (IActivityStates* states = States(); states != nullptr && states->IsSwitchingState()) {
        // The machine is in the middle of a switch and no activity state is held yet. The exit
        // stays pending until that state becomes active, or until a new Enter cancels it.
        isAwaitingStateTransitionDuringExit = true;
    } else {
        // There is no state to leave here, so only the window is hidden, as happens when no state
        // machine is available.
        HideActivityAndExitState(withTransition);
    }
}

void ActivityService::FinishEntering(bool result) {
    isEntering = false;
    Log::InfoFormat("Activity finish entering with result '{0}'", result);
    // The list is emptied before the calls, so a callback may call Enter again and queue into a
    // fresh list without disturbing this loop.
    std::vector<Callback> callbacks = std::exchange(enterCallback, {});
    for (const Callback& callback : callbacks)
        callback(result);
}

void ActivityService::CallExitCallback(bool result) {
    Log::InfoFormat("Activity call exit callback with result '{0}'", result);
    // Swapped out first for the same reason as in FinishEntering: a callback may itself call Exit.
    std::vector<Callback> callbacks = std::exchange(exitCallback, {});
    for (const Callback& callback : callbacks)
        callback(result);
}

// Enters now or records what to wait for. The order matters: shutdown and a missing start both
// wait for StartSucceeded, and only a running machine is asked whether it is switching.
void ActivityService::EnterActivityState() {
    IActivityStates* states = States();
    if (states == nullptr) return;
    if (states->IsShuttingDown()) {
        Log::Warning(
            "Activity attempting to enter activity state while state machine is shutting down. This is a "
            "prohibited action.");
        isAwaitingStateMachineStartup = true;
    } else if (!states->IsStarted()) {
        Log::Info("Activity awaiting for state machine startup.");
        isAwaitingStateMachineStartup = true;
    } else if (states->IsSwitchingState()) {
        Log::Info("Activity awaiting for end of state transition.");
        isAwaitingStateTransition = true;
    } else {
        EnterState();
    }
}

void ActivityService::StatesOnStartSucceeded() {
    if (!isAwaitingStateMachineStartup) return;
    // Cleared before the retry, because EnterActivityState may set it again or start waiting for a
    // transition instead.
    isAwaitingStateMachineStartup = false;
    EnterActivityState();
}

void ActivityService::EnterState() {
    if (!config || config->activityStateKey.empty()) {
        Log::Error("Activity State in activity config is not configured. Check ActivityConfig.");
        return;
    }
    Log::InfoFormat("Enter ActivityState '{0}'", config->activityStateKey);
    // This only requests the state. Entering goes on in StatesOnActiveStateChanged, once a state
    // with this identifier is active.
    if (IActivityStates* states = States()) states->EnterState(config->activityStateKey);
}

void ActivityService::StatesOnActiveStateChanged(IActivityState* previous, IActivityState* current) {
    IActivityStates* states = States();
    // Changes reported while the machine is still switching are skipped, so the code below acts on
    // a settled state; during core teardown nothing is entered any more.
    if (states == nullptr || states->IsSwitchingState() || CoreSeam::IsDeinitializing()) return;

    // Whichever state became active ends the wait, so current is not examined here.
    if (isAwaitingStateTransition) {
        isAwaitingStateTransition = false;
        if (wasActivityStateAborted) {
            wasActivityStateAborted = false;
            // Brings back the window that ActivityStateExited hid, before the state is requested
            // again.
            if (UI::IActivityWindow* window = ActivityWindow()) window->ShowWithoutTransition();
        }
        EnterState();
        return;
    }

    if (current != nullptr && isEntering && config && current->Identifier() == config->activityStateKey) {
        Log::InfoFormat("ActivityState became active over '{0}'",
                        previous != nullptr ? previous->Identifier() : "");
        OnActivityStateBecameActive(current);
    }
}

void ActivityService::OnActivityStateBecameActive(IActivityState* state) {
    // A count of 0 is expected in one case: Enter raised it to 1 and Exit lowered it during the
    // switch, which the flag records. Without the flag nobody asked for the activity, so the state
    // is not adopted.
    if (EnteredCount() == 0 && !isAwaitingStateTransitionDuringExit) {
        Log::Warning("Activity State became active without use of Core.Activity service. This is not "
                     "recommended.Use 'Core.Activity.Enter' instead of manipulating ActivityState yourself.");
        return;
    }
    if (activityState == nullptr) SetActivityState(state);

    if (isAwaitingStateTransitionDuringExit) {
        isAwaitingStateTransitionDuringExit = false;
        isAwaitingStateTransition = false;
        // The enters are answered with false before the hide begins, so they hear of their failure
        // ahead of the exit's result.
        if (isEntering) FinishEntering(false);
        HideActivityAndExitState(lastExitStateWithTransition);
        return;
    }

    ShowActivityWindow([this] { FinishEntering(true); },
                       [this] {
                           if (activityState == nullptr) return;
                           HandleCanceledActivityWindowShow();
                           // Tested again because the callbacks run just above may call Exit,
                           // which clears activityState and leaves the state by itself.
                           if (activityState != nullptr) {
                               if (IActivityStates* states = States()) states->ExitState(activityState);
                           }
                           SetActivityState(nullptr);
                       });
}

void ActivityService::ActivityStateExited(IActivityState* /*state*/) {
    SetActivityState(nullptr);
    // HideActivityAndExitState unsubscribes before it leaves the state, so its own exits do not
    // arrive here. With a count above 0 the activity is still wanted, and the two flags make
    // StatesOnActiveStateChanged enter it again after the next state has loaded.
    if (EnteredCount() == 0) return;
    Log::Info("ActivityState exited. It will be resumed once next state is loaded.");
    isAwaitingStateTransition = true;
    wasActivityStateAborted = true;
    if (UI::IActivityWindow* window = ActivityWindow()) window->HideWithoutTransition();
}

void ActivityService::HideActivityAndExitState(bool withTransition) {
    IActivityState* leaving = activityState;
    // Given up before the hide starts, so that leaving the state later is not taken for an
    // interruption to resume from. The callbacks keep the old pointer in leaving.
    SetActivityState(nullptr);
    HideActivityWindow(
        withTransition,
        [this, leaving] {
            Log::InfoFormat("Hide Activity Window Success. Leaving ActivityState '{0}'",
                            leaving != nullptr ? leaving->Identifier() : "");
            if (leaving != nullptr) {
                if (IActivityStates* states = States()) states->ExitState(leaving);
            }
            CallExitCallback(true);
        },
        [this, leaving] {
            Log::Info("Hide Activity Window Fail.");
            // The hide may have failed because a new Enter raised the count to 1 in the meantime,
            // and then the state must stay. At 0 nobody needs it, so it is left although the
            // window did not hide properly.
            if (EnteredCount() == 0 && leaving != nullptr) {
                Log::Info("Leaving ActivityState on exit cancel");
                if (IActivityStates* states = States()) states->ExitState(leaving);
            }
            CallExitCallback(false);
        });
}

void ActivityService::ShowActivityWindow(WindowCallback success, WindowCallback fail) {
    UI::IActivityWindow* window = ActivityWindow();
    // A missing or already visible window counts as shown, and success then runs inside this call.
    // Callers must have their state set before they get here.
    if (window == nullptr || window->IsVisible()) {
        if (success) {
            Log::Info("Activity cannot show ActivityWindow. Reporting successful show anyways.");
            success();
        }
        return;
    }
    Log::Info("Activity show ActivityWindow");
    if (enterWithTransition) {
        window->Show(std::move(success), std::move(fail));
    } else {
        window->ShowWithoutTransition(std::move(success), std::move(fail));
    }
}

void ActivityService::HideActivityWindow(bool withTransition, WindowCallback success, WindowCallback fail) {
    UI::IActivityWindow* window = ActivityWindow();
    // A missing window counts as hidden, so an exit still leaves its state and answers its
    // callbacks when there is no UI.
    if (window == nullptr) {
        if (success) {
            Log::Info("Activity cannot hide ActivityWindow. Reporting successful hide anyways.");
            success();
        }
        return;
    }
    Log::Info("Activity hide ActivityWindow");
    if (withTransition) {
        window->Hide(std::move(success), std::move(fail));
    } else {
        window->HideWithoutTransition(std::move(success), std::move(fail));
    }
}

void ActivityService::HandleCanceledActivityWindowShow() {
    if (EnteredCount() == 0) {
        // Exited before the window came up: the enters still waiting are answered, quietly.
        if (isEntering) FinishEntering(false);
        return;
    }
    Log::Error(
        "Something is interfering with ActivityWindow while Activity is using it. This should never happen!");
    // The waiting enters get false, but the count is not lowered: each of those enters still needs
    // its own Exit.
    FinishEntering(false);
}

} // namespace Vantrel
