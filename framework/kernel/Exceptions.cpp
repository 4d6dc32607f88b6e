#include "framework/kernel/Exceptions.h"

#include "engine/core/Debug.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/DiagnosticsConfig.h"

#include <cctype>
#include <memory>

namespace Vantrel {

namespace {

struct PolicyState {
    std::shared_ptr<SmartProperty<std::string>> throwExceptionsProperty;
    bool throwExceptions = false;
};

PolicyState& State() {
    static PolicyState state;
    return state;
}

void Evaluate(const std::string& value) {
    std::string lower = value;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    State().throwExceptions = lower == "true";
}

void OnSwitchChanged(const std::string& value) {
    Evaluate(value);
}

} // namespace

void Exceptions::Initialize(const PropertyTree* diagnosticsConfig) {
    Deinitialize();
    PolicyState& state = State();
    std::shared_ptr<SmartProperty<std::string>> leaf;
    if (diagnosticsConfig != nullptr) leaf = diagnosticsConfig->GetProperty(throwExceptionsPropertyPath);
    if (leaf) {
        leaf->ValueChanged() += Engine::Delegate<void(const std::string&)>(&OnSwitchChanged);
    } else {
        leaf = std::make_shared<SmartProperty<std::string>>("true"); // the diagnostics default
    }
    state.throwExceptionsProperty = leaf;
    Evaluate(leaf->Value());
}

void Exceptions::Initialize(const Config::Config& configuration) {
    Initialize(configuration.GetPropertyTree(Config::DiagnosticsConfig::ConfigKey).get());
}

void Exceptions::Deinitialize() {
    PolicyState& state = State();
    if (state.throwExceptionsProperty) {
        state.throwExceptionsProperty->ValueChanged() -=
            Engine::Delegate<void(const std::string&)>(&OnSwitchChanged);
        state.throwExceptionsProperty.reset();
    }
}

bool Exceptions::ThrowExceptions() {
    return State().throwExceptions;
}

bool Exceptions::ThrowsNow(const std::exception& exception) {
    if (State().throwExceptions) return true;
    WouldThrow(exception);
    Engine::Debug::LogError(std::string("Exception has not been thrown! ") + exception.what());
    return false;
}

} // namespace Vantrel
