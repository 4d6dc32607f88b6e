#pragma once

#include "framework/data/DictionaryProviderFormatter.h"
#include "framework/data/IDictionaryContainerFormatter.h"

namespace Vantrel::Data {

// Keeps one entry per property: the property key and its serialized record.
class DictionaryContainerFormatter : public DictionaryProviderFormatter,
                                     public IDictionaryContainerFormatter {
public:
    void PushAllData(DataMap map) override { SetAllData(std::move(map)); }
    void PushSelectedData(const DataMap& map) override { SetSelectedData(map); }
    void PushData(const std::string& key, std::string value) override { SetData(key, std::move(value)); }
    const DataMap& PullAllData() const override { return GetAllData(); }
    std::optional<std::string> PullData(const std::string& key) const override { return GetData(key); }
    void DeleteKey(const std::string& key) override;
};

} // namespace Vantrel::Data
