#pragma once
// The desktop stand-in for the attribution SDK's client interface. Every call goes to the call log (sdk
// "appsFlyer"); the developer key appears there only as its length. After "startSDK" the conversion
// data of the settings section "appsFlyer" ("conversionData", a JSON object; {"af_status": "Organic"}
// by default, with "is_first_launch" true at the first start of an installation only) reaches the
// listener object by named message "onConversionDataSuccess" on the next frame, or, with
// "conversionFails", "onConversionDataFail" with "conversionError". Main thread only.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Sdk::Attribution {

using StringMap = std::map<std::string, std::string>;

enum class MediationNetwork { GoogleAdMob, IronSource, ApplovinMax, Fyber, Appodeal, Admost, Topon, Tradplus, Yandex, ChartBoost, Unity, Custom, DirectMonetization };

std::string_view ToString(MediationNetwork network);

struct AFAdRevenueData {
    AFAdRevenueData(std::string monetization, MediationNetwork network, std::string currency, double revenue)
        : monetizationNetwork(std::move(monetization)), mediationNetwork(network), currencyIso4217Code(std::move(currency)),
          eventRevenue(revenue) {}
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork;
    std::string currencyIso4217Code;
    double eventRevenue;
};

class AppsFlyer {
public:
    static constexpr std::string_view SettingsSection = "appsFlyer";
    static constexpr std::string_view CallLogName = "appsFlyer";

    // `listenerObject`: the name of the scene object that receives the callbacks.
    static void initSDK(const std::string& devKey, const std::string& appId, const std::string& listenerObject);
    static void setIsDebug(bool flag);
    static void enableTCFDataCollection(bool flag);
    static void startSDK();
    static void setCustomerUserId(const std::string& id);
    static void setAppInviteOneLinkID(const std::string& oneLinkId);
    static void updateServerUninstallToken(const std::string& token);
    // No map: none passed.
    static void sendEvent(const std::string& name, const std::optional<StringMap>& parameters);
    static void logAdRevenue(const AFAdRevenueData& data, const StringMap& parameters);
    static void setAdditionalData(const StringMap& data);
    // A random id made once per installation and kept in its own file.
    static std::string getAppsFlyerId();
    // Reads a JSON object; throws std::runtime_error (with the parser's message) for any other text.
    static nlohmann::json CallbackStringToDictionary(const std::string& text);

    static std::filesystem::path IdFile();
    // Forgets the listener (tests).
    static void Reset();
};

class AppsFlyerPurchaseConnector {
public:
    enum class Store { GOOGLE };
    enum class AutoLogPurchaseRevenueOptions { AutoLogPurchaseRevenueOptionsAutoRenewableSubscriptions, AutoLogPurchaseRevenueOptionsInAppPurchases };

    static void init(const std::string& listenerObject, Store store);
    static void setIsSandbox(bool flag);
    static void setAutoLogPurchaseRevenue(const std::vector<AutoLogPurchaseRevenueOptions>& options);
    static void setPurchaseRevenueValidationListeners(bool flag);
    static void build();
    static void startObservingTransactions();
};

} // namespace Sdk::Attribution
