#pragma once

#include "framework/data/DataContainerConflict.h"

#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace Vantrel::Data {

// A container controller's conflict report: its container key, the pairs of read-only containers by
// profile identifier, then the use-current, use-alternative and resolution-failed actions.
using DataContainerControllerConflict = ::Engine::Delegate<void(
    const std::string& dataContainerKey, const ConflictingReadonlyDataContainersList& containers,
    std::function<void()> useCurrentContainer, std::function<void()> useAlternativeContainer,
    std::function<void()> conflictResolutionFailed)>;
// A container controller's report that its provider carried a decision out: requiresCoreRestart, and
// an error text (empty on success).
using DataContainerControllerConflictResolution = ::Engine::Delegate<void(
    const std::string& dataContainerKey, bool requiresCoreRestart, const std::string& error)>;

// The conflict events one container controller relays from its container, with its container key added.
class DataContainerConflictEvents {
public:
    ::Engine::Event<> WillCheckDataConflict;
    ::Engine::Event<> DataConflictChecked;
    ::Engine::Event<const std::string&, const ConflictingReadonlyDataContainersList&, std::function<void()>,
                    std::function<void()>, std::function<void()>>
        DataConflict;
    ::Engine::Event<const std::string&, bool, const std::string&> DataConflictResolutionFinished;
};

} // namespace Vantrel::Data
