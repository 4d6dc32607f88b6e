/*
 * Reports ad fills, displays, failures and clicks to the analytics services and turns install
 * conversion data into Firebase user properties. The constructor looks up the services, logs the
 * screen size event and applies the node's click flags, which SetConfiguration can later replace
 * with remote values and TrackAdClick reads. ConversionDataReceived also stores the ad network
 * under the key AdImpressionTracking reads for its source lists. A null service is skipped, and
 * history records only what was handed to a service.
 */
#include "framework/business/BasicAnalyticsTracking.h"

#include "engine/device/DisplayMetrics.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaValue.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "framework/analytics/facebook/IFacebookService.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/business/AdImpressionTracking.h"
#include "framework/business/RevenueText.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace Vantrel::BusinessLogic {

namespace {

constexpr const char* ClassName = "BasicAnalyticsTracking";

// An absent key leaves the flag alone, so the node's value acts as the default. A present key
// overrides it both ways: a node's true becomes false when the remote text doesn't read as true.
void ReadFlag(const Firebase::RemoteConfigValues& remote, std::string_view key, bool& flag) {
    if (const auto found = remote.find(key); found != remote.end()) flag = RevenueText::IsTrue(found->second);
}

// The value's text; a value that is no text throws, like a failed cast.
std::string Text(const nlohmann::json& value) {
    // The number 5 gives "Unable to cast object of type 'number' to type 'System.String'.", which
    // ConversionDataReceived catches and logs.
    if (!value.is_string()) throw std::runtime_error("Unable to cast object of type '" + std::string(value.type_name()) +
                                                     "' to type 'System.String'.");
    return value.get<std::string>();
}

// A JSON null counts as absent. The pointer refers into data, so it is valid only while data lives
// unchanged.
const nlohmann::json* Present(const Attribution::ConversionMap& data, const char* key) {
    const auto found = data.find(key);
    if (found == data.end() || found->is_null()) return nullptr;
    return &*found;
}

// Turns a null result into an exception, so IsTablet ends in its catch block instead of calling a
// method on a null object.
Engine::JavaObject NonNull(Engine::JavaValue value, const char* what) {
    Engine::JavaObject object = value.As<Engine::JavaObject>();
    if (object.isNull()) throw std::runtime_error(std::string(what) + " returned null");
    return object;
}

} // namespace

BasicAnalyticsTracking::BasicAnalyticsTracking(const Configuration::BusinessLogicConfigNode& node)
    : _eventHistory(std::make_shared<EventHistory>(ClassName)) {
    _facebookService = CoreSeam::GetService<Facebook::IFacebookService>();
    _attributionService = CoreSeam::GetService<Attribution::IAttributionService>();
    _firebaseService = CoreSeam::GetService<Firebase::IFirebaseService>();
    // IsTablet also answers false when the screen can't be measured, so the event goes out then
    // too. Without Firebase the Java calls are not made at all.
    if (_firebaseService && !IsTablet()) {
        _firebaseService->LogEventOnce("no_tablet");
        _eventHistory->AddToHistory("firebase: no_tablet");
    }
    SetConfiguration(node, nullptr);
}

void BasicAnalyticsTracking::SetConfiguration(const Configuration::BusinessLogicConfigNode& node,
                                              const Firebase::RemoteConfigValues* remote) {
    // Each call starts again from the node, so a remote override from an earlier call doesn't
    // survive one with a null remote or the import off.
    _facebookMediationClickedEvents = node.facebookMediationClickedEvents;
    _mmpMediationClickedEvents = node.mmpMediationClickedEvents;
    _facebookCrossPromotionClickedEvents = node.facebookCrossPromotionClickedEvents;
    _mmpCrossPromotionClickedEvents = node.mmpCrossPromotionClickedEvents;
    if (!remote || !node.importFirebaseConfig) return;
    ReadFlag(*remote, "MEDIATION_CLICK_FB", _facebookMediationClickedEvents);
    ReadFlag(*remote, "MEDIATION_CLICK_MMP", _mmpMediationClickedEvents);
    ReadFlag(*remote, "CP_CLICK_FB", _facebookCrossPromotionClickedEvents);
    ReadFlag(*remote, "CP_CLICK_MMP", _mmpCrossPromotionClickedEvents);
}

void BasicAnalyticsTracking::TrackAdFill(const std::string& adType) {
    if (!_firebaseService) return;
    _firebaseService->LogEvent("ad_fill", Firebase::FirebaseEventParameters().Set("ad_type", adType));
    _eventHistory->AddToHistory("ad_fill: " + adType);
}

void BasicAnalyticsTracking::TrackAdDisplay(const std::string& adType, const std::string& placement) {
    if (!_firebaseService) return;
    _firebaseService->LogEvent("ad", Firebase::FirebaseEventParameters().Set("ad_type", adType).Set("ad_location", placement));
    // A rewarded ad sends "ad_video" in addition to "ad", but both share one history line.
    if (adType == "rewarded")
        _firebaseService->LogEvent("ad_video", Firebase::FirebaseEventParameters().Set("ad_location", placement));
    _eventHistory->AddToHistory("ad: " + adType + " - " + placement);
}

