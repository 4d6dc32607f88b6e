#pragma once

#include "framework/kernel/events/EventParameterComponent.h"

#include <string>

namespace Vantrel::Data {

// The argument of a data command, set in the editor: which property gets which value.
template <class T> class SetPropertyParam : public Events::EventParameterComponent {
public:
    std::string propertyKey;
    T propertyValue{};
};

class SetStringPropertyParam final : public SetPropertyParam<std::string> {};
class SetBoolPropertyParam final : public SetPropertyParam<bool> {};

// Event commands that set persistent properties in their default container, requesting no save: the
// container's saving mode decides when the value is stored.
class DataCommands {
public:
    static void SetStringProperty(SetStringPropertyParam* param);
    static void SetBoolProperty(SetBoolPropertyParam* param);
};

} // namespace Vantrel::Data
