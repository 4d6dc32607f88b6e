/*
 * Runs saves and deletes so that the stored data and the stored list of its keys change together.
 * Each save checks the formatter and the keys first, drops stale keys from the list, writes the
 * values, writes the list and flushes last. SetProfileString and DeleteProfileKey extend the base
 * steps to update the list on the way, so a caller that goes through them need not touch it.
 */
#include "framework/data/KeysStoringDictionaryDataProvider.h"

#include "engine/core/Reflect.h"
#include "framework/data/DataErrorCodes.h"

namespace Vantrel::Data {

// Returns a copy, so DeleteAll can remove keys from the list while it walks over this result.
std::vector<std::string> KeysStoringDictionaryDataProvider::GetAllDataKeys() {
    const std::set<std::string>& keys = _providerKeysCache.Keys();
    return {keys.begin(), keys.end()};
}

void KeysStoringDictionaryDataProvider::SetProfileString(const std::string& key, const std::string& value) {
    _providerKeysCache.Add(key);
    DictionaryDataProvider::SetProfileString(key, value);
}

void KeysStoringDictionaryDataProvider::DeleteProfileKey(const std::string& key) {
    _providerKeysCache.Remove(key);
    DictionaryDataProvider::DeleteProfileKey(key);
}

// KeysToRemove itself stays as it is. If "gold" left the map and only "level" is saved, "gold"
// goes from the list now and its store entry is deleted by the next SaveAll. A key that is back in
// the map stays listed.
void KeysStoringDictionaryDataProvider::ForgetKeysToRemove() {
    for (const std::string& key : Formatter()->KeysToRemove()) {
        if (!Formatter()->GetAllData().ContainsKey(key)) _providerKeysCache.Remove(key);
    }
}

// Gives the first problem found, or empty text when every key passes; for "a", "b;c", "d" it stops
// at "b;c".
std::string KeysStoringDictionaryDataProvider::CheckKeys(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) {
        if (std::string problem = ProviderKeysCache::CheckKey(key); !problem.empty()) return problem;
    }
    return {};
}

void KeysStoringDictionaryDataProvider::IsProfileEmpty(const std::string& profileIdentifier,
                                                       std::function<void(bool, bool)> callback) {
    // Emptiness is judged by whether the profile's metadata key exists, and success is always
    // reported as true.
    const bool isEmpty = !_providerKeysCache.ProfileMetadataKeyExists(profileIdentifier);
    if (callback) callback(true, isEmpty);
}

void KeysStoringDictionaryDataProvider::DeleteProfileData(const std::string& profileIdentifier,
                                                          DataResultCallback callback) {
    _providerKeysCache.DeleteProfileKeys(profileIdentifier);
    Report(callback, DataOperationResult::Success());
}

void KeysStoringDictionaryDataProvider::SaveAll(DataResultCallback callback) {
    if (const std::string problem = CheckFormatter(); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    // All keys are gathered and checked before the first write, since a bad key met halfway would
    // leave a partly written save.
    std::vector<std::string> keys;
    for (const auto& entry : Formatter()->GetAllData())
        keys.push_back(entry.key);
    if (const std::string problem = CheckKeys(keys); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::InvalidOperation, problem));

    ForgetKeysToRemove();
    for (const auto& entry : Formatter()->GetAllData())
        SetProfileString(entry.key, entry.value);
    for (const std::string& key : Formatter()->KeysToRemove()) {
        // A key that came back into the map after it left is kept.
        if (!Formatter()->GetAllData().ContainsKey(key)) DeleteProfileKey(key);
    }
    Formatter()->KeysToRemove().clear();
    // Has to come before PersistAll, or the flush would not include the new list.
    _providerKeysCache.Write();
    PersistAll(std::move(callback));
}

void KeysStoringDictionaryDataProvider::SaveProperties(const std::vector<std::string>& keys,
                                                       DataResultCallback callback) {
    if (const std::string problem = CheckFormatter(); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    if (const std::string problem = CheckKeys(keys); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::InvalidOperation, problem));

    ForgetKeysToRemove();
    std::vector<std::string> storeKeys;
    for (const std::string& key : keys) {
        // A key the formatter lacks is not written but still joins the keys to persist: for "gold"
        // and "gems" with only "gold" in the map, one value is set and two store keys are passed
        // on.
        if (const auto value = Formatter()->GetData(key)) SetProfileString(key, *value);
        storeKeys.push_back(CreateProfileString(key));
    }
    _providerKeysCache.Write();
    PersistSelectedKeys(storeKeys, std::move(callback));
}

void KeysStoringDictionaryDataProvider::SaveProperty(const std::string& key, DataResultCallback callback) {
    if (const std::string problem = CheckFormatter(); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    if (const std::string problem = ProviderKeysCache::CheckKey(key); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::InvalidOperation, problem));

    ForgetKeysToRemove();
    if (const auto value = Formatter()->GetData(key)) SetProfileString(key, *value);
    _providerKeysCache.Write();
    PersistKey(CreateProfileString(key), std::move(callback));
}

void KeysStoringDictionaryDataProvider::DeleteAll(DataResultCallback callback) {
    // The keys come from the list and not from the formatter, so listed entries that are absent
    // from memory are deleted as well.
    for (const std::string& key : GetAllDataKeys())
        DeleteProfileKey(key);
    _providerKeysCache.Write();
    PersistAll(std::move(callback));
}

ENGINE_REFLECT_BASES(KeysStoringDictionaryDataProvider, "Vantrel.Data.KeysStoringDictionaryDataProvider",
                     BASES(DictionaryDataProvider));

} // namespace Vantrel::Data
