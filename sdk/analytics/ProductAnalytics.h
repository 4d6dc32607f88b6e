#pragma once
// The desktop form of the product-analytics SDK: it keeps a distinct id and a device id of its own,
// turns every call into a record and posts the records as JSON batches to its receiver over verified
// HTTPS. Records wait in a spool file (rewritten whole and renamed, at the end of every frame that
// changed it, at quit and once accepted, so a kill never leaves half a file) until the receiver has
// accepted them; a failed upload keeps them and is retried with
// a doubling back-off. Uploads run every few seconds, whenever a batch is full, at Flush() and when
// the application quits (for a moment only: what is not accepted by then waits for the next start).
// Main thread only.
//
// The settings section "productAnalytics" of the stand-in settings: "receiverUrl" (used instead of the
// address given at creation when not empty), "uploadIntervalSeconds", "batchSize", "spoolLimit",
// "quitUploadSeconds" (how long the quit waits for the last upload, 0.25 s by default).
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "sdk/analytics/AnalyticsTypes.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Sdk::Analytics {

class ProductAnalytics {
public:
    using DynamicSuperProperties = std::function<Properties()>;

    ProductAnalytics(std::string appId, std::string serverUrl, SdkMode mode, Engine::TimeSpan zoneOffset);
    ~ProductAnalytics();
    ProductAnalytics(const ProductAnalytics&) = delete;
    ProductAnalytics& operator=(const ProductAnalytics&) = delete;

    // Reads the ids and the spool of earlier runs and starts uploading; once.
    void Init();
    // Drives the uploads; the host object calls it every frame.
    void Update();

    void Track(const std::string& eventName, const Properties& properties);
    void Track(const std::string& eventName, const Properties& properties, Engine::DateTime eventTime);
    void Track(const EventRecord& record);
    // The next track of the event carries "#duration": the seconds since this call.
    void TimeEvent(const std::string& eventName);

    void UserSet(const Properties& properties, std::optional<Engine::DateTime> time = std::nullopt);
    void UserSetOnce(const Properties& properties, std::optional<Engine::DateTime> time = std::nullopt);
    void UserAdd(const Properties& properties, std::optional<Engine::DateTime> time = std::nullopt);
    void UserAppend(const Properties& properties, std::optional<Engine::DateTime> time = std::nullopt);
    void UserUnset(const std::vector<std::string>& names, std::optional<Engine::DateTime> time = std::nullopt);
    void UserDelete(std::optional<Engine::DateTime> time = std::nullopt);

    void SetSuperProperties(const Properties& properties);
    void UnsetSuperProperty(const std::string& name);
    Properties GetSuperProperties() const { return _superProperties; }
    void ClearSuperProperties();
    void SetDynamicSuperProperties(DynamicSuperProperties provider);
    Properties GetDynamicSuperProperties() const;
    // What the SDK adds to every event about the application and the device.
    Properties GetPresetProperties() const;

    void Identify(const std::string& distinctId);
    void Login(const std::string& accountId);
    void Logout();
    std::string GetDistinctId() const { return _distinctId; }
    std::string GetDeviceId() const { return _deviceId; }

    // Stops recording and drops what waits; with deletion the user's deletion is sent first.
    void OptOutTracking();
    void OptOutTrackingAndDeleteUser();
    void OptInTracking();
    // While disabled, calls record nothing.
    void EnableTracking(bool enabled);
    // Starts an upload now, whatever the interval and the back-off.
    void Flush();

    // The record times follow this clock (milliseconds since 1970, UTC) from now on.
    void CalibrateTime(std::int64_t timestampMilliseconds);
    // Without an NTP client on the desktop the device clock stays in use; the server is kept.
    void CalibrateTimeWithNtp(const std::string& ntpServer);
    const std::string& NtpServer() const { return _ntpServer; }

    void SetNetworkType(NetworkType type) { _networkType = type; }
    NetworkType GetNetworkType() const { return _networkType; }
    void EnableAutoTrack(AutoTrackEventType events, const Properties& properties = {});
    void SetAutoTrackProperties(AutoTrackEventType events, const Properties& properties);
    AutoTrackEventType GetAutoTrackEvents() const { return _autoTrackEvents; }

    const std::string& AppId() const { return _appId; }
    const std::string& ReceiverUrl() const { return _receiverUrl; }
    SdkMode Mode() const { return _mode; }
    // Records waiting for the receiver, oldest first.
    std::vector<nlohmann::ordered_json> Pending() const { return {_queue.begin(), _queue.end()}; }
    bool Uploading() const;
    // Where the SDK keeps its files (below the persistent data folder).
    static std::filesystem::path Folder();

private:
    struct Upload;
    using Clock = std::chrono::steady_clock;

    void Enqueue(nlohmann::ordered_json record);
    nlohmann::ordered_json MakeRecord(std::string_view type, std::optional<Engine::DateTime> time) const;
    void UserOperation(std::string_view type, const Properties& properties, std::optional<Engine::DateTime> time);
    bool Recording() const { return _initialized && _enabled && !_optedOut; }
    Engine::DateTime Now() const;

    void StartUpload(double timeoutSeconds = 10.0);
    void FinishUpload();
    void UploadAtQuit();
    void WriteSpool();
    void LoadSpool();
    void LoadIdentity();
    void SaveIdentity() const;

    std::string _appId;
    std::string _receiverUrl;
    SdkMode _mode;
    Engine::TimeSpan _zoneOffset;
    double _uploadInterval = 5.0;
    double _quitUploadSeconds = 0.25;
    std::size_t _batchSize = 50;
    std::size_t _spoolLimit = 10000;

    bool _initialized = false;
    bool _enabled = true;
    bool _optedOut = false;
    NetworkType _networkType = NetworkType::ALL;
    AutoTrackEventType _autoTrackEvents = AutoTrackEventType::None;
    Properties _autoTrackProperties;
    std::string _distinctId;
    std::string _deviceId;
    std::string _accountId;
    Properties _superProperties;
    DynamicSuperProperties _dynamicSuperProperties;
    std::map<std::string, Clock::time_point> _timedEvents;
    std::chrono::milliseconds _clockOffset{0};
    std::string _ntpServer;

    std::deque<nlohmann::ordered_json> _queue;
    bool _spoolDirty = false; // records added since the spool was last written
    bool _spoolFailing = false; // the last spool write failed (said once, until one succeeds)
    bool _offline = false;      // uploads find no network (said once, until one is accepted)
    bool _warnedFull = false;
    std::unique_ptr<Upload> _upload;
    Clock::time_point _nextUpload; // the next upload by the interval
    Clock::time_point _retryAt;    // no upload before this after a failure
    double _backOff = 0;
    Engine::Event<>::Handler _quitHandler;
};

} // namespace Sdk::Analytics
