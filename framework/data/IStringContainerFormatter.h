#pragma once

#include "framework/data/IFormatter.h"

#include <string>

namespace Vantrel::Data {

// The container's side of a formatter that keeps one text per property tag.
class IStringContainerFormatter : public virtual IFormatter {
public:
    // Replaces everything stored before with the groups tag -> text.
    virtual void PushData(const DataMap& dataGroups, const std::string& dataIdentifier) = 0;
    // The stored groups tag -> text.
    virtual DataMap PullData() const = 0;
};

} // namespace Vantrel::Data
