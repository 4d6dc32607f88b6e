#pragma once

#include "framework/data/DictionaryDataProvider.h"
#include "framework/data/ProviderKeysCache.h"

namespace Vantrel::Data {

// A dictionary provider that keeps the list of the keys it wrote in the store, so that it can load,
// replace and delete exactly its own data. A save writes the data, the key list and the removal of
// stale keys, then makes them durable with one flush.
class KeysStoringDictionaryDataProvider : public DictionaryDataProvider,
                                          public IProviderKeysCacheDataProvider {
public:
    KeysStoringDictionaryDataProvider() : _providerKeysCache(*this) {}

    void IsProfileEmpty(const std::string& profileIdentifier,
                        std::function<void(bool success, bool isEmpty)> callback) override;
    void DeleteProfileData(const std::string& profileIdentifier, DataResultCallback callback) override;
    // A formatter key holding ";" is refused (nothing written) with "invalid_operation".
    void SaveAll(DataResultCallback callback) override;
    void SaveProperties(const std::vector<std::string>& keys, DataResultCallback callback) override;
    void SaveProperty(const std::string& key, DataResultCallback callback) override;
    void DeleteAll(DataResultCallback callback) override;

    const std::string& KeysCacheDataIdentifier() const override { return DataIdentifier(); }
    const std::string& KeysCacheProfileIdentifier() const override { return ProfileIdentifier(); }
    std::string KeysCacheGetString(const std::string& key) override { return GetString(key); }
    void KeysCacheSetString(const std::string& key, const std::string& value) override {
        SetString(key, value);
    }
    void KeysCacheDeleteKey(const std::string& key) override { DeleteKey(key); }

protected:
    std::vector<std::string> GetAllDataKeys() override;
    void SetProfileString(const std::string& key, const std::string& value) override;
    void DeleteProfileKey(const std::string& key) override;

private:
    // Removes the formatter's stale keys from the list; the store keys stay until step 3 of SaveAll.
    void ForgetKeysToRemove();
    std::string CheckKeys(const std::vector<std::string>& keys) const;

    ProviderKeysCache _providerKeysCache;
};

} // namespace Vantrel::Data
