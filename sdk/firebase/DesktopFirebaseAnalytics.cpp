/*
 * Passes analytics calls from the Java bridge to the call log according to a consent mode held in
 * one shared AnalyticsState. Methods built by Delivered go through Deliver, which logs, queues or
 * drops the call, while SetConsent changes the mode and empties the queue under the same mutex.
 * The app instance id takes a separate path that ignores consent: a pool task reads or makes the
 * id file and then calls the listener back.
 */
#include "sdk/firebase/DesktopFirebaseAnalytics.h"

#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaBundle.h"
#include "engine/io/Directories.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace Sdk::Firebase {

namespace {

// A call waiting for consent. Its arguments are already JSON, so the queue holds no Java values.
struct Delivery {
    std::string call;
    nlohmann::json args;
};

// NotSet queues calls and Denied discards them. SetConsent only sets the other two modes, so after
// its first run nothing is queued again.
enum class ConsentMode { NotSet, Granted, Denied };

// Derives from JavaInstance so that getInstance can wrap it; each getInstance call wraps this same
// object. The mutex guards the three fields after it.
class AnalyticsState final : public Engine::JavaInstance {
public:
    std::mutex mutex;
    ConsentMode consent = ConsentMode::NotSet;
    std::deque<Delivery> held;
    std::shared_ptr<Engine::JavaProxy> listener;
};

// Bundles are converted by recursion, so a bundle inside a bundle becomes a nested JSON object.
// Any other object leaves just its class name, and an unknown type becomes null.
nlohmann::json ToJson(const Engine::JavaValue& value) {
    if (value.Is<bool>()) return value.As<bool>();
    if (value.Is<std::int32_t>()) return value.As<std::int32_t>();
    if (value.Is<std::int64_t>()) return value.As<std::int64_t>();
    if (value.Is<float>()) return value.As<float>();
    if (value.Is<double>()) return value.As<double>();
    if (value.Is<std::string>()) return value.As<std::string>();
    if (value.Is<Engine::JavaObject>()) {
        const auto object = value.As<Engine::JavaObject>();
        if (object.className() == Engine::JavaBundle::ClassName) {
            nlohmann::json bundle = nlohmann::json::object();
            for (const auto& [key, entry] : Engine::JavaBundle::Entries(object)) bundle[key] = ToJson(entry);
            return bundle;
        }
        return object.className();
    }
    if (value.Is<std::shared_ptr<Engine::JavaProxy>>()) return "listener";
    return nullptr;
}

nlohmann::json ToJson(const Engine::JavaArgs& args) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& arg : args) out.push_back(ToJson(arg));
    return out;
}

// Delivers now under consent, holds before any consent call, drops after a refusal.
void Deliver(AnalyticsState& state, std::string call, nlohmann::json args) {
    // Used when "heldLimit" is missing or not an unsigned number. A limit of 0 is accepted and
    // drops each waiting call as soon as it is queued.
    std::size_t limit = 1000;
    const nlohmann::json settings = StandInSettings::Section(DesktopFirebaseAnalytics::SettingsSection);
    if (auto found = settings.find("heldLimit"); found != settings.end() && found->is_number_unsigned())
        limit = found->get<std::size_t>();
    // Carries the result out of the locked block, so the warning is written after the mutex is
    // released.
    bool dropped = false;
    {
        std::lock_guard lock(state.mutex);
        switch (state.consent) {
        case ConsentMode::Granted:
            // Logged with the mutex held, so a new call cannot slip in among the held ones that
            // SetConsent is replaying.
            CallLog::Record(DesktopFirebaseAnalytics::CallLogName, call, std::move(args));
            return;
        case ConsentMode::Denied:
            return;
        case ConsentMode::NotSet:
            state.held.push_back({std::move(call), std::move(args)});
            // With the default limit, the 1001st waiting call pushes out the first.
            while (state.held.size() > limit) {
                state.held.pop_front();
                dropped = true;
            }
            break;
        }
    }
    if (dropped)
        Engine::Debug::LogWarning("Firebase analytics: more calls wait for consent than are kept; the oldest is dropped.");
}

void SetConsent(AnalyticsState& state, bool granted) {
    std::lock_guard lock(state.mutex);
    // Logged before the replay, so the log shows the consent first and the calls it released after
    // it.
    CallLog::Record(DesktopFirebaseAnalytics::CallLogName, "setConsent", nlohmann::json::array({granted}));
    // Empties the queue for both answers. After a refusal the local copy is simply destroyed on
    // return, which discards the held calls.
    std::deque<Delivery> held = std::exchange(state.held, {});
    state.consent = granted ? ConsentMode::Granted : ConsentMode::Denied;
    if (!granted) return;
    for (Delivery& delivery : held) CallLog::Record(DesktopFirebaseAnalytics::CallLogName, delivery.call, delivery.args);
}

