#include "framework/tester/ITesterGUIService.h"

#include "engine/core/Reflect.h"

#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/tester/output/StatusDisplayer.h"

namespace Vantrel::TesterGUI {

ENGINE_REFLECT_INTERFACE(ITesterGUIService, "Vantrel.TesterGUI.ITesterGUIService", BASES(ICoreService),
                         ATTR(ServiceIdentifyingTypeAttribute()));

void ITesterGUIService::DisplayStatus(std::string_view message) {
    // Looked up at each use: the service is made anew when the framework reinitializes.
    ITesterGUIService* service = CoreSeam::GetService<ITesterGUIService>();
    if (!service || !service->IsVisible()) return;
    if (Output::StatusDisplayer* displayer = service->statusDisplayer()) displayer->DisplayStatus(message);
}

} // namespace Vantrel::TesterGUI
