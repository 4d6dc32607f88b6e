/*
 * Stands in for the attribution SDK by noting its calls in a call log and answering them from
 * local settings. initSDK stores the name of a listener object; startSDK then makes sure the
 * installation has an id and sends that listener either conversion data or an error as a scene
 * message. The id is kept in a file, whose absence marks the first launch. The purchase
 * connector's methods only write log entries.
 */
#include "sdk/attribution/DesktopAppsFlyer.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/device/SceneMessages.h"
#include "engine/io/Directories.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace Sdk::Attribution {

namespace {

// Name of the object that gets the callbacks, shared by the static methods. Empty means there is
// no listener.
std::string& ListenerObject() {
    static std::string name;
    return name;
}

void Record(std::string_view call, nlohmann::json args = nlohmann::json::array()) {
    CallLog::Record(AppsFlyer::CallLogName, call, std::move(args));
}

// Starts from an object, so an empty map is logged as {} and not as null.
nlohmann::json ToJson(const StringMap& map) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : map) object[key] = value;
    return object;
}

// Two numbers of fixed length, 13 and 19 digits. Adding 10^12 to a remainder below 9 * 10^12 stays
// between 1000000000000 and 9999999999999; the second part works alike and still fits 64 bits.
std::string MakeId() {
    std::random_device device;
    std::mt19937_64 random(device());
    return std::to_string(1000000000000ull + random() % 9000000000000ull) + "-" +
           std::to_string(1000000000000000000ull + random() % 9000000000000000000ull);
}

} // namespace

// Without a default label, compilers can warn when a new network has no case here.
std::string_view ToString(MediationNetwork network) {
    switch (network) {
    case MediationNetwork::GoogleAdMob: return "GoogleAdMob";
    case MediationNetwork::IronSource: return "IronSource";
    case MediationNetwork::ApplovinMax: return "ApplovinMax";
    case MediationNetwork::Fyber: return "Fyber";
    case MediationNetwork::Appodeal: return "Appodeal";
    case MediationNetwork::Admost: return "Admost";
    case MediationNetwork::Topon: return "Topon";
    case MediationNetwork::Tradplus: return "Tradplus";
    case MediationNetwork::Yandex: return "Yandex";
    case MediationNetwork::ChartBoost: return "ChartBoost";
    case MediationNetwork::Unity: return "Unity";
    case MediationNetwork::Custom: return "Custom";
    case MediationNetwork::DirectMonetization: return "DirectMonetization";
    }
    // Reached only by a value outside the enumeration.
    return "Custom";
}

std::filesystem::path AppsFlyer::IdFile() {
    return std::filesystem::path(Engine::Directories::PersistentDataPath()) / "sdk-standins" / "appsflyer-id.txt";
}

void AppsFlyer::initSDK(const std::string& devKey, const std::string& appId, const std::string& listenerObject) {
    // The key shows only as its length.
    std::string key = "(";
    // A key of 22 characters is logged as "(22 characters)".
    key += std::to_string(devKey.size());
    key += " characters)";
    Record("initSDK", nlohmann::json::array({key, appId, listenerObject}));
    // startSDK reads this name, so initSDK has to come first for a callback to be sent.
    ListenerObject() = listenerObject;
}

void AppsFlyer::setIsDebug(bool flag) {
    Record("setIsDebug", nlohmann::json::array({flag}));
}

void AppsFlyer::enableTCFDataCollection(bool flag) {
    Record("enableTCFDataCollection", nlohmann::json::array({flag}));
}

// The callback is sent from within this call; the outcome is logged before the message goes out.
void AppsFlyer::startSDK() {
    Record("startSDK");
    // The first start of an installation is the one that makes the id file.
    const bool firstLaunch = !std::filesystem::exists(IdFile());
    // Called for its effect of making the file, and therefore only after the check above; the
    // other way round no start would count as the first.
    getAppsFlyerId();
    const nlohmann::json settings = StandInSettings::Section(SettingsSection);
    const std::string listener = ListenerObject();
    // Without a listener the start is still logged and the id still made.
    if (listener.empty()) return;
    if (settings.value("conversionFails", false)) {
        const std::string error = settings.value("conversionError", std::string());
        Record("onConversionDataFail", nlohmann::json::array({listener, error}));
        Engine::SceneMessages::Send(listener, "onConversionDataFail", error);
        return;
    }
    // Used when the settings give no conversion data object.
    nlohmann::json data = nlohmann::json{{"af_status", "Organic"}};
    // Replaces the default as a whole and does not merge with it, so af_status is present only if
    // the settings name it.
    if (auto found = settings.find("conversionData"); found != settings.end() && found->is_object()) data = *found;
    // A value from the settings wins. Settings of {"af_status": "Non-organic"} on a first launch
    // arrive with "is_first_launch": true added.
    if (!data.contains("is_first_launch")) data["is_first_launch"] = firstLaunch;
    Record("onConversionDataSuccess", nlohmann::json::array({listener, data}));
    // The listener gets the data as JSON text, which CallbackStringToDictionary turns back into an
    // object.
    Engine::SceneMessages::Send(listener, "onConversionDataSuccess", data.dump());
}

