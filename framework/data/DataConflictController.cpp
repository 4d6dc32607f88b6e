/*
 * Collects the conflicts that single containers report while they are checked and signals them
 * together once no check is open. OnDataConflict adds to the pending conflict, and the last
 * OnDataConflictChecked starts SignalPendingDataConflict, which initializes the containers
 * configured for it, creates the status object and raises the legacy event and then DataConflict.
 * Subscribers' decisions come back through OnDataConflictResolutionFinished, which counts the
 * reports and raises the closing event when all containers have answered. The pending conflict and
 * the status are the state shared between these steps.
 */
#include "framework/data/DataConflictController.h"

#include "framework/data/DataErrorCodes.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Data {

namespace {

// Shared by both events. The arguments are the service, the place and the event name, and the last
// one is used twice in the text.
constexpr const char* NotSubscribedError = "{0} {1} Data Conflict occured, but {2} event is not subscribed "
                                           "to. This will cause unexpected behaviour of "
                                           "data. Make sure you subscribe to {2} event at initialization.";
constexpr const char* ResolutionFinishedHandler = "DataContainerControllerOnDataConflictResolutionFinished";

// For logging only; accepts a null result and adds the error code and details only when they are
// present.
std::string Describe(const DataResult& result) {
    if (!result) return "null";
    std::string text = std::string("IsSuccess: ") + (result->IsSuccess() ? "True" : "False");
    if (result->ErrorCode()) text += ", ErrorCode: " + *result->ErrorCode();
    if (result->ErrorDetails()) text += ", ErrorDetails: " + *result->ErrorDetails();
    return text;
}

// Initializes one container at a time: the callback of one starts the next, and the first failure
// ends the chain and is reported as it came. For A, null, B it initializes A, continues at index
// 1, skips to index 2 for B, and reports success at index 3. An empty list succeeds at once. The
// shared vector is captured by each callback and so lives until the chain ends.
void InitializeFrom(std::shared_ptr<std::vector<std::shared_ptr<IReadonlyDataContainer>>> containers,
                    std::size_t index, DataResultCallback callback) {
    while (index < containers->size() && !(*containers)[index])
        ++index;
    if (index >= containers->size()) {
        Report(callback, DataOperationResult::Success());
        return;
    }
    (*containers)[index]->InitializeReadOnly([containers, index, callback](const DataResult& result) {
        if (!result || !result->IsSuccess()) {
            Report(callback, result);
            return;
        }
        InitializeFrom(containers, index + 1, callback);
    });
}

} // namespace

DataConflictController::DataConflictController(const Profiles& profiles_) : profiles(profiles_) {}

// The list is shared, not copied. Without one, no container is initialized before the conflict is
// signalled.
void DataConflictController::Initialize(std::shared_ptr<const ConfigurationList> configurations) {
    dataContainerConfigurations = std::move(configurations);
}

// The source is called when the legacy event is about to be raised, not here, so it gives the
// profile of that moment.
void DataConflictController::SetCurrentProfileKeySource(std::function<std::optional<std::string>()> source) {
    currentProfileKey = std::move(source);
}

// Subscribes to the four events of one container controller. DeinitializeConflictResolution must
// mirror this list, or a handler would stay registered on the controller.
void DataConflictController::InitializeConflictResolution(DataContainerConflictEvents& controller) {
    controller.WillCheckDataConflict += {this, &DataConflictController::OnWillCheckDataConflict};
    controller.DataConflictChecked += {this, &DataConflictController::OnDataConflictChecked};
    controller.DataConflict += {this, &DataConflictController::OnDataConflict};
    controller.DataConflictResolutionFinished +=
        {this, &DataConflictController::OnDataConflictResolutionFinished};
}

void DataConflictController::DeinitializeConflictResolution(DataContainerConflictEvents& controller) {
    controller.WillCheckDataConflict -= {this, &DataConflictController::OnWillCheckDataConflict};
    controller.DataConflictChecked -= {this, &DataConflictController::OnDataConflictChecked};
    controller.DataConflict -= {this, &DataConflictController::OnDataConflict};
    controller.DataConflictResolutionFinished -=
        {this, &DataConflictController::OnDataConflictResolutionFinished};
}

void DataConflictController::OnWillCheckDataConflict() {
    dataConflictCheck.Raise();
}

