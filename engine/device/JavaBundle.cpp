#include "engine/device/JavaBundle.h"

#include "engine/device/JavaBridge.h"

#include <mutex>

namespace Engine {

namespace {

class BundleInstance final : public JavaInstance {
public:
    void Put(const JavaArgs& args) {
        if (args.empty()) throw JavaException("Bundle put without a key");
        std::string key = args[0].As<std::string>();
        JavaValue value = args.size() > 1 ? args[1] : JavaValue();
        std::lock_guard lock(mutex);
        for (auto& [existing, stored] : entries)
            if (existing == key) {
                stored = std::move(value);
                return;
            }
        entries.emplace_back(std::move(key), std::move(value));
    }

    mutable std::mutex mutex;
    std::vector<std::pair<std::string, JavaValue>> entries;
};

// A put method that takes only values of its own Java type (null for the object types).
template <class T> JavaInstanceMethod Putter(bool nullable) {
    return [nullable](const JavaObject& self, const JavaArgs& args) -> JavaValue {
        if (args.size() != 2 || !(args[1].Is<T>() || (nullable && args[1].isNull())))
            throw JavaException("Bundle put with arguments of the wrong type");
        if (auto* bundle = self.Instance<BundleInstance>()) bundle->Put(args);
        return {};
    };
}

} // namespace

void JavaBundle::Register() {
    JavaBridge::Register(
        JavaClassDefinition(std::string(ClassName))
            .Constructor([](const JavaArgs&) { return std::make_shared<BundleInstance>(); })
            .Method("putString", Putter<std::string>(true))
            .Method("putBoolean", Putter<bool>(false))
            .Method("putInt", Putter<std::int32_t>(false))
            .Method("putLong", Putter<std::int64_t>(false))
            .Method("putFloat", Putter<float>(false))
            .Method("putDouble", Putter<double>(false))
            .Method("size",
                    [](const JavaObject& self, const JavaArgs&) -> JavaValue {
                        return static_cast<std::int32_t>(Entries(self).size());
                    })
            .Method("containsKey", [](const JavaObject& self, const JavaArgs& args) -> JavaValue {
                const std::string key = args.empty() ? std::string() : args[0].As<std::string>();
                for (const auto& [existing, value] : Entries(self))
                    if (existing == key) return true;
                return false;
            }));
}

std::vector<std::pair<std::string, JavaValue>> JavaBundle::Entries(const JavaObject& bundle) {
    auto* instance = bundle.Instance<BundleInstance>();
    if (!instance) return {};
    std::lock_guard lock(instance->mutex);
    return instance->entries;
}

} // namespace Engine
