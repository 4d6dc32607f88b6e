/*
 * Registers a small family of classes that model a bundle, its key set, arrays and boxed objects.
 * Their state lives in JavaInstance types: a bundle's entry list can change and has its own mutex,
 * while array and boxed values are fixed once made. Method bodies recover their state by casting
 * the handle with Instance, and read bundles through Entries, which copies under the lock. A Java
 * reader goes from keySet to toArray to the array class's static get for the keys, then uses get
 * and toString for each value.
 */
#include "engine/device/JavaBundle.h"

#include "engine/device/JavaBridge.h"
#include "engine/device/JavaClassObject.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// The bridge runs method bodies without holding its own lock, so the bundle needs a mutex for puts
// and reads from several threads. A vector, not a map, keeps the keys in the order of their first
// put.
class BundleInstance final : public JavaInstance {
public:
    void Put(const JavaArgs& args) {
        if (args.empty()) throw JavaException("Bundle put without a key");
        std::string key = args[0].As<std::string>();
        JavaValue value = args.size() > 1 ? args[1] : JavaValue();
        std::lock_guard lock(mutex);
        // Replacing in place keeps a key's position: putting a=1, b=2, a=3 leaves a=3, b=2.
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

// An array of values ("toArray" of a key set), read through java.lang.reflect.Array.
class ArrayInstance final : public JavaInstance {
public:
    explicit ArrayInstance(std::vector<JavaValue> values) : values(std::move(values)) {}
    // Const, so several handles and threads can read the same array without a lock.
    const std::vector<JavaValue> values;
};

// A boxed value handed to Java readers; "toString" gives its Java text.
class BoxedInstance final : public JavaInstance {
public:
    explicit BoxedInstance(JavaValue value) : value(std::move(value)) {}
    const JavaValue value;
};

// Java's String.valueOf of a value: text as it is, numbers and booleans as Java prints them.
std::string JavaText(const JavaValue& value) {
    if (value.Is<std::string>()) return value.As<std::string>();
    // Written as plain digits, so 5 gives "5".
    if (value.Is<std::int64_t>()) return std::to_string(value.As<std::int64_t>());
    if (value.Is<float>()) {
        std::string text = value.ToString();
        // Drops the float suffix, so "1.5f" becomes "1.5"; text that does not end in 'f' stays as
        // it is.
        if (!text.empty() && text.back() == 'f') text.pop_back();
        return text;
    }
    return value.ToString();
}

// A put method that takes only values of its own Java type (null for the object types).
template <class T> JavaInstanceMethod Putter(bool nullable) {
    // The type must match exactly, with no conversion: putInt with a 64-bit value throws. Only
    // putString is registered as nullable, so a null text is stored as an entry while a null int
    // throws.
    return [nullable](const JavaObject& self, const JavaArgs& args) -> JavaValue {
        if (args.size() != 2 || !(args[1].Is<T>() || (nullable && args[1].isNull())))
            throw JavaException("Bundle put with arguments of the wrong type");
        // An object whose state is not a bundle is left alone, and the call still returns null.
        if (auto* bundle = self.Instance<BundleInstance>()) bundle->Put(args);
        return {};
    };
}

} // namespace

// Calling this again replaces the definitions by name. Existing bundles keep their entries, as
// these live in the instances and not in the definitions.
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
            .Method("containsKey",
                    [](const JavaObject& self, const JavaArgs& args) -> JavaValue {
                        const std::string key = args.empty() ? std::string() : args[0].As<std::string>();
                        for (const auto& [existing, value] : Entries(self))
                            if (existing == key) return true;
                        return false;
                    })
            .Method("keySet",
                    [](const JavaObject& self, const JavaArgs&) -> JavaValue {
                        std::vector<JavaValue> keys;
                        for (const auto& [key, value] : Entries(self)) keys.emplace_back(key);
                        // The set is a snapshot in order of first put; keys added to the bundle
                        // later do not show up in it.
                        return JavaObject::Wrap(std::string(KeySetClassName), std::make_shared<ArrayInstance>(std::move(keys)));
                    })
            .Method("get", [](const JavaObject& self, const JavaArgs& args) -> JavaValue {
                const std::string key = args.empty() ? std::string() : args[0].As<std::string>();
                for (const auto& [existing, value] : Entries(self))
                    if (existing == key) {
                        // A stored null and a missing key give the same answer here; containsKey
                        // tells them apart.
                        if (value.isNull()) return {};
                        // Each call makes a new box, so two reads of one key give handles that do
                        // not compare equal, though their text is the same.
                        return JavaObject::Wrap(std::string(ObjectClassName), std::make_shared<BoxedInstance>(value));
                    }
                return {};
            }));
    // The key set keeps its keys in the same state type as an array, and only the class name on
    // the handle sets them apart.
    JavaBridge::Register(JavaClassDefinition(std::string(KeySetClassName))
                             .Method("size",
                                     [](const JavaObject& self, const JavaArgs&) -> JavaValue {
                                         auto* set = self.Instance<ArrayInstance>();
                                         return static_cast<std::int32_t>(set ? set->values.size() : 0);
                                     })
                             .Method("toArray", [](const JavaObject& self, const JavaArgs&) -> JavaValue {
                                 auto* set = self.Instance<ArrayInstance>();
                                 // Each call copies the values into a new array object.
                                 return JavaObject::Wrap(std::string(ObjectArrayClassName),
                                                         std::make_shared<ArrayInstance>(set ? set->values
                                                                                             : std::vector<JavaValue>{}));
                             }));
    // No methods are needed, since arrays are read through the static methods of the array class;
    // this only makes the name known to the bridge.
    JavaBridge::Register(JavaClassDefinition(std::string(ObjectArrayClassName)));
    JavaBridge::Register(
        JavaClassDefinition(std::string(ArrayClassName))
            .Static("newInstance",
                    [](const JavaArgs& args) -> JavaValue {
                        // A wrong argument count leaves the component null, so the test below
                        // throws before it would touch args[1].
                        const JavaClassInstance* component =
                            args.size() == 2 ? args[0].As<JavaObject>().Instance<JavaClassInstance>() : nullptr;
                        if (!component || !args[1].Is<std::int32_t>())
                            throw JavaException("java.lang.IllegalArgumentException: newInstance(Class, int)");
                        const std::int32_t length = args[1].As<std::int32_t>();
                        // Must come before the cast to an unsigned size, which would turn -1 into
                        // a huge length. Zero passes and gives an empty array.
                        if (length < 0)
                            throw JavaException("java.lang.NegativeArraySizeException: " + std::to_string(length));
                        // Builds the JVM's array class name: a component "java.lang.String" gives
                        // "[Ljava.lang.String;". That name need not be registered, because
                        // getLength and get check the object's state and not its class name.
                        return JavaObject::Wrap("[L" + component->name + ";",
                                                std::make_shared<ArrayInstance>(
                                                    std::vector<JavaValue>(static_cast<std::size_t>(length))));
                    })
            .Static("getLength",
                    [](const JavaArgs& args) -> JavaValue {
                        auto* array = args.empty() ? nullptr : args[0].As<JavaObject>().Instance<ArrayInstance>();
                        if (!array) throw JavaException("java.lang.IllegalArgumentException: Argument is not an array");
                        return static_cast<std::int32_t>(array->values.size());
                    })
            .Static("get",
                    [](const JavaArgs& args) -> JavaValue {
                        auto* array = args.empty() ? nullptr : args[0].As<JavaObject>().Instance<ArrayInstance>();
                        if (!array) throw JavaException("java.lang.IllegalArgumentException: Argument is not an array");
                        // A missing index becomes -1 and so fails the range check. With three
                        // elements, 0 to 2 pass and 3 throws.
                        const std::int32_t index = args.size() > 1 ? args[1].As<std::int32_t>() : -1;
                        if (index < 0 || static_cast<std::size_t>(index) >= array->values.size())
                            throw JavaException("java.lang.ArrayIndexOutOfBoundsException");
                        return array->values[static_cast<std::size_t>(index)];
                    }));
    JavaBridge::Register(JavaClassDefinition(std::string(ObjectClassName))
                             .Method("toString", [](const JavaObject& self, const JavaArgs&) -> JavaValue {
                                 auto* boxed = self.Instance<BoxedInstance>();
                                 // An object whose state is not a boxed value answers with empty
                                 // text instead of an error.
                                 return boxed ? JavaText(boxed->value) : std::string();
                             }));
}

// Returns a copy made under the lock, so callers can loop over it while other threads put. The
// price is a full copy even for size or a single lookup.
std::vector<std::pair<std::string, JavaValue>> JavaBundle::Entries(const JavaObject& bundle) {
    auto* instance = bundle.Instance<BundleInstance>();
    if (!instance) return {};
    std::lock_guard lock(instance->mutex);
    return instance->entries;
}

} // namespace Engine
