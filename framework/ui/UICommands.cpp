/*
 * Exposes window showing and hiding as named event commands that forward a window key to the
 * running UI service. The commands hold no state; they are entered into the registry while the
 * program's static objects are initialized.
 */
#include "framework/ui/UICommands.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/events/EventMethodAttribute.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"

namespace Vantrel::UI {

namespace {
// Looks the service up on each call, so no pointer outlives a service change; throws when none is
// found.
IUIService& Service() {
    IUIService* service = CoreSeam::GetService<IUIService>();
    if (service == nullptr) throw InvalidOperationException("No UI service is running.");
    return *service;
}
} // namespace

void UICommands::ShowWindow(std::string windowKey) {
    Service().ShowWindow(windowKey);
}

void UICommands::HideWindow(std::string windowKey) {
    Service().HideWindow(windowKey);
}

ENGINE_REFLECT(UICommands, "Vantrel.UI.UICommands", ATTR(Events::EventMethodAttribute()));

namespace {
// The constant exists only so that its initializer runs the registration once.
[[maybe_unused]] const bool registered = [] {
    Events::EventCommandRegistry& registry = Events::EventCommandRegistry::Instance();
    registry.Register<&UICommands::ShowWindow>("Vantrel.UI.UICommands", "ShowWindow");
    registry.Register<&UICommands::HideWindow>("Vantrel.UI.UICommands", "HideWindow");
    return true;
}();
} // namespace

} // namespace Vantrel::UI