void DataConflictController::OnDataConflictChecked() {
    dataConflictCheck.Release();
    // Other containers may still be in their check, so the signal waits until the lock is free.
    // This way their conflicts reach subscribers as one object instead of one event per container.
    if (dataConflictCheck.IsUnlocked()) SignalPendingDataConflict();
}

// Only stores the conflict. It has to arrive before its container's DataConflictChecked, since
// that call may signal what has been gathered. The first report creates the pending object, and a
// second one for the same key replaces the earlier.
void DataConflictController::OnDataConflict(const std::string& dataContainerKey,
                                            const ConflictingReadonlyDataContainersList& containers,
                                            std::function<void()> useCurrentContainer,
                                            std::function<void()> useAlternativeContainer,
                                            std::function<void()> conflictResolutionFailed) {
    if (!pendingDataConflict) pendingDataConflict = std::make_shared<Data::DataConflict>();
    pendingDataConflict->SetContainerConflict(
        dataContainerKey, std::make_shared<DataContainerConflict>(
                              profiles, containers, std::move(useCurrentContainer),
                              std::move(useAlternativeContainer), std::move(conflictResolutionFailed)));
}

void DataConflictController::SignalPendingDataConflict() {
    if (!pendingDataConflict) return;
    InitializeConflictingContainers([this](const DataResult& result) {
        // The initialization may finish later, so the pending conflict is checked again.
        if (!pendingDataConflict) return;
        std::vector<std::string> keys;
        for (const auto& [key, conflict] : pendingDataConflict->DataContainersConflicts())
            keys.push_back(key);
        // Created before any decision can be made, because OnDataConflictResolutionFinished needs
        // it to count the reports, and a handler may decide while the event is still being raised.
        pendingDataConflictResolutionStatus = std::make_shared<DataConflictResolutionStatus>(std::move(keys));

        if (!result || !result->IsSuccess()) {
            Log::Error("Failed to initialize container during conflict resolution.");
            pendingDataConflict->ConflictResolutionFailed();
            return;
        }
        // Has to come before the move below, since it reads pendingDataConflict.
        SignalDataConflictLegacy();
        // Taken out of the member before the event is raised, so a conflict reported from inside a
        // handler starts a new pending object instead of changing this one.
        std::shared_ptr<IDataConflict> conflict = std::move(pendingDataConflict);
        pendingDataConflict = nullptr;
        if (DataConflict.IsEmpty()) {
            Log::ErrorFormat(NotSubscribedError, "DataService", "SignalPendingDataConflict", "DataConflict");
            return;
        }
        DataConflict(conflict);
    });
}

// Selects only containers whose configuration asks for it and that have a conflict. When none
// qualify, the list is empty and the callback still runs, with success, so the caller needs no
// special case.
void DataConflictController::InitializeConflictingContainers(DataResultCallback callback) {
    std::vector<std::shared_ptr<IReadonlyDataContainer>> collected;
    if (pendingDataConflict && dataContainerConfigurations) {
        for (const Configuration::DataContainerConfiguration& configuration : *dataContainerConfigurations) {
            if (!configuration.initializeConflictingContainers) continue;
            auto conflict = pendingDataConflict->GetContainerConflict(configuration.key);
            if (!conflict) continue;
            auto containers = SelectUninitializedDataContainers(conflict->ConflictingDataContainers());
            collected.insert(collected.end(), containers.begin(), containers.end());
        }
    }
    InitializeContainersSequentially(std::move(collected), std::move(callback));
}

