/*
 * Answers the Java calls that look up another app's launch intent, from a list kept in memory.
 * Register puts handlers on the Java bridge: the activity hands out a manager object, and the
 * manager hands out an intent for a listed package. The handlers read the list and the failure
 * switch at every call, so the setters work before and after a lookup but must follow Register,
 * which resets both.
 */
#include "sdk/android/DesktopPackageManager.h"

#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace Sdk::Android {

namespace {

// Holds nothing; it only gives the wrapped manager object an instance behind it.
class PackageManagerInstance final : public Engine::JavaInstance {};

// Remembers which package the intent was made for.
class IntentInstance final : public Engine::JavaInstance {
public:
    explicit IntentInstance(std::string package) : package(std::move(package)) {}
    std::string package;
};

// The mutex guards both other fields; handlers and setters lock it for each access.
struct State {
    std::mutex mutex;
    std::vector<std::string> installed;
    bool failing = false;
};

State& Shared() {
    static State state;
    return state;
}

} // namespace

void DesktopPackageManager::Register() {
    {
        // The inner block releases the lock before the bridge is called, as the handlers take this
        // same mutex and it cannot be locked twice by one thread.
        State& state = Shared();
        std::lock_guard lock(state.mutex);
        state.installed.clear();
        state.failing = false;
    }
    if (!Engine::JavaBridge::IsRegistered(Engine::JavaActivity::PlayerClassName)) Engine::JavaActivity::Register();
    // The lambda shares ownership, so every call wraps the same manager and it lives as long as
    // the handler.
    auto manager = std::make_shared<PackageManagerInstance>();
    Engine::JavaBridge::Register(Engine::JavaActivity::Definition().Method(
        "getPackageManager", [manager](const Engine::JavaObject&, const Engine::JavaArgs&) -> Engine::JavaValue {
            State& state = Shared();
            std::lock_guard lock(state.mutex);
            if (state.failing) throw Engine::JavaException(std::string(FailureMessage));
            return Engine::JavaObject::Wrap(std::string(ClassName), manager);
        }));
    Engine::JavaBridge::Register(Engine::JavaClassDefinition(std::string(ClassName))
                                     .Method("getLaunchIntentForPackage",
                                             [](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                                                 // A call without arguments looks for the empty name.
                                                 const std::string package =
                                                     args.empty() ? std::string() : args[0].As<std::string>();
                                                 State& state = Shared();
                                                 std::lock_guard lock(state.mutex);
                                                 if (std::find(state.installed.begin(), state.installed.end(),
                                                               package) == state.installed.end())
                                                     return {};
                                                 // Each lookup gets an intent instance of its own.
                                                 return Engine::JavaObject::Wrap(
                                                     std::string(IntentClassName),
                                                     std::make_shared<IntentInstance>(package));
                                             }));
    Engine::JavaBridge::Register(Engine::JavaClassDefinition(std::string(IntentClassName)));
}

// Replaces the whole list and does not add to it.
void DesktopPackageManager::SetInstalledPackages(std::vector<std::string> packages) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.installed = std::move(packages);
}

// Returns a copy made under the lock, so later changes do not reach the caller.
std::vector<std::string> DesktopPackageManager::InstalledPackages() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.installed;
}

// Affects getPackageManager alone; a manager obtained earlier keeps answering.
void DesktopPackageManager::SetFailing(bool failing) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.failing = failing;
}

} // namespace Sdk::Android
