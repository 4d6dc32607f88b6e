/*
 * Connects the key-storing provider to the engine's preference store: reads, writes and deletes go
 * straight to the store, and the three persist steps all end in one Save of it.
 */
#include "framework/data/PrefsDataProvider.h"

#include "engine/core/Reflect.h"
#include "engine/io/PreferenceStore.h"
#include "framework/data/DataErrorCodes.h"

namespace Vantrel::Data {

PrefsDataProvider::PrefsDataProvider() = default;

Engine::PreferenceStore& PrefsDataProvider::Store() const {
    // Resolved at each call. The pointer is not owned, so a store given to the constructor must
    // outlive the provider.
    return _store ? *_store : Engine::PreferenceStore::Default();
}

std::string PrefsDataProvider::GetString(const std::string& key) {
    return Store().GetString(key);
}

void PrefsDataProvider::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}

void PrefsDataProvider::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}

void PrefsDataProvider::PersistAll(DataResultCallback callback) {
    if (Store().Save()) return Report(callback, DataOperationResult::Success());
    // The store has logged why, once; the caller learns of it from the result.
    std::string details = "The preference store could not write '" + Store().File().string() + "'.";
    // A reason such as "disk full" makes the message end in " disk full."; without one it names
    // only the file.
    if (const std::string reason = Store().FailureReason(); !reason.empty()) details += " " + reason + ".";
    Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, details));
}

// The keys are ignored because Save takes none and commits the store as a whole.
void PrefsDataProvider::PersistSelectedKeys(const std::vector<std::string>&, DataResultCallback callback) {
    PersistAll(std::move(callback));
}

void PrefsDataProvider::PersistKey(const std::string&, DataResultCallback callback) {
    PersistAll(std::move(callback));
}

ENGINE_REFLECT_BASES(PrefsDataProvider, "Vantrel.Data.PrefsDataProvider",
                     BASES(KeysStoringDictionaryDataProvider));

} // namespace Vantrel::Data
