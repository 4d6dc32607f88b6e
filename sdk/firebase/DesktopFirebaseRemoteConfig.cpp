/*
 * Serves configuration values to the Java side as wrapped lists, entries and fetch results,
 * reported through a listener proxy. One WrapperState, shared by the lambdas of the main class,
 * holds the listener and the update socket. A fetch runs on a pool thread, takes its values from
 * the settings or a server, keeps them on disk, and falls back to the kept ones when the source
 * gives none. Independently, initialize may open a web socket whose messages are joined and passed
 * on as updates. Both paths end in Answer, which logs the method name and calls the listener.
 */
#include "sdk/firebase/DesktopFirebaseRemoteConfig.h"

#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"
#include "engine/device/JavaBridge.h"
#include "engine/io/Directories.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebSocket.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Sdk::Firebase {

namespace {

using Values = std::map<std::string, std::string>;

// Backs both lists of a fetch result: the changed entries and the removed keys, the latter held as
// plain strings. ListSize and ListGet read it.
class ListInstance final : public Engine::JavaInstance {
public:
    std::vector<Engine::JavaValue> items;
};

class EntryInstance final : public Engine::JavaInstance {
public:
    std::string key;
    std::string value;
};

class FetchDataInstance final : public Engine::JavaInstance {
public:
    // True for values from the settings, the server or an update; false when Fetch had to fall
    // back to the kept file.
    bool fetched = false;
    Engine::JavaObject changed;
    Engine::JavaObject removed; // null when nothing was removed
};

Engine::JavaObject MakeList(std::vector<Engine::JavaValue> items) {
    auto list = std::make_shared<ListInstance>();
    list->items = std::move(items);
    return Engine::JavaObject::Wrap(std::string(DesktopFirebaseRemoteConfig::ListClassName), std::move(list));
}

// Makes one entry object for each value, in key order because Values is a std::map. The changed
// list exists even when it is empty. Fetch passes its whole value set as changed, without
// comparing it to the kept one.
Engine::JavaObject MakeFetchData(bool fetched, const Values& changed, const std::vector<std::string>& removed) {
    std::vector<Engine::JavaValue> entries;
    for (const auto& [key, value] : changed) {
        auto entry = std::make_shared<EntryInstance>();
        entry->key = key;
        entry->value = value;
        entries.emplace_back(Engine::JavaObject::Wrap(std::string(DesktopFirebaseRemoteConfig::EntryClassName), entry));
    }
    auto data = std::make_shared<FetchDataInstance>();
    data->fetched = fetched;
    data->changed = MakeList(std::move(entries));
    if (!removed.empty()) {
        std::vector<Engine::JavaValue> keys;
        for (const std::string& key : removed) keys.emplace_back(key);
        data->removed = MakeList(std::move(keys));
    }
    return Engine::JavaObject::Wrap(std::string(DesktopFirebaseRemoteConfig::FetchDataClassName), std::move(data));
}

// Text values of a JSON object; anything else is not a value set.
std::optional<Values> ReadValues(const nlohmann::json& object) {
    // Broken JSON also ends here, since a discarded parse result is not an object. An empty object
    // is accepted and gives an empty set, which counts as a success.
    if (!object.is_object()) return std::nullopt;
    Values values;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else
            values[key] = value.dump();
    }
    return values;
}

