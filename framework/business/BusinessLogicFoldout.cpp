/*
 * Builds a tester page from what the business logic service holds at the moment of filling:
 * tracker histories, then buttons, then the additional attribution data. The button handlers
 * capture nothing and look up the service and its tracker again at each press, so they act on the
 * trackers of the current initialization even if the page was filled before a restart.
 */
#include "framework/business/BusinessLogicFoldout.h"

#include "engine/core/Reflect.h"
#include "framework/business/BusinessLogicService.h"
#include "framework/business/CustomAdImpressionInfo.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/IElementFactory.h"

namespace Vantrel::BusinessLogic::TesterGUIFoldouts {

ENGINE_REFLECT_BASES(BusinessLogicFoldout, "Vantrel.BusinessLogic.TesterGUIFoldouts.BusinessLogicFoldout",
                     BASES(TesterGUI::ITesterGUIFoldout));

namespace {

// Null when the lookup finds nothing or finds another implementation of the interface, as the
// trackers are reached through the concrete class.
BusinessLogicService* Service() {
    return dynamic_cast<BusinessLogicService*>(CoreSeam::GetService<IBusinessLogicService>());
}

BasicAnalyticsTracking* Analytics() {
    BusinessLogicService* service = Service();
    return service ? service->AnalyticsTracking() : nullptr;
}

} // namespace

void BusinessLogicFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    BusinessLogicService* service = Service();
    // Without the service the page stays blank, buttons included; with a service not yet
    // initialized, just the histories are left out.
    if (!service) return;
    if (AdImpressionTracking* tracking = service->ImpressionTracking()) factory.Add(tracking->History()->GetVisualElement(factory));
    if (BasicAnalyticsTracking* tracking = service->AnalyticsTracking())
        factory.Add(tracking->History()->GetVisualElement(factory));
    if (IapRevenueTracking* tracking = service->IapTracking()) factory.Add(tracking->History()->GetVisualElement(factory));

    factory.AddButton("Track Dummy Ad Fill", [] {
        if (BasicAnalyticsTracking* tracking = Analytics()) tracking->TrackAdFill("dummy_ad");
    });
    factory.AddButton("Track Dummy Ad Display", [] {
        if (BasicAnalyticsTracking* tracking = Analytics()) tracking->TrackAdDisplay("dummy_ad", "dummy_placement");
    });
    factory.AddButton("Track Dummy Ad Fail", [] {
        if (BasicAnalyticsTracking* tracking = Analytics()) tracking->TrackAdFail("dummy_ad", "dummy_placement");
    });
    factory.AddButton("Track Ad Impression", [] {
        BusinessLogicService* running = Service();
        AdImpressionTracking* tracking = running ? running->ImpressionTracking() : nullptr;
        if (!tracking) return;
        // 0.1 in single precision, widened.
        const CustomAdImpressionInfo info(Attribution::AdRevenueMediation::Custom, "TesterGUI",
                                          static_cast<double>(0.1f), "TesterGUI", "TesterGUI", "TesterGUI");
        // Goes straight to the tracker, so other callbacks combined on the ads service do not see
        // this impression.
        tracking->TrackAdImpression(info);
    });

    std::shared_ptr<TesterGUI::IElementFactory> additional = factory.GetSubFactory("Additional Data");
    // Computed anew here, independent of what was sent.
    for (const auto& [key, value] : AttributionLogicService::GetAdditionalData())
        additional->AddCopiableValue(key, std::string_view(value));
}

} // namespace Vantrel::BusinessLogic::TesterGUIFoldouts
