#pragma once

#include "framework/data/IProviderKeysCacheDataProvider.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Data {

// The stored list of the formatter keys a provider wrote for its data identifier and profile, kept
// in memory after the first read: "dict_formatter_meta_{dataIdentifier}", keys joined with ";".
class ProviderKeysCache {
public:
    static constexpr std::string_view MetadataKeyFormat = "dict_formatter_meta_{0}";
    static constexpr std::string_view MetaSeparator = ";";

    explicit ProviderKeysCache(IProviderKeysCacheDataProvider& dictionaryDataProvider)
        : _dictionaryDataProvider(dictionaryDataProvider) {}

    // Loaded on first use.
    const std::set<std::string>& Keys();
    // True when the key was not listed.
    bool Add(const std::string& key);
    // True when the key was listed; an emptied list is deleted from the store at once.
    bool Remove(const std::string& key);
    // Writes the list when it changed: joined with ";", or deleted when empty.
    void Write();

    bool ProfileMetadataKeyExists(std::string_view profileIdentifier);
    // Deletes every key listed for that profile (read from the store) and the list itself.
    void DeleteProfileKeys(std::string_view profileIdentifier);

    // Why a formatter key cannot be listed; empty when it can.
    static std::string CheckKey(std::string_view key);

private:
    std::string MetadataKey(std::string_view profileIdentifier) const;
    std::vector<std::string> ReadList(std::string_view profileIdentifier);

    IProviderKeysCacheDataProvider& _dictionaryDataProvider;
    bool _isKeysDirty = false;
    std::optional<std::set<std::string>> _keys;
};

} // namespace Vantrel::Data
