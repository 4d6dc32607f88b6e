#include "framework/remoteconfig/FirebaseRemoteConfigWrapper.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/logger/Log.h"

#include <memory>

namespace Vantrel::Firebase {

namespace {

// Never destroyed at exit: the bridge lives for the process, and the services and events it left
// subscribed to are gone by the time static objects are destroyed.
std::unique_ptr<IFirebaseRemoteConfig>& Cached() {
    static auto* firebaseRemoteConfig = new std::unique_ptr<IFirebaseRemoteConfig>();
    return *firebaseRemoteConfig;
}

} // namespace

IFirebaseRemoteConfig& FirebaseRemoteConfigWrapper::FirebaseRemoteConfig() {
    std::unique_ptr<IFirebaseRemoteConfig>& cached = Cached();
    if (cached) return *cached;
    const Engine::TypeInfo* contract = Engine::TypeOf<IFirebaseRemoteConfig>();
    if (contract != nullptr)
        for (const Engine::TypeInfo* type : Engine::TypeRegistry::Instance().Implementing(*contract)) {
            if (type == contract || type->IsInterface() || type->IsAbstract()) continue;
            cached = type->CreateAs<IFirebaseRemoteConfig>();
            if (!cached) continue;
            Log::InfoFormat("Created: {0}", type->FullName());
            return *cached;
        }
    throw InvalidOperationException("No Firebase Remote Config implementation found.");
}

void FirebaseRemoteConfigWrapper::Reset() {
    Cached().reset();
}

} // namespace Vantrel::Firebase
