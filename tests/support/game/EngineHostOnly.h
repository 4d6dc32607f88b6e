#pragma once
// The framework as the game tests start it: with the engine host alone. Code under test that looks a
// service up starts the framework, and nothing else it would start (a cross-promo request waiting on the
// network) may outlive the test. A suite calls Start in SetUpTestSuite and Stop in TearDownTestSuite.
#include "framework/kernel/Core.h"
#include "framework/kernel/initialization/CoreInitializer.h"

namespace GameTesting {

inline void StartEngineHostOnly() {
    Vantrel::Core::ShutDown(true);
    Vantrel::Core::CoreInitializer().SetServiceTypeFilter([](const Engine::TypeInfo& type) {
        return type.FullName().starts_with("Vantrel.Engine.IEngineHostService") ||
               type.FullName().starts_with("Vantrel.Engine.EngineHostService");
    });
}

inline void StopEngineHostOnly() {
    Vantrel::Core::ShutDown(true);
    Vantrel::Core::CoreInitializer().SetServiceTypeFilter({});
}

} // namespace GameTesting
