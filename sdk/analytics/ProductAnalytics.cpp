/*
 * Turns tracking calls into JSON records and delivers them in batches by HTTPS POST. Track and the
 * user operations build a record from the current ids and hand it to Enqueue, which puts it at the
 * back of one queue; StartUpload copies a batch from the front, and FinishUpload removes those
 * records once the receiver has answered with a 2xx status. Update, called once per frame, writes
 * the queue to the spool file when it has changed and moves the uploads along. At most one upload
 * runs at a time, and its record count refers to the front of the queue, so whatever removes
 * records there must keep that count right. Init has to run first: until then nothing is recorded,
 * sent or written.
 */
#include "sdk/analytics/ProductAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/device/Device.h"
#include "engine/io/Directories.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "sdk/common/StandInSettings.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace Sdk::Analytics {

namespace {

// Ceiling of the doubling wait in FinishUpload. With a 5 s interval, failures in a row wait 10,
// 20, 40, 80 and 160 s, then 300 s instead of 320.
constexpr double MaxBackOffSeconds = 300.0;
// How long the last uploads may hold up the quit, in all (an exit should follow the last frame within
// half a second).

std::string NewId() {
    std::array<std::uint8_t, 16> bytes{};
    Engine::SecureRandom::Fill(bytes);
    // Marks the id as a version 4 (random) UUID: the high half of byte 6 becomes 4, so the third
    // group starts with the digit 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become binary 10, the standard UUID variant: 0xC7 turns into
    // 0x87, and the fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before bytes 4, 6, 8 and 10 give the usual 8-4-4-4-12 grouping, 36 characters in
        // all.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

// "yyyy-MM-dd HH:mm:ss.fff".
std::string FormatTime(Engine::DateTime time) {
    // The format takes 23 characters plus the terminator for a four-digit year; snprintf cuts off
    // rather than overruns.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second(), time.Millisecond());
    return text;
}

// A missing or non-numeric setting yields the fallback, and a number below the minimum is raised
// to it. A batchSize of 0 thus becomes 1, which keeps a batch from ever being empty.
double SettingNumber(const nlohmann::json& section, const char* name, double fallback, double least) {
    const auto it = section.find(name);
    if (it == section.end() || !it->is_number()) return fallback;
    return std::max(it->get<double>(), least);
}

// A finished request is not yet a success: a 204 counts as accepted, while a 404 or 503 keeps the
// records just as a broken connection does.
bool Accepted(const Engine::HttpResponse& response) {
    return !response.IsNetworkError() && response.statusCode >= 200 && response.statusCode < 300;
}

// Text for the failure warning: the name of the network error, or for example "status 503" when
// the server did answer.
std::string Outcome(const Engine::HttpResponse& response) {
    if (response.IsNetworkError()) return std::string(Engine::HttpErrorName(response.error));
    return "status " + std::to_string(response.statusCode);
}

} // namespace

// The request under way. It holds no records of its own; they stay in the queue until they are
// accepted, and the count tells how many at its front belong to this batch.
struct ProductAnalytics::Upload {
    Engine::HttpOperation operation;
    std::size_t count = 0; // records of the batch, from the front of the queue
};

// Only takes in the settings; files, the quit handler and uploads wait for Init. An empty or
// non-text receiverUrl leaves the address passed in.
ProductAnalytics::ProductAnalytics(std::string appId, std::string serverUrl, SdkMode mode,
                                   Engine::TimeSpan zoneOffset)
    : _appId(std::move(appId)), _receiverUrl(std::move(serverUrl)), _mode(mode), _zoneOffset(zoneOffset) {
    const nlohmann::json section = StandInSettings::Section("productAnalytics");
    if (const auto url = section.find("receiverUrl"); url != section.end() && url->is_string() && !url->get_ref<const std::string&>().empty())
        _receiverUrl = url->get<std::string>();
    _uploadInterval = SettingNumber(section, "uploadIntervalSeconds", 5.0, 0.0);
    // The cast drops a fraction, so 2.7 means batches of 2.
    _batchSize = static_cast<std::size_t>(SettingNumber(section, "batchSize", 50, 1));
    _spoolLimit = static_cast<std::size_t>(SettingNumber(section, "spoolLimit", 10000, 1));
    _quitUploadSeconds = SettingNumber(section, "quitUploadSeconds", 0.25, 0.0);
    // The wait starts at the interval and is doubled before its first use, so the first retry
    // comes after twice the interval.
    _backOff = _uploadInterval;
}

ProductAnalytics::~ProductAnalytics() {
    // The handler captures this object, so it must be gone from the event before the object is.
    if (_quitHandler) Engine::Application::quitting -= _quitHandler;
    // Nothing is lost by aborting: the batch is still in the queue and goes into the spool with
    // the rest.
    if (_upload) _upload->operation.Abort();
    if (_spoolDirty) WriteSpool();
}

// The folder is common to all instances. The spool file carries the app id in its name, but
// identity.json does not, so instances with different app ids share their ids and the opt-out.
std::filesystem::path ProductAnalytics::Folder() {
    return std::filesystem::path(Engine::Directories::PersistentDataPath()) / "analytics";
}

void ProductAnalytics::Init() {
    if (_initialized) return;
    // Set before the loading, because LoadIdentity saves newly made ids and SaveIdentity does
    // nothing while this is false.
    _initialized = true;
    LoadIdentity();
    LoadSpool();
    // Records left from an earlier run wait one full interval too, unless a new record fills a
    // batch or Flush is called sooner. The cast is needed because fractional seconds do not
    // convert to clock ticks by themselves.
    _nextUpload = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_uploadInterval));
    _quitHandler = Engine::Application::quitting += [this] { UploadAtQuit(); };
    // rfind with position 0 can match only at the very start, which makes it a test for the
    // prefix.
    if (_receiverUrl.rfind("https://", 0) != 0)
        Engine::Debug::LogWarning("Analytics: the receiver '" + _receiverUrl +
                                  "' is no HTTPS address; records are kept and not sent");
}

