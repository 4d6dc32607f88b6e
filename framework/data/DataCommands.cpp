/*
 * Lets editor events write string and bool properties through the data service. Both commands
 * forward to one template, and the static initializer at the end registers them by name with the
 * event command registry, so nothing has to call this code to make them available.
 */
#include "framework/data/DataCommands.h"

#include "engine/core/Reflect.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/events/EventMethodAttribute.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Data {

namespace {

// A missing service or parameter throws, with the service checked first. A property that the
// service does not return is skipped silently, so a wrong key changes nothing and raises no error
// here.
template <class T> void SetProperty(SetPropertyParam<T>* param) {
    IDataService* service = CoreSeam::GetService<IDataService>();
    if (service == nullptr) throw InvalidOperationException("No data service is running.");
    if (param == nullptr) throw InvalidOperationException("The property parameter is missing.");
    if (auto property = service->GetProperty<T>(param->propertyKey)) property->SetValue(param->propertyValue);
}

} // namespace

void DataCommands::SetStringProperty(SetStringPropertyParam* param) {
    SetProperty<std::string>(param);
}

void DataCommands::SetBoolProperty(SetBoolPropertyParam* param) {
    SetProperty<bool>(param);
}

using StringPropertyParam = SetPropertyParam<std::string>;
using BoolPropertyParam = SetPropertyParam<bool>;
// Both instantiations share one reflected type name and are told apart by their generic argument.
ENGINE_REFLECT_BASES(StringPropertyParam, "Vantrel.Data.SetPropertyParam`1", GENERIC_ARGS(std::string),
                     BASES(Events::EventParameterComponent), FIELD(propertyKey), FIELD(propertyValue));
ENGINE_REFLECT_BASES(BoolPropertyParam, "Vantrel.Data.SetPropertyParam`1", GENERIC_ARGS(bool),
                     BASES(Events::EventParameterComponent), FIELD(propertyKey), FIELD(propertyValue));
ENGINE_REFLECT_BASES(SetStringPropertyParam, "Vantrel.Data.SetStringPropertyParam", BASES(StringPropertyParam));
ENGINE_REFLECT_BASES(SetBoolPropertyParam, "Vantrel.Data.SetBoolPropertyParam", BASES(BoolPropertyParam));
ENGINE_REFLECT(DataCommands, "Vantrel.Data.DataCommands", ATTR(Events::EventMethodAttribute()));

namespace {
// Nothing reads the constant; it exists so that its initializer runs. The command names are plain
// strings, so renaming a method does not change them.
[[maybe_unused]] const bool registered = [] {
    Events::EventCommandRegistry& registry = Events::EventCommandRegistry::Instance();
    registry.Register<&DataCommands::SetStringProperty>("Vantrel.Data.DataCommands", "SetStringProperty");
    registry.Register<&DataCommands::SetBoolProperty>("Vantrel.Data.DataCommands", "SetBoolProperty");
    return true;
}();
} // namespace

} // namespace Vantrel::Data
