/*
 * Finds the Firebase implementation through the type registry, so callers need not name a platform
 * class, and keeps it until Reset.
 */
#include "framework/analytics/firebase/FirebaseWrapper.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Firebase {

namespace {

std::unique_ptr<IFirebase>& Cached() {
    static std::unique_ptr<IFirebase> firebase;
    return firebase;
}

} // namespace

IFirebase& FirebaseWrapper::Firebase() {
    std::unique_ptr<IFirebase>& cached = Cached();
    if (cached) return *cached;
    const Engine::TypeInfo* contract = Engine::TypeOf<IFirebase>();
    if (contract != nullptr)
        for (const Engine::TypeInfo* type : Engine::TypeRegistry::Instance().Implementing(*contract)) {
            // The contract itself, interfaces and abstract types cannot be created, so the search
            // passes over them.
            if (type == contract || type->IsInterface() || type->IsAbstract()) continue;
            cached = type->CreateAs<IFirebase>();
            // A type that yields no object is skipped and the next one gets its turn.
            if (!cached) continue;
            Log::InfoFormat("Created: {0}", type->FullName());
            return *cached;
        }
    // Nothing was cached, so a later call searches again.
    throw InvalidOperationException("No Firebase implementation found.");
}

// References handed out by Firebase() dangle after this.
void FirebaseWrapper::Reset() {
    Cached().reset();
}

} // namespace Vantrel::Firebase
