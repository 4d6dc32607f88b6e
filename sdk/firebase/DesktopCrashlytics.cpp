/*
 * Gathers crash context from the Java statics into one shared CrashState and writes it out as JSON
 * when the fatal-error path calls the installed handler. Register deals with a leftover report
 * first, then installs the handler, then exposes the class, with the handler and the statics
 * sharing the same state. The id of the handler is kept apart from that state, so a later Register
 * or Unregister can take the handler off.
 */
#include "sdk/firebase/DesktopCrashlytics.h"

#include "engine/device/FatalError.h"
#include "engine/device/JavaBridge.h"
#include "engine/io/Directories.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

namespace Sdk::Firebase {

namespace {

// The crash handler and each bridge lambda hold this by shared_ptr, so it lives until the last of
// them is gone. keptLogLines and reportFile are set in Register before the state is shared and do
// not change afterwards; the other fields are used under the mutex.
struct CrashState {
    std::mutex mutex;
    bool collectionEnabled = false;
    nlohmann::json keys = nlohmann::json::object();
    std::deque<std::string> logLines;
    std::size_t keptLogLines = 64;
    std::string userId;
    nlohmann::json exceptions = nlohmann::json::array();
    std::filesystem::path reportFile;
};

struct Installed {
    std::mutex mutex;
    // Zero means that no handler is installed.
    std::uint64_t handler = 0;
};

Installed& Handler() {
    static Installed installed;
    return installed;
}

// Types are tested one by one; a value of none of them, such as an object, becomes JSON null.
nlohmann::json ValueJson(const Engine::JavaValue& value) {
    if (value.Is<bool>()) return value.As<bool>();
    if (value.Is<std::int32_t>()) return value.As<std::int32_t>();
    if (value.Is<std::int64_t>()) return value.As<std::int64_t>();
    if (value.Is<float>()) return value.As<float>();
    if (value.Is<double>()) return value.As<double>();
    if (value.Is<std::string>()) return value.As<std::string>();
    return nullptr;
}

// A missing argument reads as an empty string, so logMessage without arguments keeps an empty
// line.
std::string Text(const Engine::JavaArgs& args, std::size_t index) {
    return args.size() > index ? args[index].As<std::string>() : std::string();
}

// Writes the report of a crash while collection is on; runs on the crashing thread.
void WriteReport(CrashState& state, const std::string& message) {
    // The lock is tried, not waited for: if another thread holds the mutex, the crash path returns
    // at once and no report is written.
    std::unique_lock lock(state.mutex, std::try_to_lock);
    if (!lock.owns_lock() || !state.collectionEnabled) return;
    nlohmann::json report = {{"message", message},
                             {"keys", state.keys},
                             {"logLines", nlohmann::json(state.logLines)},
                             {"userId", state.userId},
                             {"exceptions", state.exceptions}};
    std::error_code ignored;
    std::filesystem::create_directories(state.reportFile.parent_path(), ignored);
    std::ofstream(state.reportFile, std::ios::binary | std::ios::trunc) << report.dump();
}

// A report left by the last run's crash is sent and removed.
void SendPendingReport(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // Closed before the removal below, because some systems refuse to delete an open file.
    in.close();
    // With exceptions turned off, broken text parses to a discarded value, and the raw text is
    // then sent in its place.
    nlohmann::json report = nlohmann::json::parse(text.str(), nullptr, false);
    CallLog::Record(DesktopCrashlytics::CallLogName, "sendReport",
                    nlohmann::json::array({report.is_discarded() ? nlohmann::json(text.str()) : report}));
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

} // namespace

std::filesystem::path DesktopCrashlytics::ReportFile() {
    return std::filesystem::path(Engine::Directories::PersistentDataPath()) / "sdk-standins" / "crashlytics-report.json";
}

void DesktopCrashlytics::Register() {
    auto state = std::make_shared<CrashState>();
    state->reportFile = ReportFile();
    const nlohmann::json settings = StandInSettings::Section(SettingsSection);
    // A missing, negative or fractional setting leaves the default of 64.
    if (auto found = settings.find("keptLogLines"); found != settings.end() && found->is_number_unsigned())
        state->keptLogLines = found->get<std::size_t>();
    SendPendingReport(state->reportFile);
    {
        Installed& installed = Handler();
        std::lock_guard lock(installed.mutex);
        // Registering again replaces the handler; otherwise one crash would run a handler for the
        // old state as well.
        if (installed.handler != 0) Engine::FatalError::RemoveHandler(installed.handler);
        installed.handler = Engine::FatalError::AddHandler([state](const std::string& message) { WriteReport(*state, message); });
    }
    // Wraps each static: the call is logged, then apply changes the state under its mutex.
    // collectionEnabled is not consulted, so what was kept while collection was off appears in a
    // report once it is on.
    auto recorded = [state](const char* call, auto&& apply) {
        return [state, call, apply](const Engine::JavaArgs& args) -> Engine::JavaValue {
            nlohmann::json logged = nlohmann::json::array();
            for (const auto& arg : args) logged.push_back(ValueJson(arg));
            CallLog::Record(CallLogName, call, logged);
            std::lock_guard lock(state->mutex);
            apply(*state, args);
            return {};
        };
    };
    Engine::JavaBridge::Register(
        Engine::JavaClassDefinition(std::string(ClassName))
            .Static("setCustomKey", recorded("setCustomKey", [](CrashState& s, const Engine::JavaArgs& args) {
                        if (args.size() == 2) s.keys[Text(args, 0)] = ValueJson(args[1]);
                    }))
            .Static("logMessage", recorded("logMessage", [](CrashState& s, const Engine::JavaArgs& args) {
                        // With a limit of 64, the 65th line is added and the first one leaves.
                        s.logLines.push_back(Text(args, 0));
                        while (s.logLines.size() > s.keptLogLines) s.logLines.pop_front();
                    }))
            .Static("setUserId",
                    recorded("setUserId", [](CrashState& s, const Engine::JavaArgs& args) { s.userId = Text(args, 0); }))
            .Static("reportException", recorded("reportException", [](CrashState& s, const Engine::JavaArgs& args) {
                        s.exceptions.push_back(Text(args, 0));
                    }))
            .Static("setCrashlyticsCollectionEnabled",
                    recorded("setCrashlyticsCollectionEnabled", [](CrashState& s, const Engine::JavaArgs& args) {
                        s.collectionEnabled = !args.empty() && args[0].As<bool>();
                    })));
}

void DesktopCrashlytics::Unregister() {
    Engine::JavaBridge::Unregister(ClassName);
    Installed& installed = Handler();
    std::lock_guard lock(installed.mutex);
    if (installed.handler != 0) Engine::FatalError::RemoveHandler(installed.handler);
    // Cleared so that a repeated Unregister does not remove the same id twice.
    installed.handler = 0;
}

} // namespace Sdk::Firebase
