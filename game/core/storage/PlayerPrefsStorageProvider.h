#pragma once

#include "engine/io/PreferenceStore.h"
#include "game/core/storage/IStorageProvider.h"

namespace Tamsol::Storage {

// The storage kept in the engine's preference store.
class PlayerPrefsStorageProvider final : public IStorageProvider {
public:
    // The process-wide store.
    PlayerPrefsStorageProvider();
    // `store` outlives the provider.
    explicit PlayerPrefsStorageProvider(Engine::PreferenceStore& store) : _store(&store) {}

    std::string Get(std::string_view key) override { return _store->GetString(key); }
    void Set(std::string_view key, std::string_view value) override { _store->SetString(key, value); }
    void Delete(std::string_view key) override { _store->DeleteKey(key); }
    bool Save() override { return _store->Save(); }
    std::string FailureReason() override { return _store->FailureReason(); }

private:
    Engine::PreferenceStore* _store;
};

} // namespace Tamsol::Storage