// A missing file and unreadable content both give no value, which makes Fetch answer FetchFailed.
std::optional<Values> LoadKept() {
    std::ifstream in(DesktopFirebaseRemoteConfig::KeptValuesFile(), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return ReadValues(nlohmann::json::parse(text.str(), nullptr, false));
}

// Replaces the whole file, so a key absent from the new set is no longer available to a later
// fallback. Failures to write are not reported.
void Keep(const Values& values) {
    const auto file = DesktopFirebaseRemoteConfig::KeptValuesFile();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << nlohmann::json(values).dump();
}

// The values of the server, or none with the reason.
std::optional<Values> FetchFromServer(const std::string& url, std::string& error) {
    if (url.rfind("https://", 0) != 0) {
        error = "not an HTTPS address: " + url;
        return std::nullopt;
    }
    Engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = DesktopFirebaseRemoteConfig::FetchTimeoutSeconds;
    // Blocks until the answer or the timeout, which is why Fetch is run on a pool thread.
    const Engine::HttpResponse response = Engine::HttpClient::SendSync(std::move(request));
    if (response.IsNetworkError()) {
        error = response.errorMessage;
        return std::nullopt;
    }
    // Any other status is a failure, including other 2xx codes: 204 gives "status 204" and leads
    // to the kept values.
    if (response.statusCode != 200) {
        error = "status " + std::to_string(response.statusCode);
        return std::nullopt;
    }
    const nlohmann::json body = nlohmann::json::parse(response.BodyText(), nullptr, false);
    // The contains test must come first, because indexing a const object requires the key to
    // exist. A body of {"values": {"a": 1}} yields a = "1".
    auto values = body.is_object() && body.contains("values") ? ReadValues(body["values"]) : std::nullopt;
    if (!values) error = "the answer holds no values";
    return values;
}

// Must be owned by a shared_ptr, as Register does, because weak_from_this supplies the references
// used in the socket callbacks.
class WrapperState final : public Engine::JavaInstance, public std::enable_shared_from_this<WrapperState> {
public:
    // Taken for the listener, which the bridge sets and pool threads read.
    std::mutex mutex;
    std::shared_ptr<Engine::JavaProxy> listener;
    std::unique_ptr<Engine::WebSocket> updates;
    // Takes up to 65536 bytes per receive. It is shared so that a pending receive can keep the
    // memory alive after this state is gone.
    std::shared_ptr<std::vector<std::uint8_t>> buffer = std::make_shared<std::vector<std::uint8_t>>(64 * 1024);
    // The parts of the current update message received so far.
    std::string message;

    // Returns a copy so that the mutex is free during the callback; a listener that set another
    // listener from there would otherwise deadlock.
    std::shared_ptr<Engine::JavaProxy> Listener() {
        std::lock_guard lock(mutex);
        return listener;
    }
    // The method name is logged even when no listener is set; the arguments are not logged. The
    // log entry comes first because the name is moved into the callback.
    void Answer(std::string method, Engine::JavaArgs args = {}) {
        CallLog::Record(DesktopFirebaseRemoteConfig::CallLogName, method);
        if (auto proxy = Listener()) Engine::JavaBridge::Callback(proxy, std::move(method), std::move(args));
    }

    void Fetch() {
        const nlohmann::json settings = StandInSettings::Section(DesktopFirebaseRemoteConfig::SettingsSection);
        const std::string fault = settings.value("fault", std::string());
        // Leaves the request without any answer, whereas "fail" below answers at once without
        // trying the kept values.
        if (fault == "never") return;
        if (fault == "fail") {
            Answer("FetchFailed");
            return;
        }
        const std::string url = settings.value("url", std::string());
        std::optional<Values> values;
        if (url.empty()) {
            // With neither "url" nor "values" set, this is an empty set: the fetch succeeds and
            // the kept file is overwritten with an empty object. A "values" that is not an object
            // falls through to the kept file.
            values = ReadValues(settings.value("values", nlohmann::json::object()));
        } else {
            std::string error;
            values = FetchFromServer(url, error);
            if (!values) Engine::Debug::LogWarning("Remote configuration fetch failed: " + error);
        }
        if (values) {
            // Kept before the answer, so the file is already written when the listener hears of
            // the success.
            Keep(*values);
            Answer("FetchSucceeded", Engine::JavaArgsOf(MakeFetchData(true, *values, {})));
        } else if (auto kept = LoadKept()) {
            Answer("FetchSucceeded", Engine::JavaArgsOf(MakeFetchData(false, *kept, {})));
        } else {
            Answer("FetchFailed");
        }
    }

    // Main thread.
    void ConnectUpdates(const std::string& url) {
        // A further initialize with an address destroys the earlier socket here.
        updates = std::make_unique<Engine::WebSocket>();
        // The state owns the socket, so the callback holds a weak reference; a strong one would
        // let a pending operation keep both alive.
        std::weak_ptr<WrapperState> self = weak_from_this();
        updates->ConnectAsync(url, {}, [self](const Engine::WebSocketResult& result) {
            auto state = self.lock();
            if (!state) return;
            if (!result.Succeeded()) {
                Engine::Debug::LogWarning("Remote configuration updates are not reachable: " + result.message);
                return;
            }
            state->Receive();
        });
    }

    // Starts one receive, whose completion starts the next, so there is a single read in progress
    // on the buffer. ConnectUpdates begins the chain after a successful connection.
    void Receive() {
        std::weak_ptr<WrapperState> self = weak_from_this();
        auto buffer_ = buffer;
        updates->ReceiveAsync(*buffer_, [self, buffer_](const Engine::WebSocketResult& result,
                                                        const Engine::WebSocketReceiveResult& received) {
            auto state = self.lock();
            // Ends the chain on a lost state, an error or a close; receiving resumes only through
            // another ConnectUpdates.
            if (!state || !result.Succeeded() || received.messageType == Engine::WebSocketMessageType::Close) return;
            state->message.append(reinterpret_cast<const char*>(buffer_->data()), received.count);
            // A message of 100000 bytes may come as 65536 and then 34464: the first part is only
            // appended, the second completes the text. The exchange leaves an empty string for the
            // next message.
            if (received.endOfMessage) state->OnUpdate(std::exchange(state->message, {}));
            state->Receive();
        });
    }

    void OnUpdate(const std::string& text) {
        const nlohmann::json update = nlohmann::json::parse(text, nullptr, false);
        if (!update.is_object()) return;
        // A "changed" that is missing or not an object counts as no changes, so an update can
        // consist of removals alone.
        Values changed = ReadValues(update.value("changed", nlohmann::json::object())).value_or(Values());
        std::vector<std::string> removed;
        for (const auto& key : update.value("removed", nlohmann::json::array()))
            if (key.is_string()) removed.push_back(key.get<std::string>());
        // Goes to the listener only. The kept file is not changed, so a later fallback still
        // answers with the values of the last successful fetch.
        Answer("UpdateValues", Engine::JavaArgsOf(MakeFetchData(true, changed, removed)));
    }
};

Engine::JavaInstanceMethod ListSize() {
    return [](const Engine::JavaObject& self, const Engine::JavaArgs&) -> Engine::JavaValue {
        // An object without a list instance counts as empty.
        auto* list = self.Instance<ListInstance>();
        return static_cast<std::int32_t>(list ? list->items.size() : 0);
    };
}

Engine::JavaInstanceMethod ListGet() {
    return [](const Engine::JavaObject& self, const Engine::JavaArgs& args) -> Engine::JavaValue {
        auto* list = self.Instance<ListInstance>();
        // A call without an index is treated as -1 and so throws like any index out of range. A
        // list of three accepts 0 to 2.
        const std::int32_t index = args.empty() ? -1 : args[0].As<std::int32_t>();
        if (!list || index < 0 || static_cast<std::size_t>(index) >= list->items.size())
            throw Engine::JavaException("java.lang.IndexOutOfBoundsException");
        return list->items[static_cast<std::size_t>(index)];
    };
}

} // namespace

