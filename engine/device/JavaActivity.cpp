#include "engine/device/JavaActivity.h"

#include "engine/core/Application.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace Engine {

namespace {

class ActivityInstance final : public JavaInstance {};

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
    return JavaClassDefinition(std::string(ClassName))
        .Method("getPackageName", [](const JavaObject&, const JavaArgs&) -> JavaValue {
            return Application::identifier();
        });
}

void JavaActivity::Register() {
    auto activity = std::make_shared<ActivityInstance>();
    {
        CurrentActivity& current = Shared();
        std::lock_guard lock(current.mutex);
        current.activity = activity;
    }
    JavaBridge::Register(Definition());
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

} // namespace Engine
