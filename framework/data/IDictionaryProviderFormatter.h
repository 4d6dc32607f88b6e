#pragma once

#include "framework/data/IFormatter.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Data {

// The provider's side of a formatter: a flat map of text values and the keys that left it.
class IDictionaryProviderFormatter : public virtual IFormatter {
public:
    // Keys that left the map since the provider last wrote it.
    virtual std::vector<std::string>& KeysToRemove() = 0;
    // Makes `map` the whole content; keys it lacks are added to KeysToRemove.
    virtual void SetAllData(DataMap map) = 0;
    // Adds or replaces the given entries.
    virtual void SetSelectedData(const DataMap& map) = 0;
    virtual void SetData(const std::string& key, std::string value) = 0;
    virtual const DataMap& GetAllData() const = 0;
    // None when absent.
    virtual std::optional<std::string> GetData(const std::string& key) const = 0;
};

} // namespace Vantrel::Data