// Joins two 64-bit numbers in hex. Leading zeros are not padded, so the id has at most 32 digits
// and can be shorter.
std::string MakeAppInstanceId() {
    std::random_device device;
    std::mt19937_64 random(device());
    std::ostringstream id;
    for (int i = 0; i < 2; ++i) id << std::hex << random();
    return id.str();
}

// The id kept from the first start, made and kept now when there is none.
std::string LoadOrCreateAppInstanceId(const std::filesystem::path& file) {
    {
        // The inner scope closes this stream before the same file is opened for writing below. A
        // missing file or an empty first line leads to a new id.
        std::ifstream in(file, std::ios::binary);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    std::string id = MakeAppInstanceId();
    // Failures to create the folder or write the file are not reported: the id is still returned,
    // but the next call finds none and makes another.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << id << '\n';
    return id;
}

// The returned method shares the state and owns its call name, and it converts the arguments when
// it is called, not when they are released.
Engine::JavaStaticMethod Delivered(const std::shared_ptr<AnalyticsState>& state, std::string call) {
    return [state, call = std::move(call)](const Engine::JavaArgs& args) -> Engine::JavaValue {
        Deliver(*state, call, ToJson(args));
        return {};
    };
}

} // namespace

std::filesystem::path DesktopFirebaseAnalytics::AppInstanceIdFile() {
    return std::filesystem::path(Engine::Directories::PersistentDataPath()) / "sdk-standins" /
           "firebase-app-instance-id.txt";
}

void DesktopFirebaseAnalytics::Register() {
    auto state = std::make_shared<AnalyticsState>();
    Engine::JavaBridge::Register(
        Engine::JavaClassDefinition(std::string(ClassName))
            .Static("getInstance",
                    [state](const Engine::JavaArgs&) -> Engine::JavaValue {
                        return Engine::JavaObject::Wrap(std::string(ClassName), state);
                    })
            .Static("logEvent", Delivered(state, "logEvent"))
            .Static("setUserId", Delivered(state, "setUserId"))
            .Static("setUserProperty", Delivered(state, "setUserProperty"))
            .Static("setConsent",
                    [state](const Engine::JavaArgs& args) -> Engine::JavaValue {
                        // A wrong count or type is thrown back to the caller before the consent
                        // mode is touched.
                        if (args.size() != 1 || !args[0].Is<bool>()) throw Engine::JavaException("setConsent(boolean)");
                        SetConsent(*state, args[0].As<bool>());
                        return {};
                    })
            .Static("setSessionTimeoutDuration",
                    [](const Engine::JavaArgs& args) -> Engine::JavaValue {
                        // Does not pass through Deliver, so it is logged whatever the consent mode
                        // is.
                        CallLog::Record(CallLogName, "setSessionTimeoutDuration", ToJson(args));
                        return {};
                    })
            .Method("setEngineProxyListener",
                    [state](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                        std::lock_guard lock(state->mutex);
                        state->listener = args.empty() ? nullptr : args[0].As<std::shared_ptr<Engine::JavaProxy>>();
                        return {};
                    })
            .Method("getAppInstanceId",
                    [state](const Engine::JavaObject&, const Engine::JavaArgs&) -> Engine::JavaValue {
                        std::shared_ptr<Engine::JavaProxy> listener;
                        {
                            std::lock_guard lock(state->mutex);
                            // Copied at the time of the call: the task answers this listener even
                            // if another one is set during the delay.
                            listener = state->listener;
                        }
                        const double delay =
                            StandInSettings::Section(SettingsSection).value("appInstanceIdDelaySeconds", 0.0);
                        // Answered from a worker thread, as the platform does; the file is the one of
                        // the data folder at the call.
                        Engine::ThreadPool::Shared().Enqueue([listener, delay, file = AppInstanceIdFile()] {
                            // The sleep occupies a thread of the shared pool for the whole delay.
                            if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
                            const std::string id = LoadOrCreateAppInstanceId(file);
                            CallLog::Record(CallLogName, "AppInstanceIdReceived", nlohmann::json::array({id}));
                            // Without a listener the id is still made, kept and logged.
                            if (listener) Engine::JavaBridge::Callback(listener, "AppInstanceIdReceived", Engine::JavaArgsOf(id));
                        });
                        return {};
                    }));
}

} // namespace Sdk::Firebase