void DataConflictController::SignalDataConflictLegacy() {
    if (DataConflictLegacy.IsEmpty() || !pendingDataConflict) return;
    Log::Info("SignalDataConflictLegacy");
    std::optional<std::string> profileKey = currentProfileKey ? currentProfileKey() : std::nullopt;
    std::shared_ptr<Data::DataConflict> conflict = pendingDataConflict;
    std::vector<std::shared_ptr<IReadonlyDataContainer>> collected;
    for (const auto& [key, containerConflict] : conflict->DataContainersConflicts()) {
        // Without a current profile no pair can belong to it.
        if (!profileKey || !containerConflict->ProfileConflictExists(*profileKey)) {
            Log::Error(
                "Unable to resolve conflict. DataConflictLegacy does not support projects with multiple "
                "profiles. Use DataConflict instead.");
            return;
        }
        auto containers = SelectUninitializedDataContainers(
            std::static_pointer_cast<DataContainerConflict>(containerConflict)->ConflictingDataContainers());
        collected.insert(collected.end(), containers.begin(), containers.end());
    }
    Log::InfoFormat("{0} initialize '{1}' before signaling DataConflictLegacy.", "SignalDataConflictLegacy",
                    collected.size());
    // The callback holds its own pointer to the conflict, because the caller moves the member away
    // as soon as this method returns, possibly before the containers are ready.
    InitializeContainersSequentially(
        std::move(collected), [this, conflict, profileKey](const DataResult& result) {
            Log::InfoFormat("{0} initialize result is '{1}'.", "SignalDataConflictLegacy", Describe(result));
            if (!result || !result->IsSuccess()) conflict->ConflictResolutionFailed();
            for (const auto& [key, containerConflict] : conflict->DataContainersConflicts()) {
                // The copy is what the two decision callbacks capture, so the container conflict
                // stays alive if a subscriber keeps them and decides later.
                std::shared_ptr<IDataContainerConflict> decided = containerConflict;
                DataConflictLegacy(
                    key, containerConflict->GetCurrentReadOnlyDataContainer(*profileKey),
                    containerConflict->GetAlternativeReadOnlyDataContainer(*profileKey),
                    [decided] { decided->UseCurrentData(); }, [decided] { decided->UseAlternativeData(); });
            }
        });
}

// Counts one container's report and finishes when the count reaches the number of conflicting
// keys. With keys A and B, the report for A logs 1/2 and returns; the one for B logs 2/2 and
// raises the closing event with the full status.
void DataConflictController::OnDataConflictResolutionFinished(const std::string& dataContainerKey,
                                                              bool requiresCoreRestart,
                                                              const std::string& error) {
    Log::InfoFormat("{0} called for data container '{1}' with error = '{2}'", ResolutionFinishedHandler,
                    dataContainerKey, error);
    if (!pendingDataConflictResolutionStatus) {
        Log::ErrorFormat("{0} status object is null. This should never happen", ResolutionFinishedHandler);
        return;
    }
    auto status = pendingDataConflictResolutionStatus;
    status->AddReport(dataContainerKey, requiresCoreRestart, error);
    const std::size_t expected = status->ConflictingDataContainersKeys().size();
    Log::InfoFormat("{0} status object updated. Resolution status is '{1}/{2}'.", ResolutionFinishedHandler,
                    status->ResolvedConflictsCount(), expected);
    if (status->ResolvedConflictsCount() != static_cast<int>(expected)) return;
    // Cleared before the event, so a handler that sets off new conflicts does not meet the old
    // status. The local pointer keeps the object alive for the subscribers.
    pendingDataConflictResolutionStatus = nullptr;
    if (DataConflictResolutionFinished.IsEmpty()) {
        Log::ErrorFormat(NotSubscribedError, "DataService", ResolutionFinishedHandler,
                         "DataConflictResolutionFinished");
        return;
    }
    DataConflictResolutionFinished(status);
}

// Picks the containers that still need initializing and skips null ones. Within a pair the
// alternative comes before the current one, and since initialization follows this order, it is
// also initialized first.
std::vector<std::shared_ptr<IReadonlyDataContainer>>
DataConflictController::SelectUninitializedDataContainers(
    const ConflictingReadonlyDataContainersList& containers) {
    std::vector<std::shared_ptr<IReadonlyDataContainer>> selected;
    for (const auto& [identifier, pair] : containers) {
        const bool currentReady = pair.CurrentDataContainer && pair.CurrentDataContainer->IsInitialized();
        const bool alternativeReady =
            pair.AlternativeDataContainer && pair.AlternativeDataContainer->IsInitialized();
        if (!alternativeReady && pair.AlternativeDataContainer)
            selected.push_back(pair.AlternativeDataContainer);
        if (!currentReady && pair.CurrentDataContainer) selected.push_back(pair.CurrentDataContainer);
    }
    return selected;
}

// Moves the list into shared ownership, so all steps of the chain use one vector that outlives
// this call.
void DataConflictController::InitializeContainersSequentially(
    std::vector<std::shared_ptr<IReadonlyDataContainer>> containers, DataResultCallback callback) {
    InitializeFrom(
        std::make_shared<std::vector<std::shared_ptr<IReadonlyDataContainer>>>(std::move(containers)), 0,
        std::move(callback));
}

} // namespace Vantrel::Data
