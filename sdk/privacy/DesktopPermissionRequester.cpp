/*
 * Connects configured permission answers with the bridge class that asks for permissions.
 * Registration hands the answers to the device once; each later request reads its list of names
 * afresh and passes them one by one to the listener from a pool thread. The listener is only told
 * which permission to ask for, not the answer.
 */
#include "sdk/privacy/DesktopPermissionRequester.h"

#include "engine/core/Debug.h"
#include "engine/core/ThreadPool.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/Permissions.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Sdk::Privacy {

namespace {

// Holds no state; the constructor below makes one for each bridge object.
class RequesterInstance final : public Engine::JavaInstance {};

} // namespace

void DesktopPermissionRequester::Register() {
    const nlohmann::json settings = StandInSettings::Section(SettingsSection);
    std::map<std::string, Engine::PermissionAnswer, std::less<>> answers;
    if (auto found = settings.find("answers"); found != settings.end() && found->is_object())
        for (const auto& [name, text] : found->items()) {
            // Only a starting value for ParseAnswer to overwrite; a name whose text is not
            // recognised gets a warning and no entry, not this value.
            Engine::PermissionAnswer answer = Engine::PermissionAnswer::Granted;
            if (text.is_string() && Engine::Permissions::ParseAnswer(text.get<std::string>(), answer))
                answers[name] = answer;
            else
                Engine::Debug::LogWarning("Permission stand-in: unknown answer for " + name);
        }
    // Also called with an empty map when no answers are configured.
    Engine::Permissions::SetAnswers(std::move(answers));

    Engine::JavaBridge::Register(
        Engine::JavaClassDefinition(std::string(ClassName))
            .Constructor([](const Engine::JavaArgs&) { return std::make_shared<RequesterInstance>(); })
            .Method("requestAllPermissions", [](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                const std::string packageName = args.empty() ? std::string() : args[0].As<std::string>();
                auto listener = args.size() > 1 ? args[1].As<std::shared_ptr<Engine::JavaProxy>>() : nullptr;
                CallLog::Record(CallLogName, "requestAllPermissions", nlohmann::json::array({packageName}));
                // The call is recorded first, so a request without a listener still shows in the
                // log before the exception reaches the caller.
                if (!listener) throw Engine::JavaException("java.lang.NullPointerException: listener");
                std::vector<std::string> requested;
                const nlohmann::json section = StandInSettings::Section(SettingsSection);
                if (auto found = section.find("requested"); found != section.end() && found->is_array())
                    for (const auto& name : *found)
                        if (name.is_string()) requested.push_back(name.get<std::string>());
                // One task asks for all names, which keeps them in the configured order.
                Engine::ThreadPool::Shared().Enqueue([listener, requested] {
                    for (const std::string& name : requested) {
                        // The try stands inside the loop so that a listener failing on one name is
                        // still asked for the next ones.
                        try {
                            listener->Invoke("RequestPermission", Engine::JavaArgsOf(name));
                        } catch (const std::exception& e) {
                            Engine::Debug::LogException(e);
                        }
                    }
                });
                return {};
            }));
}

} // namespace Sdk::Privacy
