/*
 * Keeps one activity object that Java callers reach through the player class's static field and
 * C++ callers through Current(). Register makes the object, stores it in the shared slot and
 * captures it in the field's getter, so both routes lead to the same state. Launch extras live in
 * that object, and getIntentExtras builds a new bundle from them on each call.
 */
#include "engine/device/JavaActivity.h"

#include "engine/core/Application.h"
#include "engine/device/DisplayMetrics.h"
#include "engine/device/JavaBundle.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace Engine {

namespace {

class ActivityInstance final : public JavaInstance {
public:
    // Guards the extras alone; the mutex in CurrentActivity guards which activity is current.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> launchExtras;
};

struct CurrentActivity {
    std::mutex mutex;
    std::shared_ptr<ActivityInstance> activity;
};

CurrentActivity& Shared() {
    static CurrentActivity current;
    return current;
}

} // namespace

JavaClassDefinition JavaActivity::Definition() {
    return DisplayMetrics::AddTo(JavaClassDefinition(std::string(ClassName)))
        .Method("getPackageName", [](const JavaObject&, const JavaArgs&) -> JavaValue {
            return Application::identifier();
        })
        .Method("getIntentExtras", [](const JavaObject& self, const JavaArgs&) -> JavaValue {
            auto* activity = self.Instance<ActivityInstance>();
            if (!activity) return {};
            std::vector<std::pair<std::string, std::string>> extras;
            {
                std::lock_guard lock(activity->mutex);
                // Copied so that the bundle calls below run without the mutex held.
                extras = activity->launchExtras;
            }
            if (extras.empty()) return {};
            JavaObject bundle = JavaObject::New(JavaBundle::ClassName, {});
            for (auto& [key, value] : extras) bundle.Call("putString", JavaArgsOf(key, value));
            return bundle;
        });
}

void JavaActivity::Register() {
    auto activity = std::make_shared<ActivityInstance>();
    {
        CurrentActivity& current = Shared();
        std::lock_guard lock(current.mutex);
        // A repeated Register puts a new object here, and extras set earlier stay behind with the
        // old one.
        current.activity = activity;
    }
    JavaBridge::Register(Definition());
    // Registers the classes behind the getWindowManager method that Definition() adds.
    DisplayMetrics::Register();
    JavaBridge::Register(JavaClassDefinition(std::string(PlayerClassName))
                             .StaticField(std::string(CurrentActivityField), [activity]() -> JavaValue {
                                 return JavaObject::Wrap(std::string(ClassName), activity);
                             }));
}

JavaObject JavaActivity::Current() {
    CurrentActivity& current = Shared();
    std::lock_guard lock(current.mutex);
    if (!current.activity) return {};
    return JavaObject::Wrap(std::string(ClassName), current.activity);
}

void JavaActivity::SetLaunchExtras(std::vector<std::pair<std::string, std::string>> extras) {
    std::shared_ptr<ActivityInstance> activity;
    {
        CurrentActivity& current = Shared();
        std::lock_guard lock(current.mutex);
        // Taking a share of the activity lets the first mutex go before the second is locked, and
        // keeps the object alive if Register replaces it meanwhile.
        activity = current.activity;
    }
    if (!activity) return;
    std::lock_guard lock(activity->mutex);
    activity->launchExtras = std::move(extras);
}

} // namespace Engine
