/*
 * Routes the attribution SDK's named messages to the listener's handlers. The conversion and
 * app-open handlers, defined in the header, raise events with the text unchanged; the two purchase
 * revenue handlers only log it. The listener does no parsing, so subscribers receive raw text.
 */
#include "framework/attribution/AppsFlyerListener.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Attribution::AppsFlyer {

ENGINE_REFLECT_BASES(AppsFlyerListener, "Vantrel.Attribution.AppsFlyer.AppsFlyerListener", BASES(Engine::Component));

bool AppsFlyerListener::ReceiveMessage(std::string_view method, const std::string& text) {
    // These strings are the SDK's callback names and must match letter for letter; an unknown one
    // returns false.
    if (method == "onConversionDataSuccess") onConversionDataSuccess(text);
    else if (method == "onConversionDataFail") onConversionDataFail(text);
    else if (method == "onAppOpenAttribution") onAppOpenAttribution(text);
    else if (method == "onAppOpenAttributionFailure") onAppOpenAttributionFailure(text);
    else if (method == "didReceivePurchaseRevenueValidationInfo") didReceivePurchaseRevenueValidationInfo(text);
    else if (method == "didReceivePurchaseRevenueError") didReceivePurchaseRevenueError(text);
    else return false;
    return true;
}

void AppsFlyerListener::didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) {
    Log::InfoFormat("{0} :: {1} :: {2}", "AppsFlyerListener", "didReceivePurchaseRevenueValidationInfo", validationInfo);
}

void AppsFlyerListener::didReceivePurchaseRevenueError(const std::string& error) {
    Log::InfoFormat("{0} :: {1} :: {2}", "AppsFlyerListener", "didReceivePurchaseRevenueError", error);
}

} // namespace Vantrel::Attribution::AppsFlyer
