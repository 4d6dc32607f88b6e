#pragma once

#include "framework/effects/internal/EffectorData.h"

#include <memory>
#include <string_view>

namespace Vantrel::Effects::Internal {

// The closed set of effector data kinds an effect definition may name in `instanceTypeClass`, by full
// name. Authored data never reaches any other type.
class EffectorDataKinds {
public:
    // A new, empty data object of the named kind; null for a name outside the set.
    static std::unique_ptr<EffectorData> Create(std::string_view instanceTypeClass);
};

} // namespace Vantrel::Effects::Internal