// The device's UTC time shifted by the calibration, which is zero until CalibrateTime is called.
Engine::DateTime ProductAnalytics::Now() const {
    return Engine::WallClock::UtcNow() + _clockOffset;
}

// Builds the part that events and user operations share. The ids are copied in now, so a later
// Identify, Login or Logout does not change records already waiting. The ordered JSON type keeps
// the fields in the order they are added.
nlohmann::ordered_json ProductAnalytics::MakeRecord(std::string_view type,
                                                    std::optional<Engine::DateTime> time) const {
    nlohmann::ordered_json record;
    record["#type"] = type;
    // A time given by the caller is only converted to UTC; the calibration applies just to times
    // taken here.
    record["#time"] = FormatTime(time ? time->ToUniversalTime() : Now());
    // The offset goes out in hours with a fraction: five and a half hours become 5.5.
    record["#zone_offset"] = std::chrono::duration<double, std::ratio<3600>>(_zoneOffset).count();
    record["#distinct_id"] = _distinctId;
    record["#device_id"] = _deviceId;
    if (!_accountId.empty()) record["#account_id"] = _accountId;
    // The id is stored with the record, so a batch sent again after a failure or a restart carries
    // the same ids as before.
    record["#uuid"] = NewId();
    return record;
}

void ProductAnalytics::Track(const std::string& eventName, const Properties& properties) {
    Track(EventRecord{eventName, properties, std::nullopt});
}

void ProductAnalytics::Track(const std::string& eventName, const Properties& properties, Engine::DateTime eventTime) {
    Track(EventRecord{eventName, properties, eventTime});
}