std::filesystem::path DesktopFirebaseRemoteConfig::KeptValuesFile() {
    return std::filesystem::path(Engine::Directories::PersistentDataPath()) / "sdk-standins" /
           "firebase-remote-config.json";
}

void DesktopFirebaseRemoteConfig::Register() {
    // The single state behind getInstance: each call wraps this same object, so listener and
    // socket are common to all wrappers.
    auto state = std::make_shared<WrapperState>();
    // The list, entry and result classes are registered before the main class, so they are known
    // to the bridge by the time a fetch can hand one out.
    Engine::JavaBridge::Register(Engine::JavaClassDefinition(std::string(ListClassName))
                                     .Method("size", ListSize())
                                     .Method("get", ListGet()));
    Engine::JavaBridge::Register(
        Engine::JavaClassDefinition(std::string(EntryClassName))
            .Field("key",
                   [](const Engine::JavaObject& self) -> Engine::JavaValue {
                       auto* entry = self.Instance<EntryInstance>();
                       return entry ? Engine::JavaValue(entry->key) : Engine::JavaValue();
                   })
            .Field("value", [](const Engine::JavaObject& self) -> Engine::JavaValue {
                auto* entry = self.Instance<EntryInstance>();
                return entry ? Engine::JavaValue(entry->value) : Engine::JavaValue();
            }));
    Engine::JavaBridge::Register(
        Engine::JavaClassDefinition(std::string(FetchDataClassName))
            .Field("fetched",
                   [](const Engine::JavaObject& self) -> Engine::JavaValue {
                       auto* data = self.Instance<FetchDataInstance>();
                       return data ? Engine::JavaValue(data->fetched) : Engine::JavaValue();
                   })
            .Method("getChangedEntries",
                    [](const Engine::JavaObject& self, const Engine::JavaArgs&) -> Engine::JavaValue {
                        auto* data = self.Instance<FetchDataInstance>();
                        return data ? Engine::JavaValue(data->changed) : Engine::JavaValue();
                    })
            .Method("getRemovedEntries", [](const Engine::JavaObject& self, const Engine::JavaArgs&) -> Engine::JavaValue {
                auto* data = self.Instance<FetchDataInstance>();
                // A null object is passed on when nothing was removed, so the caller has to test
                // for null and not for an empty list.
                return data ? Engine::JavaValue(data->removed) : Engine::JavaValue();
            }));
    Engine::JavaBridge::Register(
        Engine::JavaClassDefinition(std::string(ClassName))
            .Static("getInstance",
                    [state](const Engine::JavaArgs&) -> Engine::JavaValue {
                        return Engine::JavaObject::Wrap(std::string(ClassName), state);
                    })
            .Method("setEngineProxyListener",
                    [state](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                        std::lock_guard lock(state->mutex);
                        state->listener = args.empty() ? nullptr : args[0].As<std::shared_ptr<Engine::JavaProxy>>();
                        return {};
                    })
            .Method("initialize",
                    [state](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                        // The first argument is only logged, as 0 when absent; it does not affect
                        // later fetches.
                        CallLog::Record(CallLogName, "initialize",
                                        nlohmann::json::array({args.empty() ? 0 : args[0].As<std::int64_t>()}));
                        const nlohmann::json settings = StandInSettings::Section(SettingsSection);
                        const std::string updatesUrl = settings.value("updatesUrl", std::string());
                        // The connection starts before the delayed answer below and nothing orders
                        // the two, so an update can reach the listener before InitializeSucceeded.
                        if (!updatesUrl.empty()) state->ConnectUpdates(updatesUrl);
                        const double delay = settings.value("initializeDelaySeconds", 0.0);
                        // The task holds the state strongly, so it stays alive through the delay.
                        Engine::ThreadPool::Shared().Enqueue([state, delay] {
                            if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
                            state->Answer("InitializeSucceeded");
                        });
                        return {};
                    })
            .Method("fetch", [state](const Engine::JavaObject&, const Engine::JavaArgs&) -> Engine::JavaValue {
                CallLog::Record(CallLogName, "fetch");
                Engine::ThreadPool::Shared().Enqueue([state] { state->Fetch(); });
                return {};
            }));
}

} // namespace Sdk::Firebase
