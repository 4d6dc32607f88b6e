/*
 * Implements the service interfaces in memory: some calls become lines in an EventLog, others
 * answer from public fields that a test fills. The recording classes keep a reference to the log,
 * so it must outlive them. To drive the code under test the other way, a test invokes the public
 * events or calls Update; setting a field raises nothing. Recorded vectors and maps are read
 * without a lock, so read them once the work that writes them has ended.
 */
#pragma once
// Recording stand-ins of the services the business logic reports to, and scripted ads controllers.
// Every stream writes "<stream>: <event>" lines into one shared log, so tests can check the order
// across streams.
#include "framework/ads/IAdvertisementsService.h"
#include "framework/analytics/facebook/IFacebookService.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/business/purchases/IInAppPurchasesService.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/remoteconfig/IFirebaseRemoteConfigService.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vantrel::BusinessLogic::Testing {

// Safe to append to from several threads: lines stay whole, and their order is the order in which
// the Add calls got the lock.
class EventLog {
public:
    void Add(std::string line) {
        std::lock_guard lock(_mutex);
        _lines.push_back(std::move(line));
    }
    // Returns a copy, so the caller can loop over it while other threads keep adding.
    std::vector<std::string> Lines() const {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // The lines of one stream ("firebase"), without the stream's prefix.
    std::vector<std::string> Of(const std::string& stream) const {
        // Works on the copy from Lines and takes no lock here, because std::mutex must not be
        // locked twice by one thread. Of("firebase") turns "firebase: level_up" into "level_up";
        // the colon and space in the prefix keep out a stream whose name merely begins the same
        // way.
        std::vector<std::string> lines;
        const std::string prefix = stream + ": ";
        for (const std::string& line : Lines())
            if (line.starts_with(prefix)) lines.push_back(line.substr(prefix.size()));
        return lines;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

class RecordingFirebase final : public CoreService, public Firebase::IFirebaseService {
public:
    explicit RecordingFirebase(EventLog& log) : _log(log) {}
    std::map<std::string, std::string> properties;
    // Filled together with parameters by the LogEvent overload that takes values, so entry i of
    // both vectors belongs to the same call. Events logged by name alone appear in neither.
    std::vector<std::thread::id> eventThreads;
    std::vector<Firebase::FirebaseEventParameters> parameters;

    void LogEvent(std::string_view name) override { _log.Add("firebase: " + std::string(name)); }
    void LogEvent(std::string_view name, const Firebase::FirebaseEventParameters& values) override {
        {
            // The lock covers just the two vectors and is released before the log takes its own.
            std::lock_guard lock(_mutex);
            eventThreads.push_back(std::this_thread::get_id());
            parameters.push_back(values);
        }
        std::string line = "firebase: " + std::string(name);
        // Only text values enter the line. An event "start" with level 3 and mode "hard" gives
        // "firebase: start mode=hard"; the number can be checked through parameters.
        for (const auto& [key, value] : values)
            if (const auto* text = std::get_if<std::string>(&value.storage())) line += " " + key + "=" + *text;
        _log.Add(line);
    }
    void LogEventOnce(std::string_view name) override {
        std::lock_guard lock(_mutex);
        // emplace reports true for the first insertion of a name, so repeats add no line. Clearing
        // the EventLog does not forget the names: an event logged once before Clear stays silent
        // after it.
        if (_once.emplace(name, true).second) _log.Add("firebase: " + std::string(name));
    }
    void SetConsent(bool) override {}
    void SetUserId(std::string_view) override {}
    void SetUserPropertyString(std::string_view name, const std::optional<std::string>& value) override {
        properties[std::string(name)] = value.value_or("<none>");
    }
    std::optional<std::string> AppInstanceId() const override { return std::nullopt; }
    void SetAppInstanceId(std::optional<std::string>) override {}
    bool HasConsent() const override { return true; }
    Engine::Event<bool>& HasConsentChanged() override { return _changed; }

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    EventLog& _log;
    std::mutex _mutex;
    std::map<std::string, bool, std::less<>> _once;
    Engine::Event<bool> _changed;
};

// status and data are independent fields, so a test has to set both to describe one conversion
// result, and then invoke received or failed itself if handlers should hear of it.
class RecordingAttribution final : public CoreService, public Attribution::IAttributionService {
public:
    explicit RecordingAttribution(EventLog& log) : _log(log) {}
    Attribution::ConversionStatus status = Attribution::ConversionStatus::Unspecified;
    std::optional<Attribution::ConversionMap> data;
    std::vector<Attribution::StringMap> additionalData;
    std::vector<Attribution::AdRevenueMediation> mediations;

    Engine::Event<Attribution::ConversionMap>& ConversionDataReceived() override { return received; }
    Engine::Event<std::string>& ConversionDataFailed() override { return failed; }
    Engine::Event<>& AttributionProviderStarted() override { return _started; }
    Attribution::ConversionStatus ConversionDataStatus() const override { return status; }
    bool IsAttributionProviderStarted() const override { return true; }
    std::string UniqueDeviceId() const override { return {}; }
    std::optional<Attribution::ConversionMap> ConversionData() const override { return data; }
    void StartAttributionProvider() override {}
    void SetCustomUserId(const std::string&) override {}
    void SendEvent(const std::string& name) override { _log.Add("attribution: " + name); }
    // Drops the parameters, so both overloads leave the same line.
    void SendEvent(const std::string& name, const std::optional<Attribution::StringMap>&) override { SendEvent(name); }
    void TrackPurchase(double, const std::string&, const std::string&) override {}
    void LogAdRevenue(const std::string& network, Attribution::AdRevenueMediation mediation, double revenue,
                      const std::string& currency, const Attribution::StringMap& values) override {
        {
            // The mediation is kept in its own vector because the log line doesn't show it.
            std::lock_guard lock(_mutex);
            mediations.push_back(mediation);
        }
        char amount[64];
        // %g keeps six significant digits and drops trailing zeros: 0.0100 prints as 0.01 and
        // 0.000001 as 1e-06. A full line reads "attribution: revenue ironsource 0.01 USD
        // ad_unit=banner", and without that key it ends in "ad_unit=".
        std::snprintf(amount, sizeof amount, "%g", revenue);
        _log.Add("attribution: revenue " + network + " " + amount + " " + currency + " ad_unit=" +
                 (values.contains("ad_unit") ? values.at("ad_unit") : ""));
    }
    // Keeps one map per call in call order, empty ones included, and writes no line to the log.
    void SetAdditionalData(const Attribution::StringMap& values) override { additionalData.push_back(values); }

    Engine::Event<Attribution::ConversionMap> received;
    Engine::Event<std::string> failed;

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    EventLog& _log;
    std::mutex _mutex;
    Engine::Event<> _started;
};

class RecordingSocial final : public CoreService, public Facebook::IFacebookService {
public:
    explicit RecordingSocial(EventLog& log) : _log(log) {}

    // These three accessors return the same event object, so raising one of them reaches the
    // handlers added through the others.
    Engine::Event<>& SdkInitialized() override { return _other; }
    Engine::Event<>& ViewWillShow() override { return _other; }
    Engine::Event<>& ViewClosed() override { return _other; }
    bool IsSdkInitialized() const override { return true; }
    bool IsLoggedIn() const override { return false; }
    void InitializeSdk() override {}
    // The callback is dropped, here as in the graph, share and invite calls, so code that waits
    // for a result gets none.
    void FacebookLogin(const std::vector<std::string>&, std::function<void(const Facebook::LoginResult&)>) override {}
    void FacebookLogin(const std::vector<std::string>&, bool, std::function<void(const Facebook::LoginResult&)>) override {}
    void FacebookLogout() override {}
    void LogEvent(const std::string& name) override { _log.Add("social: " + name); }
    // Logs the name alone; the value and the parameters are not recorded.
    void LogEvent(const std::string& name, std::optional<float>, const Facebook::FbParameters&) override { LogEvent(name); }
    void LogPurchase(float, const std::string&) override {}
    void LogPurchase(float, const std::string&, const Facebook::FbParameters&) override {}
    void LogLevelEvent(int) override {}
    void LogCompletedTutorial(const std::string&, bool) override {}
    void LogSpentCreditsEvent(const std::string&, const std::string&, float) override {}
    void GraphApiCall(const std::string&, Plugins::Social::HttpMethod, std::function<void(const Facebook::GraphApiResult&)>) override {}
    void GraphApiCall(const std::string&, Plugins::Social::HttpMethod, const Facebook::FormMap&,
                      std::function<void(const Facebook::GraphApiResult&)>) override {}
    void ShareLink(const std::string&, std::function<void(const Facebook::ShareResult&)>) override {}
    void Invite(const std::string&, std::function<void(const Facebook::InviteResult&)>) override {}

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    EventLog& _log;
    Engine::Event<> _other;
};

class FakePurchases final : public CoreService, public InAppPurchases::IInAppPurchasesService {
public:
    Engine::Event<const InAppPurchases::PurchaseRecord&>& PurchaseUpdated() override { return purchaseUpdated; }
    Engine::Event<const InAppPurchases::PurchaseRecord&>& SubscriptionRenewed() override { return subscriptionRenewed; }
    // Handlers receive the record by reference, so it must live until the invocation returns, and
    // a handler that needs it longer has to copy it.
    Engine::Event<const InAppPurchases::PurchaseRecord&> purchaseUpdated;
    Engine::Event<const InAppPurchases::PurchaseRecord&> subscriptionRenewed;

protected:
    void Initialize() override {}
    void Deinitialize() override {}
};

// Remote values handed out as one set; a fetch ends at once with the values, or fails.
class FakeRemoteConfig final : public CoreService, public Firebase::IFirebaseRemoteConfigService {
public:
    Firebase::RemoteConfigValues values;
    bool fail = false;
    int fetches = 0;

    Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return _initialized; }
    Engine::Event<const Firebase::RemoteConfigValues&>& RemoteConfigLoadingSucceeded() override { return _succeeded; }
    Engine::Event<>& RemoteConfigLoadingFailed() override { return _failed; }
    Engine::Event<const Firebase::RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() override {
        return updated;
    }
    bool IsRemoteConfigInitialized() const override { return true; }
    // Follows the fail flag alone, so it is true before the first fetch unless fail is set.
    bool IsRemoteConfigLoaded() const override { return !fail; }
    bool IsFetching() const override { return false; }
    const Firebase::RemoteConfigValues& RemoteConfig() const override { return values; }
    // Does not count as a fetch and reports nothing; the overload with callbacks is the one that
    // does both.
    void FetchRemoteConfig() override {}
    // The chosen callback runs before this method returns, so callers must be ready for the answer
    // during the call. Failed fetches count too, and an empty callback is skipped.
    void FetchRemoteConfig(SuccessCallback success, FailCallback failure) override {
        ++fetches;
        if (fail) {
            if (failure) failure();
        } else if (success) {
            success(values);
        }
    }
    // Ignores fail and does not raise fetches. The result is a copy taken when the coroutine body
    // runs, so later edits to values don't reach it.
    Engine::Awaitable<std::shared_ptr<const Firebase::RemoteConfigValues>> FetchRemoteConfigAsync() override {
        co_return std::make_shared<const Firebase::RemoteConfigValues>(values);
    }
    // Sends the current values with the given list of names and does not compare the two, so
    // change values first and name the keys that changed.
    void Update(std::vector<std::string> changed) { updated.Invoke(values, changed); }

    Engine::Event<const Firebase::RemoteConfigValues&, const std::vector<std::string>&> updated;

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<> _initialized;
    Engine::Event<const Firebase::RemoteConfigValues&> _succeeded;
    Engine::Event<> _failed;
};

} // namespace Vantrel::BusinessLogic::Testing
