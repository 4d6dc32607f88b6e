/*
 * Answers token requests with scene messages sent from a pool task, and merely logs the other
 * calls. fetchToken reads the settings on the calling thread and hands copies to the task, which
 * checks for a forced failure, then for a configured token, and last turns to the token file. The
 * receiver gets the full token, while the call log gets the masked form.
 */
#include "sdk/firebase/DesktopFirebaseMessaging.h"

#include "engine/core/ThreadPool.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/SceneMessages.h"
#include "engine/io/Directories.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <random>
#include <sstream>

namespace Sdk::Firebase {

namespace {

// Gives 22 characters, a colon and 120 more, 143 in all. The alphabet has 64 characters, which
// divides the generator's 64-bit range evenly, so the remainder favours none of them.
std::string MakeToken() {
    static constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    std::random_device device;
    std::mt19937_64 random(device());
    std::string token;
    for (int i = 0; i < 22; ++i) token += Alphabet[random() % Alphabet.size()];
    token += ':';
    for (int i = 0; i < 120; ++i) token += Alphabet[random() % Alphabet.size()];
    return token;
}

// Only the first line of the file counts, and an empty one is treated as no token. If the new
// token cannot be written it is still returned, and the next call makes a different one.
std::string LoadOrCreateToken(const std::filesystem::path& file) {
    {
        std::ifstream in(file, std::ios::binary);
        std::string token;
        if (in && std::getline(in, token) && !token.empty()) return token;
    }
    std::string token = MakeToken();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << token << '\n';
    return token;
}

// Strings are taken as they are, since dump would put quotes around them; the number 5 becomes "5"
// and an object becomes its JSON text.
std::string JsonText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

std::filesystem::path DesktopFirebaseMessaging::TokenFile() {
    return std::filesystem::path(Engine::Directories::PersistentDataPath()) / "sdk-standins" / "firebase-push-token.txt";
}

std::string DesktopFirebaseMessaging::MaskedToken(std::string_view token) {
    // A 143-character token starting with "abcdef" gives "abcdef... (143)". Because substr stops
    // at the end, a shorter token such as "abc" is shown whole, as "abc... (3)".
    return std::string(token.substr(0, 6)) + "... (" + std::to_string(token.size()) + ")";
}

std::vector<std::pair<std::string, std::string>> DesktopFirebaseMessaging::LaunchExtras() {
    std::vector<std::pair<std::string, std::string>> extras;
    const nlohmann::json settings = StandInSettings::Section(SettingsSection);
    // A missing or non-object setting gives an empty list.
    if (auto found = settings.find("launchExtras"); found != settings.end() && found->is_object())
        for (const auto& [key, value] : found->items()) extras.emplace_back(key, JsonText(value));
    return extras;
}

void DesktopFirebaseMessaging::Register() {
    // Builds a method that logs the call name alone; its arguments are not recorded.
    auto recorded = [](const char* call) {
        return [call](const Engine::JavaArgs&) -> Engine::JavaValue {
            CallLog::Record(CallLogName, call);
            return {};
        };
    };
    Engine::JavaBridge::Register(
        Engine::JavaClassDefinition(std::string(ClassName))
            .StaticField("RECEIVER_OBJECT_NAME", Engine::JavaValue(ReceiverObjectName))
            .Static("fetchToken",
                    [](const Engine::JavaArgs&) -> Engine::JavaValue {
                        CallLog::Record(CallLogName, "fetchToken");
                        const nlohmann::json settings = StandInSettings::Section(SettingsSection);
                        const bool fails = settings.value("tokenFails", false);
                        const std::string configured = settings.value("token", std::string());
                        // The file path is worked out here, at the call, and not when the task
                        // runs.
                        Engine::ThreadPool::Shared().Enqueue([fails, configured, file = TokenFile()] {
                            if (fails) {
                                CallLog::Record(CallLogName, "OnTokenFetchFailed");
                                Engine::SceneMessages::Send(std::string(ReceiverObjectName), "OnTokenFetchFailed",
                                                            "SERVICE_NOT_AVAILABLE");
                                return;
                            }
                            // A configured token is not written to the file, so the kept one comes
                            // back once the setting is empty.
                            const std::string token = configured.empty() ? LoadOrCreateToken(file) : configured;
                            CallLog::Record(CallLogName, "OnTokenFetchSucceeded", nlohmann::json::array({MaskedToken(token)}));
                            Engine::SceneMessages::Send(std::string(ReceiverObjectName), "OnTokenFetchSucceeded", token);
                        });
                        return {};
                    })
            .Static("clearNotifications", recorded("clearNotifications"))
            .Static("manualRegisterNotification", recorded("manualRegisterNotification")));
}

} // namespace Sdk::Firebase