// The other two overloads end here. A refused call leaves a running timer of the event in place,
// since the timer is looked up only after the check.
void ProductAnalytics::Track(const EventRecord& event) {
    if (!Recording()) return;
    nlohmann::ordered_json record = MakeRecord("track", event.eventTime);
    record["#event_name"] = event.eventName;
    // Preset, then super, then dynamic super properties; the event's own win over all of them.
    Properties merged = GetPresetProperties();
    for (const auto& [name, value] : _superProperties) merged.Set(name, value);
    // The provider runs once for every recorded event, so its values are those of this moment.
    for (const auto& [name, value] : GetDynamicSuperProperties()) merged.Set(name, value);
    for (const auto& [name, value] : event.properties) merged.Set(name, value);
    // A timer serves one event: it is erased here, and the next Track of that name has no duration
    // unless TimeEvent is called again. Being set after the merge, the measured value replaces a
    // "#duration" the caller passed.
    if (const auto timer = _timedEvents.find(event.eventName); timer != _timedEvents.end()) {
        const double seconds = std::chrono::duration<double>(Clock::now() - timer->second).count();
        // Rounded to whole milliseconds: 1.23456 s gives 1235 and then 1.235.
        merged.Set("#duration", static_cast<double>(std::llround(seconds * 1000.0)) / 1000.0);
        _timedEvents.erase(timer);
    }
    record["properties"] = merged.ToJson();
    Enqueue(std::move(record));
}

// A second call before the event restarts its timer. The steady clock keeps the duration free of
// changes to the wall clock and of CalibrateTime; timers are not saved across runs.
void ProductAnalytics::TimeEvent(const std::string& eventName) {
    if (!Recording()) return;
    _timedEvents[eventName] = Clock::now();
}

// Common path of the user calls. Unlike Track it adds no preset or super properties, so the record
// holds just what the caller names.
void ProductAnalytics::UserOperation(std::string_view type, const Properties& properties,
                                     std::optional<Engine::DateTime> time) {
    if (!Recording()) return;
    nlohmann::ordered_json record = MakeRecord(type, time);
    record["properties"] = properties.ToJson();
    Enqueue(std::move(record));
}

void ProductAnalytics::UserSet(const Properties& properties, std::optional<Engine::DateTime> time) {
    UserOperation("user_set", properties, time);
}
void ProductAnalytics::UserSetOnce(const Properties& properties, std::optional<Engine::DateTime> time) {
    UserOperation("user_setOnce", properties, time);
}
void ProductAnalytics::UserAdd(const Properties& properties, std::optional<Engine::DateTime> time) {
    UserOperation("user_add", properties, time);
}
void ProductAnalytics::UserAppend(const Properties& properties, std::optional<Engine::DateTime> time) {
    UserOperation("user_append", properties, time);
}
// The names travel as property keys, each with the value 0, so the record has the same shape as
// those of the other user calls.
void ProductAnalytics::UserUnset(const std::vector<std::string>& names, std::optional<Engine::DateTime> time) {
    Properties properties;
    for (const std::string& name : names) properties.Set(name, 0);
    UserOperation("user_unset", properties, time);
}
void ProductAnalytics::UserDelete(std::optional<Engine::DateTime> time) {
    UserOperation("user_del", {}, time);
}

// Merges into the present set: names not mentioned keep their values. Super properties live in
// memory alone and must be set again in each run.
void ProductAnalytics::SetSuperProperties(const Properties& properties) {
    for (const auto& [name, value] : properties) _superProperties.Set(name, value);
}
void ProductAnalytics::UnsetSuperProperty(const std::string& name) {
    _superProperties.Remove(name);
}
void ProductAnalytics::ClearSuperProperties() {
    _superProperties.Clear();
}
void ProductAnalytics::SetDynamicSuperProperties(DynamicSuperProperties provider) {
    _dynamicSuperProperties = std::move(provider);
}
// Calling an empty std::function would throw, so without a provider the result is an empty set.
Properties ProductAnalytics::GetDynamicSuperProperties() const {
    return _dynamicSuperProperties ? _dynamicSuperProperties() : Properties{};
}

// Read afresh for each event, so a SetNetworkType call shows from the next event on.
Properties ProductAnalytics::GetPresetProperties() const {
    return {{"#app_version", Engine::Application::version()},
            {"#bundle_id", Engine::Application::identifier()},
            {"#os", Engine::Device::operatingSystem()},
            {"#system_language", Engine::Device::locale()},
            {"#network_type", std::string(NetworkTypeName(_networkType))}};
}

// An empty id is ignored, because LoadIdentity treats an empty one as missing and would make a new
// one at the next start.
void ProductAnalytics::Identify(const std::string& distinctId) {
    if (distinctId.empty()) return;
    _distinctId = distinctId;
    SaveIdentity();
}
// An empty account id has the effect of Logout: MakeRecord then leaves the field out.
void ProductAnalytics::Login(const std::string& accountId) {
    _accountId = accountId;
    SaveIdentity();
}
void ProductAnalytics::Logout() {
    _accountId.clear();
    SaveIdentity();
}

