#pragma once

#include "framework/kernel/observable/ISmartProperty.h"

#include <memory>

namespace Vantrel::Data {

// One step of bringing a stored value up to date: a property definition lists these by type name, and a
// value stored at version n runs the steps from index n onwards.
class ISmartPropertyConverter {
public:
    virtual ~ISmartPropertyConverter() = default;
    // The value in the next format; may be of another value type than the one given.
    virtual std::shared_ptr<ISmartProperty<>> ConvertSmartProperty(const std::shared_ptr<ISmartProperty<>>& value) = 0;
};

} // namespace Vantrel::Data
