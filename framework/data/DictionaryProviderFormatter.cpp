#include "framework/data/DictionaryProviderFormatter.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Data {

void DictionaryProviderFormatter::SetAllData(DataMap map) {
    for (const auto& entry : cache) {
        if (!map.ContainsKey(entry.key)) _keysToRemove.push_back(entry.key);
    }
    cache = std::move(map);
}

void DictionaryProviderFormatter::SetSelectedData(const DataMap& map) {
    for (const auto& entry : map)
        SetData(entry.key, entry.value);
}

void DictionaryProviderFormatter::SetData(const std::string& key, std::string value) {
    if (std::string* existing = cache.Find(key)) {
        *existing = std::move(value);
    } else {
        cache.Add(key, std::move(value));
    }
}

std::optional<std::string> DictionaryProviderFormatter::GetData(const std::string& key) const {
    const std::string* value = cache.Find(key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

ENGINE_REFLECT_INTERFACE(IFormatter, "Vantrel.Data.IFormatter");
ENGINE_REFLECT_INTERFACE(IDictionaryProviderFormatter, "Vantrel.Data.IDictionaryProviderFormatter",
                         BASES(IFormatter));
ENGINE_REFLECT_BASES(DictionaryProviderFormatter, "Vantrel.Data.DictionaryProviderFormatter",
                     BASES(IDictionaryProviderFormatter));

} // namespace Vantrel::Data