void ProductAnalytics::OptOutTracking() {
    _optedOut = true;
    _timedEvents.clear();
    // The upload has to go together with the queue. If it stayed, its count would later be applied
    // to records made after a new opt-in, and FinishUpload would remove those unsent.
    if (_upload) {
        _upload->operation.Abort();
        _upload.reset();
    }
    _queue.clear();
    // Overwrites the file with an empty array, so the next start does not bring the dropped
    // records back.
    WriteSpool();
    SaveIdentity();
}

void ProductAnalytics::OptOutTrackingAndDeleteUser() {
    // Must come before the flag is set, since Recording() refuses every record once the user has
    // opted out. The queue is not cleared, so earlier records go out ahead of the deletion.
    UserDelete();
    // If the user had already opted out, the call above recorded nothing and there is no deletion
    // to send.
    const bool wasOptedOut = _optedOut;
    _optedOut = true;
    _timedEvents.clear();
    SaveIdentity();
    // The deletion still goes out: it is the last record this user sends.
    if (!wasOptedOut && !_queue.empty()) Flush();
}

void ProductAnalytics::OptInTracking() {
    _optedOut = false;
    SaveIdentity();
}

// Not saved, so each run starts enabled. Records already waiting are still uploaded while this is
// off.
void ProductAnalytics::EnableTracking(bool enabled) {
    _enabled = enabled;
}

// Does nothing while an upload is running, as a second one would replace it. One call starts one
// batch; further batches follow from FinishUpload or the interval.
void ProductAnalytics::Flush() {
    if (!_initialized || _upload || _queue.empty()) return;
    StartUpload();
}

// Keeps the difference and not the time itself: a given 1000500 against a device reading of
// 1000000 shifts later records by +500 ms.
void ProductAnalytics::CalibrateTime(std::int64_t timestampMilliseconds) {
    const auto device = std::chrono::duration_cast<std::chrono::milliseconds>(
        Engine::WallClock::UtcNow().time_since_epoch());
    _clockOffset = std::chrono::milliseconds(timestampMilliseconds) - device;
}

void ProductAnalytics::CalibrateTimeWithNtp(const std::string& ntpServer) {
    _ntpServer = ntpServer;
}

// Replaces the events and properties set before, whereas SetAutoTrackProperties adds to them.
void ProductAnalytics::EnableAutoTrack(AutoTrackEventType events, const Properties& properties) {
    _autoTrackEvents = events;
    _autoTrackProperties = properties;
}

void ProductAnalytics::SetAutoTrackProperties(AutoTrackEventType events, const Properties& properties) {
    // Events are bit flags, so OR keeps the earlier ones: 1 followed by 4 gives 5.
    _autoTrackEvents = static_cast<AutoTrackEventType>(static_cast<int>(_autoTrackEvents) | static_cast<int>(events));
    for (const auto& [name, value] : properties) _autoTrackProperties.Set(name, value);
}

bool ProductAnalytics::Uploading() const {
    return _upload != nullptr;
}

// Takes each finished record. In DEBUG_ONLY mode it is logged and goes no further, so the queue
// gets nothing new.
void ProductAnalytics::Enqueue(nlohmann::ordered_json record) {
    if (_mode != SdkMode::NORMAL) Engine::Debug::Log("Analytics: " + record.dump());
    if (_mode == SdkMode::DEBUG_ONLY) return;
    _queue.push_back(std::move(record));
    // The new record is already in, so the limit is met by dropping from the old end.
    while (_queue.size() > _spoolLimit) {
        if (!_warnedFull) {
            // Never reset, so the warning comes once in the life of the object.
            _warnedFull = true;
            Engine::Debug::LogWarning("Analytics: " + std::to_string(_spoolLimit) +
                                      " records wait for the receiver; the oldest are dropped");
        }
        // With 50 records under way, one drop leaves 49 of them at the front; without the lower
        // count FinishUpload would also erase one record that was never sent.
        _queue.pop_front();
        // The dropped record may be part of the batch on its way.
        if (_upload && _upload->count > 0) --_upload->count;
    }
    // The spool is written once per frame however many records the frame adds (see Update).
    _spoolDirty = true;
    // A full batch goes at once, unless a failure has put the receiver on hold.
    if (!_upload && _queue.size() >= _batchSize && Clock::now() >= _retryAt) StartUpload();
}

