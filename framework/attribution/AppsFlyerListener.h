/*
 * Declares the component that turns the attribution SDK's callbacks into events. ReceiveMessage
 * calls the handler with the message's name, and four of the handlers raise an event right away on
 * the caller's thread. Nothing is stored, so a subscriber has to be in place before the callback
 * comes.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/device/SceneMessages.h"

#include <string>
#include <string_view>

namespace Vantrel::Attribution::AppsFlyer {

// Takes the attribution SDK's callbacks, addressed by named message to its object "AppsFlyerListener".
class AppsFlyerListener final : public Engine::Component, public Engine::ISceneMessageReceiver {
public:
    // The service creates the object under this name and gives the same name to the SDK; the two
    // must agree.
    static constexpr std::string_view ObjectName = "AppsFlyerListener";

    Engine::Event<std::string> ConversionDataSuccess;
    Engine::Event<std::string> ConversionDataFail;
    Engine::Event<std::string> AppOpenAttribution;
    Engine::Event<std::string> AppOpenAttributionFailure;

    bool ReceiveMessage(std::string_view method, const std::string& text) override;
    void onConversionDataSuccess(const std::string& conversionData) { ConversionDataSuccess(conversionData); }
    void onConversionDataFail(const std::string& error) { ConversionDataFail(error); }
    void onAppOpenAttribution(const std::string& attributionData) { AppOpenAttribution(attributionData); }
    void onAppOpenAttributionFailure(const std::string& error) { AppOpenAttributionFailure(error); }
    void didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo);
    void didReceivePurchaseRevenueError(const std::string& error);
};

} // namespace Vantrel::Attribution::AppsFlyer
