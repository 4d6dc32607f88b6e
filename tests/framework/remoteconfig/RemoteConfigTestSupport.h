#pragma once
// Test support for the remote-configuration bridge: frames stepped with the kernel's main-thread queue
// drained, and a Firebase analytics service whose consent the test sets.

#include "../kernel/RoutineHost.h"

#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <chrono>
#include <thread>

namespace Vantrel::Testing {

class RemoteConfigFrames {
public:
    void Step() {
        host.Step();
        Utility::ThreadUtility::InvokeAwaitingCallbacks();
    }
    // Steps (sleeping a little between frames, for worker threads) until `done` holds; false after ~4 s.
    template <class Predicate> bool Until(Predicate done, int frames = 4000) {
        for (int i = 0; i < frames && !done(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // A few frames for work that should not happen, to show it did not.
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    RoutineHost host;
};

class ConsentOnlyFirebase final : public CoreService, public Firebase::IFirebaseService {
public:
    void Grant(bool granted) {
        consent = granted;
        changed(granted);
    }
    void LogEvent(std::string_view) override {}
    void LogEvent(std::string_view, const Firebase::FirebaseEventParameters&) override {}
    void LogEventOnce(std::string_view) override {}
    void SetConsent(bool) override {}
    void SetUserId(std::string_view) override {}
    void SetUserPropertyString(std::string_view, const std::optional<std::string>&) override {}
    std::optional<std::string> AppInstanceId() const override { return std::nullopt; }
    void SetAppInstanceId(std::optional<std::string>) override {}
    bool HasConsent() const override { return consent.load(); }
    Engine::Event<bool>& HasConsentChanged() override { return changed; }

    std::atomic<bool> consent{false};
    Engine::Event<bool> changed;

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

} // namespace Vantrel::Testing
