#pragma once

#include "framework/analytics/firebase/IFirebase.h"

#include <memory>

namespace Vantrel::Firebase {

// Holds the one platform implementation of Firebase analytics, made on first use.
class FirebaseWrapper {
public:
    // The first registered concrete implementation of IFirebase, created once; throws
    // InvalidOperationException "No Firebase implementation found." when there is none. Main thread.
    static IFirebase& Firebase();
    // Forgets the cached implementation (destroying it), so the next use makes a fresh one.
    static void Reset();
};

} // namespace Vantrel::Firebase
