/*
 * Plays a consent dialog without showing one: the settings decide the player's answer, and a JSON
 * file holds it between calls and runs. The bridge methods read or replace that file on the
 * caller's thread and then hand the choices to Answer, which replies from a thread of its own.
 * Since the file is the only state, the bridge object carries none. Choices are written before the
 * answer starts, so a configured fault alters what the listener hears but not what is stored.
 */
#include "sdk/privacy/DesktopConsentPlatform.h"

#include "engine/device/JavaBridge.h"
#include "engine/io/Directories.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

namespace Sdk::Privacy {

namespace {

constexpr std::string_view Sdk = "usercentrics";

class PlatformInstance final : public Engine::JavaInstance {};

// Entries may be plain strings or objects with a "templateId"; both forms can be mixed and their
// order is kept. For example ["a", {"templateId": "b"}, 5] gives "a" and "b", and the number is
// skipped.
std::vector<std::string> TemplateIds(const nlohmann::json& settings) {
    std::vector<std::string> ids;
    for (const auto& entry : settings.value("templates", nlohmann::json::array())) {
        if (entry.is_string()) ids.push_back(entry.get<std::string>());
        else if (entry.is_object() && entry.contains("templateId")) ids.push_back(entry["templateId"].get<std::string>());
    }
    return ids;
}

// Returns nothing when the file is missing, is not valid JSON or does not hold an array, which the
// callers treat as a player who has not answered yet. An empty array does count as stored choices.
std::optional<nlohmann::json> LoadChoices() {
    std::ifstream in(DesktopConsentPlatform::ChoicesFile(), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; bad text comes back as a discarded value,
    // tested next.
    nlohmann::json choices = nlohmann::json::parse(text.str(), nullptr, false);
    if (choices.is_discarded() || !choices.is_array()) return std::nullopt;
    return choices;
}

void StoreChoices(const nlohmann::json& choices) {
    std::error_code ignored;
    std::filesystem::create_directories(DesktopConsentPlatform::ChoicesFile().parent_path(), ignored);
    std::ofstream(DesktopConsentPlatform::ChoicesFile(), std::ios::binary | std::ios::trunc) << choices.dump();
}

// Gives every configured template the same status: templates ["a", "b"] with granted false become
// two entries, both with "status" false. Without templates the result is an empty array.
nlohmann::json AllChoices(const nlohmann::json& settings, bool granted) {
    nlohmann::json choices = nlohmann::json::array();
    for (const std::string& id : TemplateIds(settings)) choices.push_back({{"templateId", id}, {"status", granted}});
    return choices;
}

// Answers the listener as the platform would: from a worker thread, after the configured delay.
void Answer(const Engine::JavaValue& listener, const nlohmann::json& choices, const nlohmann::json& settings) {
    auto proxy = listener.As<std::shared_ptr<Engine::JavaProxy>>();
    // Without a listener there is nobody to answer, so no thread is started and no answer is
    // recorded.
    if (!proxy) return;
    const std::string fault = settings.value("fault", std::string());
    if (fault == "never") return;
    std::string method = "ResponseReceived";
    std::string argument = nlohmann::json{{"consents", choices}, {"shouldCollectConsent", false}}.dump();
    // "fail" switches to the other listener method with a plain text, while "malformed" keeps
    // ResponseReceived but passes text that is not JSON, which exercises the receiver's parsing.
    if (fault == "fail") {
        method = "ResponseFailed";
        argument = "The consent platform failed.";
    } else if (fault == "malformed") {
        argument = "consents: none";
    }
    const double delay = settings.value("responseDelaySeconds", 0.0);
    // The bridge call returns before the answer is given, so the thread holds copies of all it
    // needs. It is detached: nothing waits for it, and the delay does not hold up the caller.
    std::thread([proxy, method, argument, delay] {
        if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        CallLog::Record(Sdk, method, nlohmann::json::array({argument}));
        Engine::JavaBridge::Callback(proxy, method, {argument});
    }).detach();
}

// Keeps booleans, 32-bit integers and strings as their JSON types, so the log shows true rather
// than "true". A listener has no useful text and is logged as the word "listener".
nlohmann::json LogArgs(const Engine::JavaArgs& args) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& arg : args) {
        if (arg.Is<bool>()) out.push_back(arg.As<bool>());
        else if (arg.Is<std::int32_t>()) out.push_back(arg.As<std::int32_t>());
        else if (arg.Is<std::string>()) out.push_back(arg.As<std::string>());
        else if (arg.Is<std::shared_ptr<Engine::JavaProxy>>()) out.push_back("listener");
        else out.push_back(arg.ToString());
    }
    return out;
}

} // namespace

std::filesystem::path DesktopConsentPlatform::ChoicesFile() {
    return std::filesystem::path(Engine::Directories::PersistentDataPath()) / "sdk-standins" / "usercentrics.json";
}

void DesktopConsentPlatform::Register() {
    auto instance = std::make_shared<PlatformInstance>();
    Engine::JavaBridge::Register(
        Engine::JavaClassDefinition(std::string(ClassName))
            .Static("getInstance",
                    [instance](const Engine::JavaArgs&) -> Engine::JavaValue {
                        // The one instance made at registration is wrapped for every caller.
                        return Engine::JavaObject::Wrap(std::string(ClassName), instance);
                    })
            .Method("showFirstLayerIfNeeded",
                    [](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                        CallLog::Record(Sdk, "showFirstLayerIfNeeded", LogArgs(args));
                        const nlohmann::json settings = StandInSettings::Section(SettingsSection);
                        // The fourth argument forces the dialog; a call with fewer arguments
                        // counts as not forced.
                        const bool force = args.size() > 3 && args[3].As<bool>();
                        auto stored = LoadChoices();
                        // Stored choices are answered again without asking; only a first call or a
                        // forced one takes the configured answer and overwrites the file.
                        if (!stored || force) {
                            // The first layer: the player's answer is the configured one.
                            const bool accept = settings.value("firstLayerAnswer", std::string("denyAll")) == "acceptAll";
                            stored = AllChoices(settings, accept);
                            StoreChoices(*stored);
                        }
                        if (!args.empty()) Answer(args[0], *stored, settings);
                        return {};
                    })
            .Method("showSecondLayer",
                    [](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                        CallLog::Record(Sdk, "showSecondLayer", LogArgs(args));
                        const nlohmann::json settings = StandInSettings::Section(SettingsSection);
                        const std::string management = settings.value("managementAnswer", std::string());
                        auto stored = LoadChoices();
                        // A configured "managementAnswer" replaces the stored choices, where any
                        // text but "acceptAll" denies all. Without one the player is taken to have
                        // left the dialog unchanged.
                        if (!management.empty()) {
                            stored = AllChoices(settings, management == "acceptAll");
                            StoreChoices(*stored);
                        } else if (!stored) {
                            // This denial is only reported, not stored, so the next
                            // showFirstLayerIfNeeded still plays the first layer.
                            stored = AllChoices(settings, false);
                        }
                        if (!args.empty()) Answer(args[0], *stored, settings);
                        return {};
                    })
            .Method("reinitialize", [](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                CallLog::Record(Sdk, "reinitialize", LogArgs(args));
                std::error_code ignored;
                // With the file gone LoadChoices finds nothing, and the first layer is played
                // again at its next call. A file that is already missing is no error, and no
                // listener is answered here.
                std::filesystem::remove(ChoicesFile(), ignored);
                return {};
            }));
}

} // namespace Sdk::Privacy
