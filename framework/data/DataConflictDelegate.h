#pragma once

#include "framework/data/containers/DataContainer.h"

#include "engine/core/Delegate.h"

#include <functional>
#include <memory>
#include <string>

namespace Vantrel::Data {

// The older, single-profile conflict callback: the container key, its current and alternative
// read-only containers, then the use-current and use-alternative decisions.
using DataConflictDelegate = ::Engine::Delegate<void(
    const std::string& dataContainerKey, std::shared_ptr<IReadonlyDataContainer> currentContainer,
    std::shared_ptr<IReadonlyDataContainer> alternativeContainer, std::function<void()> useCurrentContainer,
    std::function<void()> useAlternativeContainer)>;

} // namespace Vantrel::Data