void ProductAnalytics::Update() {
    if (!_initialized) return;
    // Comes before the early return below, so new records reach the disk even while an upload is
    // running.
    if (_spoolDirty) WriteSpool();
    if (_upload) {
        if (_upload->operation.isDone()) FinishUpload();
        return;
    }
    const Clock::time_point now = Clock::now();
    // After a success _retryAt lies at the clock's start and the interval alone decides; after a
    // failure the later of the two times counts.
    if (!_queue.empty() && now >= _nextUpload && now >= _retryAt) StartUpload();
}

// The caller makes sure that no upload is running, since _upload is overwritten here. May return
// without starting one, which callers see from _upload still being null.
void ProductAnalytics::StartUpload(double timeoutSeconds) {
    if (_queue.empty() || _mode == SdkMode::DEBUG_ONLY) return;
    if (_receiverUrl.rfind("https://", 0) != 0) {
        // Parks the automatic uploads for good, as the address does not change after construction.
        // Recording and spooling go on.
        _retryAt = Clock::time_point::max();
        return;
    }
    const std::size_t count = std::min(_batchSize, _queue.size());
    nlohmann::ordered_json batch;
    batch["#app_id"] = _appId;
    batch["data"] = nlohmann::ordered_json::array();
    // Copies and does not move: the records must stay in the queue in case the upload fails.
    for (std::size_t i = 0; i < count; ++i) batch["data"].push_back(_queue[i]);
    const std::string body = batch.dump();

    Engine::HttpRequest request;
    request.method = Engine::HttpMethod::Post;
    request.url = _receiverUrl;
    request.contentType = "application/json";
    request.body.assign(body.begin(), body.end());
    request.timeoutSeconds = timeoutSeconds;
    _upload = std::make_unique<Upload>();
    _upload->count = count;
    _upload->operation = Engine::HttpClient::Send(std::move(request));
}

// Call only when the operation is done. Clears _upload in every case, and may set it again at once
// when a further full batch waits.
void ProductAnalytics::FinishUpload() {
    // Response and count are taken out before the reset, which destroys the operation they come
    // from.
    const Engine::HttpResponse response = _upload->operation.response();
    const std::size_t count = std::min(_upload->count, _queue.size());
    _upload.reset();
    if (Accepted(response)) {
        _offline = false;
        _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
        WriteSpool();
        _backOff = _uploadInterval;
        _retryAt = {};
        _nextUpload = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_uploadInterval));
        // Works off a backlog without waiting for the interval: of 120 records with a batch size
        // of 50, two batches go in a row and the last 20 wait for the next interval.
        if (_queue.size() >= _batchSize) StartUpload();
        return;
    }
    // The lower bound matters for an interval of 0, where doubling alone would stay at 0; the
    // waits are then 1, 2, 4 s and so on.
    _backOff = std::clamp(_backOff * 2, 1.0, MaxBackOffSeconds);
    if (response.error == Engine::HttpError::Resolve) {
        // No network: every try fails the same way until it is back, so that is said once.
        if (!_offline)
            Engine::Debug::LogWarning("Analytics: no network (the receiver's name does not resolve); the records "
                                      "wait and go out once it is back");
        _offline = true;
    } else {
        Engine::Debug::LogWarning("Analytics: upload of " + std::to_string(count) + " records failed (" +
                                  Outcome(response) + "); next try in " +
                                  std::to_string(static_cast<int>(_backOff)) + " s");
    }
    // The records are left at the front of the queue, so the next try starts with the same ones
    // unless the limit has dropped some.
    _retryAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(_backOff));
}

