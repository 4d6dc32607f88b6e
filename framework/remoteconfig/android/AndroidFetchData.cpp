/*
 * Copies a Java fetch-data object into plain C++ strings, so the result can travel to another
 * thread without the Java object. The flag and the changed entries are required, the removed keys
 * are optional. A missing required part ends in an exception, so the caller gets either the whole
 * result or none of it.
 */
#include "framework/remoteconfig/android/AndroidFetchData.h"

#include "engine/device/JavaValue.h"

#include <stdexcept>

namespace Vantrel::Firebase {

namespace {

// Tests the type before reading the number and refuses a negative one, so the callers' loops get a
// count of zero or more. The text in what only names the list in the error.
std::int32_t ListSize(const Engine::JavaObject& list, const char* what) {
    const Engine::JavaValue size = list.Call("size");
    if (!size.Is<std::int32_t>() || size.As<std::int32_t>() < 0)
        throw std::runtime_error(std::string("The fetch data's ") + what + " list has no size.");
    return size.As<std::int32_t>();
}

} // namespace

AndroidFetchData AndroidFetchData::FromJava(const Engine::JavaObject& fetchData) {
    if (fetchData.isNull()) throw std::runtime_error("The fetch data is null.");
    AndroidFetchData data;
    const Engine::JavaValue fetched = fetchData.Get("fetched");
    if (!fetched.Is<bool>()) throw std::runtime_error("The fetch data has no field 'fetched'.");
    data.Fetched = fetched.As<bool>();

    const Engine::JavaObject changed = fetchData.Call("getChangedEntries").As<Engine::JavaObject>();
    if (changed.isNull()) throw std::runtime_error("The fetch data has no changed entries.");
    const std::int32_t changedCount = ListSize(changed, "changed");
    for (std::int32_t i = 0; i < changedCount; ++i) {
        const Engine::JavaObject entry = changed.Call("get", Engine::JavaArgsOf(i)).As<Engine::JavaObject>();
        if (entry.isNull()) throw std::runtime_error("A changed entry of the fetch data is null.");
        const Engine::JavaValue key = entry.Get("key");
        const Engine::JavaValue value = entry.Get("value");
        if (!key.Is<std::string>()) throw std::runtime_error("A changed entry of the fetch data has no key.");
        data.ChangedEntries.emplace_back(key.As<std::string>(), value.As<std::string>());
        // Stays in step with ChangedEntries, duplicates included: entries a=1, b=2, a=3 give the
        // keys a, b, a.
        data.ChangedKeys.push_back(key.As<std::string>());
    }

    const Engine::JavaObject removed = fetchData.Call("getRemovedEntries").As<Engine::JavaObject>();
    // A null list here means that nothing was removed and leaves RemovedKeys empty, whereas a null
    // changed list throws.
    if (!removed.isNull()) {
        const std::int32_t removedCount = ListSize(removed, "removed");
        for (std::int32_t i = 0; i < removedCount; ++i)
            data.RemovedKeys.push_back(removed.Call("get", Engine::JavaArgsOf(i)).As<std::string>());
    }
    return data;
}

} // namespace Vantrel::Firebase