void AppsFlyer::setCustomerUserId(const std::string& id) {
    Record("setCustomerUserId", nlohmann::json::array({id}));
}

void AppsFlyer::setAppInviteOneLinkID(const std::string& oneLinkId) {
    Record("setAppInviteOneLinkID", nlohmann::json::array({oneLinkId}));
}

void AppsFlyer::updateServerUninstallToken(const std::string& token) {
    Record("updateServerUninstallToken", nlohmann::json::array({token}));
}

// Missing parameters are logged as null and an empty map as {}, so the log tells the two apart.
void AppsFlyer::sendEvent(const std::string& name, const std::optional<StringMap>& parameters) {
    Record("sendEvent", nlohmann::json::array({name, parameters ? ToJson(*parameters) : nlohmann::json()}));
}

void AppsFlyer::logAdRevenue(const AFAdRevenueData& data, const StringMap& parameters) {
    Record("logAdRevenue", nlohmann::json::array({data.monetizationNetwork, ToString(data.mediationNetwork),
                                                  data.currencyIso4217Code, data.eventRevenue, ToJson(parameters)}));
}

void AppsFlyer::setAdditionalData(const StringMap& data) {
    Record("setAdditionalData", nlohmann::json::array({ToJson(data)}));
}

// Returns the stored id, or makes and stores one. An empty file or first line counts as no id.
std::string AppsFlyer::getAppsFlyerId() {
    const std::filesystem::path file = IdFile();
    {
        // The inner block closes the file for reading before it is opened again for writing.
        std::ifstream in(file, std::ios::binary);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    const std::string id = MakeId();
    // A folder that cannot be made raises no error here; the new id is returned either way.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    // The temporary stream is closed at the end of the statement, so the file is written out
    // before the id is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << id << '\n';
    return id;
}

// Both ways to fail, broken text and JSON that is no object, reach the caller as
// std::runtime_error.
nlohmann::json AppsFlyer::CallbackStringToDictionary(const std::string& text) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(e.what());
    }
    // Valid JSON such as null, 5 or [] is refused here.
    if (!parsed.is_object()) throw std::runtime_error("The conversion data is not a JSON object.");
    return parsed;
}

// Forgets the listener only. The id file stays, so a later start does not count as the first
// launch.
void AppsFlyer::Reset() {
    ListenerObject().clear();
}

// The store parameter has no name because it is not read.
void AppsFlyerPurchaseConnector::init(const std::string& listenerObject, Store) {
    Record("AppsFlyerPurchaseConnector.init", nlohmann::json::array({listenerObject, "GOOGLE"}));
}

void AppsFlyerPurchaseConnector::setIsSandbox(bool flag) {
    Record("AppsFlyerPurchaseConnector.setIsSandbox", nlohmann::json::array({flag}));
}

void AppsFlyerPurchaseConnector::setAutoLogPurchaseRevenue(const std::vector<AutoLogPurchaseRevenueOptions>& options) {
    nlohmann::json names = nlohmann::json::array();
    for (AutoLogPurchaseRevenueOptions option : options)
        names.push_back(option == AutoLogPurchaseRevenueOptions::AutoLogPurchaseRevenueOptionsInAppPurchases
                            ? "AutoLogPurchaseRevenueOptionsInAppPurchases"
                            : "AutoLogPurchaseRevenueOptionsAutoRenewableSubscriptions");
    // The extra array keeps the list together as one argument: two options are logged as [["...",
    // "..."]], none as [[]].
    Record("AppsFlyerPurchaseConnector.setAutoLogPurchaseRevenue", nlohmann::json::array({names}));
}

void AppsFlyerPurchaseConnector::setPurchaseRevenueValidationListeners(bool flag) {
    Record("AppsFlyerPurchaseConnector.setPurchaseRevenueValidationListeners", nlohmann::json::array({flag}));
}

void AppsFlyerPurchaseConnector::build() {
    Record("AppsFlyerPurchaseConnector.build");
}

void AppsFlyerPurchaseConnector::startObservingTransactions() {
    Record("AppsFlyerPurchaseConnector.startObservingTransactions");
}

} // namespace Sdk::Attribution
