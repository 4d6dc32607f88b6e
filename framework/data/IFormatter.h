#pragma once

#include "framework/kernel/collections/OrderedMap.h"

#include <string>

namespace Vantrel::Data {

// Text keys to text values, in insertion order: the in-memory form of a container's stored data.
using DataMap = OrderedMap<std::string>;

// Mark of the objects that hold a container's data for its provider.
class IFormatter {
public:
    virtual ~IFormatter() = default;
};

} // namespace Vantrel::Data
