/*
 * Points a default-constructed provider at the shared preference store, without owning it.
 */
#include "game/core/storage/PlayerPrefsStorageProvider.h"

namespace Tamsol::Storage {

PlayerPrefsStorageProvider::PlayerPrefsStorageProvider() : _store(&Engine::PreferenceStore::Default()) {}

} // namespace Tamsol::Storage
