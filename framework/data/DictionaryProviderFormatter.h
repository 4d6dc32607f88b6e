#pragma once

#include "framework/data/IDictionaryProviderFormatter.h"

namespace Vantrel::Data {

// A formatter over one in-memory map.
class DictionaryProviderFormatter : public IDictionaryProviderFormatter {
public:
    std::vector<std::string>& KeysToRemove() override { return _keysToRemove; }
    void SetAllData(DataMap map) override;
    void SetSelectedData(const DataMap& map) override;
    void SetData(const std::string& key, std::string value) override;
    const DataMap& GetAllData() const override { return cache; }
    std::optional<std::string> GetData(const std::string& key) const override;

protected:
    DataMap cache;

private:
    std::vector<std::string> _keysToRemove;
};

} // namespace Vantrel::Data