void BasicAnalyticsTracking::TrackAdFail(const std::string& adType, const std::string& placement) {
    if (!_firebaseService) return;
    _firebaseService->LogEvent("ad_fail",
                               Firebase::FirebaseEventParameters().Set("ad_type", adType).Set("ad_location", placement));
    _eventHistory->AddToHistory("ad_fail: " + adType + " - " + placement);
}

void BasicAnalyticsTracking::TrackAdClick(bool isCrossPromotion) {
    // The kind of click picks which pair of flags applies. A cross promotion click with only the
    // Facebook flag of its pair set sends "cp_click" to Facebook and nothing to attribution.
    const bool social = isCrossPromotion ? _facebookCrossPromotionClickedEvents : _facebookMediationClickedEvents;
    const bool attribution = isCrossPromotion ? _mmpCrossPromotionClickedEvents : _mmpMediationClickedEvents;
    const std::string name = isCrossPromotion ? "cp_click" : "mediation_click";
    if (social && _facebookService) {
        _facebookService->LogEvent(name);
        _eventHistory->AddToHistory("facebook: " + name);
    }
    if (attribution && _attributionService) {
        _attributionService->SendEvent(name);
        _eventHistory->AddToHistory("mmp: " + name);
    }
}

void BasicAnalyticsTracking::ConversionDataReceived(const Attribution::ConversionMap& data) {
    if (data.is_null() || !data.is_object()) return;
    Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
    try {
        // Without a status, neither the user property nor the stored source changes.
        if (const nlohmann::json* status = Present(data, "af_status")) {
            const nlohmann::json* source = Present(data, "media_source");
            std::string network = "organic";
            // "Non-organic" with a media source of "net_a" gives "net_a". "Non-organic" without a
            // source, or another status with one, stays "organic". The source is read as text only
            // in the first case, so a source that is no text throws only there.
            if (Text(*status) == "Non-organic" && source) network = Text(*source);
            if (_firebaseService) _firebaseService->SetUserPropertyString("ad_network", network);
            // Stored even without Firebase, since the revenue lists depend on it.
            store.SetString(AdImpressionTracking::AdSourceKey, network);
        }
        // One try block covers all the steps, so a campaign that is no text also skips the
        // creative, while the network set above is kept.
        if (const nlohmann::json* campaign = Present(data, "campaign"))
            if (_firebaseService) _firebaseService->SetUserPropertyString("campaign", Text(*campaign));
        if (const nlohmann::json* creative = Present(data, "af_ad"))
            if (_firebaseService) _firebaseService->SetUserPropertyString("creative", Text(*creative));
    } catch (const std::exception& error) {
        Log::WarningFormat("AppsFlyerProvider :: onConversionDataSuccess :: {0}", error.what());
    }
}

void BasicAnalyticsTracking::ConversionDataFail(const std::string& error) {
    Log::WarningFormat("{0} :: {1} :: Fail to received conversion data with error => {2}", ClassName, "ConversionDataFail",
                       error);
    // Only the user property changes. The stored ad source stays, so the revenue lists go on using
    // the last known network.
    if (_firebaseService) _firebaseService->SetUserPropertyString("ad_network", std::string("unknown"));
}

// Works out the physical screen diagonal in inches from pixels and dots per inch. At 320 dpi, 2560
// by 1600 pixels make 8 by 5 inches, a diagonal of about 9.4. A failed step answers false.
bool BasicAnalyticsTracking::IsTablet() {
    try {
        const Engine::JavaObject activity = Engine::JavaActivity::Current();
        if (activity.isNull()) return false;
        const Engine::JavaObject windowManager = NonNull(activity.Call("getWindowManager"), "getWindowManager");
        const Engine::JavaObject display = NonNull(windowManager.Call("getDefaultDisplay"), "getDefaultDisplay");
        const Engine::JavaObject metrics = Engine::JavaObject::New(Engine::DisplayMetrics::ClassName, {});
        if (metrics.isNull()) return false;
        // Android fills the passed metrics object in place, so the densities must be read after
        // this call.
        display.Call("getMetrics", Engine::JavaArgsOf(metrics));
        // The negated comparisons below also reject NaN, and they keep a zero density out of the
        // divisions.
        const float xdpi = metrics.Get<float>("xdpi");
        const float ydpi = metrics.Get<float>("ydpi");
        // Metrics that were never filled are unreadable.
        if (!(xdpi > 0.0f) || !(ydpi > 0.0f)) return false;
        const float height = static_cast<float>(Engine::Screen::height()) / ydpi;
        const float width = static_cast<float>(Engine::Screen::width()) / xdpi;
        const double diagonal = std::sqrt(static_cast<double>(height) * static_cast<double>(height) +
                                          static_cast<double>(width) * static_cast<double>(width));
        return diagonal >= TabletDiagonalInches;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace Vantrel::BusinessLogic
