#include "framework/business/BusinessLogicFoldout.h"

#include "engine/core/Reflect.h"
#include "framework/business/BusinessLogicService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/IElementFactory.h"

namespace Vantrel::BusinessLogic {

ENGINE_REFLECT_BASES(BusinessLogicFoldout, "Vantrel.BusinessLogic.BusinessLogicFoldout", BASES(TesterGUI::ITesterGUIFoldout));

void BusinessLogicFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    if (auto* service = dynamic_cast<BusinessLogicService*>(CoreSeam::GetService<IBusinessLogicService>())) {
        if (AdImpressionTracking* tracking = service->ImpressionTracking()) factory.Add(tracking->History()->GetVisualElement(factory));
        if (BasicAnalyticsTracking* tracking = service->AnalyticsTracking())
            factory.Add(tracking->History()->GetVisualElement(factory));
        if (IapRevenueTracking* tracking = service->IapTracking()) factory.Add(tracking->History()->GetVisualElement(factory));
    }
    std::shared_ptr<TesterGUI::IElementFactory> additional = factory.GetSubFactory("Additional Data");
    for (const auto& [key, value] : AttributionLogicService::GetAdditionalData())
        additional->AddValueLabel(key, std::string_view(value), true);
}

} // namespace Vantrel::BusinessLogic
