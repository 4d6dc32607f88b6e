#pragma once

#include "framework/remoteconfig/IFirebaseRemoteConfig.h"

namespace Vantrel::Firebase {

// Holds the one remote-configuration bridge of the process, shared by the service and the framework's
// patch handler so that both see the same values, the same fetch and the same events.
class FirebaseRemoteConfigWrapper {
public:
    // The first registered concrete implementation of IFirebaseRemoteConfig, created on first use and
    // kept for the process; throws InvalidOperationException "No Firebase Remote Config implementation
    // found." when there is none. Main thread.
    static IFirebaseRemoteConfig& FirebaseRemoteConfig();
    // Forgets the bridge (destroying it), so the next use makes a fresh one; for tests, which leave the
    // process as they found it.
    static void Reset();
};

} // namespace Vantrel::Firebase
