/*
 * Registers the service contract and the window contracts with the engine's reflection under fixed
 * names, each derived contract with its direct base. The typed GetWindow asks for this type
 * information first and passes it to the service's own look-up by type.
 */
#include "framework/ui/IUIService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"
#include "framework/ui/IActivityWindow.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/ILoadingWindow.h"
#include "framework/ui/IMessageDialogWindow.h"

namespace Vantrel::UI {

// The only contract here with attributes: they pair a configuration path with the type name
// Vantrel.UI.UIService and hold the initialization setting.
ENGINE_REFLECT_INTERFACE(IUIService, "Vantrel.UI.IUIService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/uiModuleType",
                                                      "Vantrel.UI.UIService"),
                              ServiceInitializationConfigurationAttribute(true)));
ENGINE_REFLECT_INTERFACE(IUIElement, "Vantrel.UI.IUIElement");
ENGINE_REFLECT_INTERFACE(IWindow, "Vantrel.UI.IWindow", BASES(IUIElement));
ENGINE_REFLECT_INTERFACE(IActivityWindow, "Vantrel.UI.IActivityWindow", BASES(IWindow));
ENGINE_REFLECT_INTERFACE(IBackRequestHandler, "Vantrel.UI.IBackRequestHandler");
ENGINE_REFLECT_INTERFACE(ILoadingWindow, "Vantrel.UI.ILoadingWindow", BASES(IWindow));
ENGINE_REFLECT_INTERFACE(IMessageDialogWindow, "Vantrel.UI.IMessageDialogWindow", BASES(IWindow));
// Names only its direct base; IWindow and IUIElement follow through the chain of the entries
// above.
ENGINE_REFLECT_INTERFACE(IMessageDialog, "Vantrel.UI.IMessageDialog", BASES(IMessageDialogWindow));

} // namespace Vantrel::UI