// The last records go out before the process ends while the receiver answers at once: the quit waits
// on the network for _quitUploadSeconds in all (a quarter second unless the settings say otherwise),
// then abandons what is still under way. The spool is
// written first, so whatever the receiver has not accepted by then goes out at the next start.
void ProductAnalytics::UploadAtQuit() {
    if (_spoolDirty) WriteSpool();
    if (_mode == SdkMode::DEBUG_ONLY) return;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(_quitUploadSeconds));
    // Turns negative once the deadline has passed.
    const auto left = [&deadline] { return std::chrono::duration<double>(deadline - Clock::now()).count(); };
    for (;;) {
        if (!_upload) {
            if (_queue.empty() || left() <= 0) return;
            // The request's own timeout is the time left as well: if a first batch took 0.1 s of
            // 0.25 s, the second gets 0.15 s.
            StartUpload(left());
            // An address that is not HTTPS starts nothing, and the wait below needs an upload to
            // exist.
            if (!_upload) return;
        }
        // An upload already running when the quit begins is waited for first, within the same
        // deadline.
        if (!_upload->operation.WaitFor(left())) {
            _upload->operation.Abort();
            _upload.reset();
            return;
        }
        // Must be read before FinishUpload, which discards the operation.
        const bool failed = !Accepted(_upload->operation.response());
        // May itself start the next batch with the default timeout; the loop then still waits for
        // it no longer than the time left.
        FinishUpload();
        if (failed) return;
    }
}

void ProductAnalytics::WriteSpool() {
    // Before Init the queue does not yet hold the records of earlier runs, and writing it would
    // wipe them from the file.
    if (!_initialized) return;
    _spoolDirty = false;
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    // The whole queue is written, the batch under way included, because nothing has confirmed that
    // batch yet.
    for (const auto& record : _queue) records.push_back(record);
    const Engine::IoResult result = Engine::Files::WriteText(Folder() / (_appId + ".spool.json"), records.dump());
    // A folder that cannot be written fails at every write: it is said once.
    if (!result && !_spoolFailing) Engine::Debug::LogWarning("Analytics: the spool file cannot be written");
    _spoolFailing = !result;
}

// Runs from Init, when the queue is still empty because nothing is recorded earlier. A missing
// file is normal on a first run and passes without a warning.
void ProductAnalytics::LoadSpool() {
    const auto text = Engine::Files::ReadText(Folder() / (_appId + ".spool.json"));
    if (!text) return;
    // With exceptions off, broken text gives a discarded value, which is no array and so ends in
    // the warning below.
    const auto records = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (!records.is_array()) {
        Engine::Debug::LogWarning("Analytics: the spool file is unreadable; its records are lost");
        return;
    }
    // Elements that are not objects are skipped. If the limit was lowered since the last run, the
    // oldest records go: of 300 with a limit of 100, the newest 100 stay.
    for (const auto& record : records)
        if (record.is_object()) _queue.push_back(record);
    while (_queue.size() > _spoolLimit) _queue.pop_front();
}

void ProductAnalytics::LoadIdentity() {
    if (const auto text = Engine::Files::ReadText(Folder() / "identity.json")) {
        const auto stored = nlohmann::json::parse(*text, nullptr, false);
        if (stored.is_object()) {
            _distinctId = stored.value("distinctId", "");
            _deviceId = stored.value("deviceId", "");
            _accountId = stored.value("accountId", "");
            _optedOut = stored.value("optedOut", false);
        }
    }
    // Only a missing id is made, so one that was stored survives the loss of the other. The file
    // is rewritten just when something was added.
    if (!_distinctId.empty() && !_deviceId.empty()) return;
    if (_distinctId.empty()) _distinctId = NewId();
    if (_deviceId.empty()) _deviceId = NewId();
    SaveIdentity();
}

void ProductAnalytics::SaveIdentity() const {
    // Before Init the stored ids have not been read, and saving would overwrite them with empty
    // ones.
    if (!_initialized) return;
    // A list made up of name and value pairs becomes a JSON object, not an array.
    const nlohmann::json stored = {
        {"distinctId", _distinctId}, {"deviceId", _deviceId}, {"accountId", _accountId}, {"optedOut", _optedOut}};
    if (!Engine::Files::WriteText(Folder() / "identity.json", stored.dump()))
        Engine::Debug::LogWarning("Analytics: the ids cannot be written");
}

} // namespace Sdk::Analytics
