#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel {

// On a contract or a service class: whether a failed initialization of the service fails the start
// of the whole framework.
class ServiceInitializationConfigurationAttribute final : public ::Engine::Attribute {
public:
    explicit ServiceInitializationConfigurationAttribute(bool failCoreInitializationOnServiceInitializationFail = false)
        : FailCoreInitializationOnServiceInitializationFail(failCoreInitializationOnServiceInitializationFail) {}

    bool FailCoreInitializationOnServiceInitializationFail;
};

} // namespace Vantrel
