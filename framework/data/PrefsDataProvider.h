#pragma once

#include "framework/data/KeysStoringDictionaryDataProvider.h"

namespace Engine {
class PreferenceStore;
}

namespace Vantrel::Data {

// Stores a container's data in the engine's preference store (by default the process-wide one). A save
// reaches the disk as one commit of the store; a commit that fails fails the save.
class PrefsDataProvider final : public KeysStoringDictionaryDataProvider {
public:
    PrefsDataProvider();
    explicit PrefsDataProvider(Engine::PreferenceStore& store) : _store(&store) {}

    bool IsAvailable() const override { return true; }
    void CanSave(DataResultCallback callback) override { Report(callback, DataOperationResult::Success()); }

protected:
    std::string GetString(const std::string& key) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void PersistAll(DataResultCallback callback) override;
    void PersistSelectedKeys(const std::vector<std::string>& keys, DataResultCallback callback) override;
    void PersistKey(const std::string& key, DataResultCallback callback) override;

private:
    Engine::PreferenceStore& Store() const;

    Engine::PreferenceStore* _store = nullptr; // null: the process-wide store
};

} // namespace Vantrel::Data
