#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Vantrel::UI {
class IWindow;
}

namespace Vantrel::UI::Internal {

// Why a show or hide was made: by a caller, or by the back-navigation history.
enum class CallType { Manual = 0, History = 1 };
// Why an enable or disable was made: by a caller, by the modal lock, or by the history.
enum class EnableCallType { Manual = 0, UiLock = 1, History = 2 };

// The arguments that travel with one show, hide, enable or disable call. Each call reports at most
// once: the success callbacks run once, the failure callbacks run once, and termination fails the call.
class UICallArgs {
public:
    using Callback = std::function<void()>;

    virtual ~UICallArgs() = default;

    bool IsTerminated = false;
    IWindow* CallSourceWindow = nullptr;

    void AddSuccessCallback(Callback callback) {
        if (callback) successCallbacks.push_back(std::move(callback));
    }
    void AddFailCallback(Callback callback) {
        if (callback) failCallbacks.push_back(std::move(callback));
    }

    // Fails the call the first time; later calls do nothing.
    void Terminate() {
        if (IsTerminated) return;
        IsTerminated = true;
        wasTerminated = true;
        OnFailCallback();
    }
    void OnSuccessCallback() { RunOnce(successCallbacks); }
    void OnFailCallback() { RunOnce(failCallbacks); }
    bool WasTerminated() const { return wasTerminated; }

protected:
    bool wasTerminated = false;

private:
    // Callbacks may add callbacks or end the call again while they run: the list is taken first.
    static void RunOnce(std::vector<Callback>& callbacks) {
        std::vector<Callback> running = std::exchange(callbacks, {});
        for (Callback& callback : running)
            callback();
    }

    std::vector<Callback> successCallbacks;
    std::vector<Callback> failCallbacks;
};

class EnableCallArgs : public UICallArgs {
public:
    EnableCallType CallType = EnableCallType::Manual;
    bool OverrideHierarchyLock = false;
};

class DisableCallArgs : public UICallArgs {
public:
    EnableCallType CallType = EnableCallType::Manual;
};

class ShowHideCallArgs : public UICallArgs {
public:
    bool OverrideCall = false;
    bool CausedCallOverride = false;
    bool SkipTransition = false;
    bool SkipQueue = false;
    Internal::CallType callType = Internal::CallType::Manual;
};

class ShowCallArgs : public ShowHideCallArgs {
public:
    ShowCallArgs() { OverrideCall = true; }
    bool ClearHistoryWhenShown = false;
};

class HideCallArgs : public ShowHideCallArgs {
public:
    HideCallArgs() { OverrideCall = true; }
    bool unfocusAtStart = false;
    bool TriggerHierarchyEvents = true;
};

using ShowArgs = std::shared_ptr<ShowCallArgs>;
using HideArgs = std::shared_ptr<HideCallArgs>;
using EnableArgs = std::shared_ptr<EnableCallArgs>;
using DisableArgs = std::shared_ptr<DisableCallArgs>;

} // namespace Vantrel::UI::Internal
