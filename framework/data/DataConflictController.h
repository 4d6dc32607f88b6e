#pragma once

#include "framework/data/DataConflict.h"
#include "framework/data/DataConflictDelegate.h"
#include "framework/data/DataConflictResolutionStatus.h"
#include "framework/data/DataContainerConflictEvents.h"
#include "framework/data/Profiles.h"
#include "framework/data/configuration/DataContainerConfiguration.h"
#include "framework/kernel/observable/Semaphore.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Data {

// Gathers the data conflicts the containers report while they check, prepares read-only containers
// over both versions and hands the application one conflict; then collects the containers' reports
// of the decisions into one resolution status. It saves and restarts nothing itself.
class DataConflictController {
public:
    using ConfigurationList = std::vector<Configuration::DataContainerConfiguration>;

    explicit DataConflictController(const Profiles& profiles);

    ::Engine::Event<const std::shared_ptr<IDataConflict>&> DataConflict;
    ::Engine::Event<const std::shared_ptr<IDataConflictResolutionStatus>&> DataConflictResolutionFinished;
    ::Engine::Event<const std::string&, std::shared_ptr<IReadonlyDataContainer>,
                    std::shared_ptr<IReadonlyDataContainer>, std::function<void()>, std::function<void()>>
        DataConflictLegacy;

    // The configurations considered when containers are prepared; the list is shared with its owner,
    // which may still change it.
    void Initialize(std::shared_ptr<const ConfigurationList> configurations);
    // Where the current profile key comes from (the data service); none means no current profile.
    void SetCurrentProfileKeySource(std::function<std::optional<std::string>()> source);

    void InitializeConflictResolution(DataContainerConflictEvents& dataContainerController);
    void DeinitializeConflictResolution(DataContainerConflictEvents& dataContainerController);

    bool IsResolvingConflict() const { return pendingDataConflictResolutionStatus != nullptr; }

    // Handlers of the container controllers' events.
    void OnWillCheckDataConflict();
    void OnDataConflictChecked();
    void OnDataConflict(const std::string& dataContainerKey,
                        const ConflictingReadonlyDataContainersList& containers,
                        std::function<void()> useCurrentContainer,
                        std::function<void()> useAlternativeContainer,
                        std::function<void()> conflictResolutionFailed);
    void OnDataConflictResolutionFinished(const std::string& dataContainerKey, bool requiresCoreRestart,
                                          const std::string& error);

    void SignalPendingDataConflict();
    void InitializeConflictingContainers(DataResultCallback callback);
    void SignalDataConflictLegacy();

    // The containers of the pairs that are not initialized yet: for each pair the alternative, then
    // the current one.
    static std::vector<std::shared_ptr<IReadonlyDataContainer>>
    SelectUninitializedDataContainers(const ConflictingReadonlyDataContainersList& containers);
    // Initializes the containers read-only one after another; the first failure ends the sequence.
    static void
    InitializeContainersSequentially(std::vector<std::shared_ptr<IReadonlyDataContainer>> containers,
                                     DataResultCallback callback);

private:
    Semaphore dataConflictCheck;
    const Profiles& profiles;
    std::shared_ptr<const ConfigurationList> dataContainerConfigurations;
    std::shared_ptr<Data::DataConflict> pendingDataConflict;
    std::shared_ptr<DataConflictResolutionStatus> pendingDataConflictResolutionStatus;
    std::function<std::optional<std::string>()> currentProfileKey;
};

} // namespace Vantrel::Data
