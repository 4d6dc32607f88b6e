/*
 * Maintains the list of keys a provider has stored, so that they can be enumerated and deleted per
 * profile. The list is read once into a sorted set, changed there by Add and Remove, and reaches
 * the store again with Write.
 */
#include "framework/data/ProviderKeysCache.h"

#include "engine/core/StringFormat.h"
#include "framework/data/DictionaryDataProvider.h"

namespace Vantrel::Data {

// A key such as "a;b" would come back from the stored list as the two keys "a" and "b".
std::string ProviderKeysCache::CheckKey(std::string_view key) {
    if (key.find(MetaSeparator) == std::string_view::npos) return {};
    return "Key '" + std::string(key) +
           "' contains \";\", which separates the stored key list; it cannot be saved.";
}

// Puts the data identifier into the format first and then lets the provider add the profile, so
// each pair of identifier and profile has its own list.
std::string ProviderKeysCache::MetadataKey(std::string_view profileIdentifier) const {
    return DictionaryDataProvider::CreateProfileString(
        Engine::Format(MetadataKeyFormat, _dictionaryDataProvider.KeysCacheDataIdentifier()),
        profileIdentifier);
}

// Reads the store on each call and leaves the set in memory alone. "a;b" is cut at index 1 into
// "a", and the search goes on from index 2, where no further separator is found and the rest, "b",
// ends the loop.
std::vector<std::string> ProviderKeysCache::ReadList(std::string_view profileIdentifier) {
    const std::string text = _dictionaryDataProvider.KeysCacheGetString(MetadataKey(profileIdentifier));
    std::vector<std::string> keys;
    // Without this, a missing list would yield one empty key.
    if (text.empty()) return keys;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find(MetaSeparator, begin);
        keys.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) break;
        begin = end + MetaSeparator.size();
    }
    return keys;
}

const std::set<std::string>& ProviderKeysCache::Keys() {
    if (!_keys) {
        const std::vector<std::string> listed =
            ReadList(_dictionaryDataProvider.KeysCacheProfileIdentifier());
        _keys.emplace(listed.begin(), listed.end());
        _isKeysDirty = false;
    }
    return *_keys;
}

// Loads the stored list first; otherwise a later Write would replace it with the new keys alone.
bool ProviderKeysCache::Add(const std::string& key) {
    Keys();
    if (!_keys->insert(key).second) return false;
    _isKeysDirty = true;
    return true;
}

bool ProviderKeysCache::Remove(const std::string& key) {
    Keys();
    if (_keys->erase(key) == 0) return false;
    _isKeysDirty = true;
    if (_keys->empty())
        _dictionaryDataProvider.KeysCacheDeleteKey(
            MetadataKey(_dictionaryDataProvider.KeysCacheProfileIdentifier()));
    return true;
}

// Nothing reaches the store unless Add or Remove changed the set since the last load or write. The
// keys are written in the set's sorted order.
void ProviderKeysCache::Write() {
    if (!_isKeysDirty) return;
    const std::string key = MetadataKey(_dictionaryDataProvider.KeysCacheProfileIdentifier());
    if (Keys().empty()) {
        _dictionaryDataProvider.KeysCacheDeleteKey(key);
    } else {
        std::string joined;
        for (const std::string& one : *_keys) {
            if (!joined.empty()) joined += MetaSeparator;
            joined += one;
        }
        _dictionaryDataProvider.KeysCacheSetString(key, joined);
    }
    _isKeysDirty = false;
}

bool ProviderKeysCache::ProfileMetadataKeyExists(std::string_view profileIdentifier) {
    return !_dictionaryDataProvider.KeysCacheGetString(MetadataKey(profileIdentifier)).empty();
}

// The listed keys carry no profile, so it is added to each one before deletion. The list goes
// last, as it is the only source of those names.
void ProviderKeysCache::DeleteProfileKeys(std::string_view profileIdentifier) {
    for (const std::string& key : ReadList(profileIdentifier))
        _dictionaryDataProvider.KeysCacheDeleteKey(
            DictionaryDataProvider::CreateProfileString(key, profileIdentifier));
    _dictionaryDataProvider.KeysCacheDeleteKey(MetadataKey(profileIdentifier));
}

} // namespace Vantrel::Data
