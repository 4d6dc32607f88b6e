#pragma once

#include "framework/data/IFormatter.h"

#include <optional>
#include <string>

namespace Vantrel::Data {

// The container's side of a formatter that keeps one entry per property.
class IDictionaryContainerFormatter : public virtual IFormatter {
public:
    virtual void PushAllData(DataMap map) = 0;
    virtual void PushSelectedData(const DataMap& map) = 0;
    virtual void PushData(const std::string& key, std::string value) = 0;
    virtual const DataMap& PullAllData() const = 0;
    virtual std::optional<std::string> PullData(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

} // namespace Vantrel::Data
