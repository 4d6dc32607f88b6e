/*
 * Declares the owner of the container controllers, held as an ordered list of key and controller
 * pairs, with operations that address one container by key, a list of properties, or the data of a
 * profile. Operations that take a callback report through it, as a DataResult, a plain flag or
 * profile states. DataSaveController works on this object from outside: it walks Controllers() to
 * plan its saves and calls Find() to reach a single container.
 */
#pragma once

#include "framework/data/DataConflictController.h"
#include "framework/data/DataContainerController.h"
#include "framework/data/IProfile.h"
#include "framework/data/ProfileState.h"
#include "framework/data/Properties.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Data {

// One controller per configured container, in configuration order, and the operations that span
// several containers or one profile across them.
class DataContainerControllers {
public:
    using ControllerList = std::vector<std::pair<std::string, std::unique_ptr<DataContainerController>>>;
    using ProfileStateCallback = std::function<void(bool success, const ProfileState& state)>;
    using ProfileStatesCallback = std::function<void(bool success, const std::vector<ProfileState>& states)>;

    DataContainerControllers(Properties& properties, DataConflictController& dataConflictController);
    ~DataContainerControllers();
    // Copying is ruled out because each controller has exactly one owner, and the raw pointers
    // handed out by Find() refer to that owner's objects.
    DataContainerControllers(const DataContainerControllers&) = delete;
    DataContainerControllers& operator=(const DataContainerControllers&) = delete;

    ::Engine::Event<const std::string&> WillInitializeContainer;
    ::Engine::Event<const std::string&> ContainerInitializationSucceeded;
    ::Engine::Event<const std::string&> ContainerInitializationFailed;
    ::Engine::Event<const std::string&> DataFormatError;

    // The reference leads straight into the member list, so don't add or remove controllers while
    // iterating over it. The order matters to callers: the save code collects its container keys
    // in this order.
    const ControllerList& Controllers() const { return dataContainerControllers; }
    // The pointer does not own the controller. Callers test it for null before use, and must not
    // keep it past RemoveControllers().
    DataContainerController* Find(const std::string& containerKey) const;

    void InitializeDataContainerControllers(
        const std::vector<Configuration::DataContainerConfiguration>& configurations,
        const std::optional<std::string>& profileIdentifier);
    void InitializeDataContainerController(const Configuration::DataContainerConfiguration& configuration,
                                           const std::optional<std::string>& profileIdentifier);
    void InitializeDataContainer(const std::string& containerKey, DataResultCallback callback);
    // Reports a bare flag instead of a DataResult; SuccessOnly() converts such a callback to the
    // result form.
    void DeinitializeDataContainer(const std::string& containerKey, std::function<void(bool)> callback);
    void DeinitializeDataContainerControllers();
    // Forgets every controller (after deinitializing them), for a new initialization of the service.
    void RemoveControllers();

    bool IsContainerInitialized(const std::string& key) const;
    bool IsContainerInitializing(const std::string& key) const;
    bool IsContainerAvailable(const std::string& key) const;
    bool IsDataFormatCorrect(const std::string& key) const;
    std::shared_ptr<IDataProvider> GetDataProvider(const std::string& key) const;
    // The callback receives the container key with the result, so one callback can serve several
    // containers.
    void CanSave(const std::string& containerKey, KeyedDataResultCallback callback);
    void Clear(const std::string& containerKey, DataResultCallback callback);
    void ClearAll(DataResultCallback callback);

    std::optional<std::string>
    SetupContainersToToDeletePropertyAndSave(const std::shared_ptr<PropertyData>& propertyData);
    std::optional<std::vector<std::string>>
    SetupContainersToToDeletePropertiesAndSave(const std::vector<std::shared_ptr<PropertyData>>& list);
    void ResetContainerPropertyToDelete(const std::shared_ptr<PropertyData>& propertyData);
    void ResetContainerPropertiesToDelete(const std::vector<std::shared_ptr<PropertyData>>& list);

    void GetProfileState(const IProfile& profile, ProfileStateCallback callback);
    void GetProfileState(const IProfile& profile, const std::string& containerKey,
                         ProfileStateCallback callback);
    // The vectors are passed by value, but `profiles` holds plain pointers: the profiles
    // themselves must stay alive for as long as the check uses them.
    void CheckProfilesStatesSequential(std::vector<const IProfile*> profiles,
                                       std::vector<ProfileState> states, ProfileStatesCallback callback);
    void ClearProfileData(const IProfile& profile, DataResultCallback callback);
    void ClearProfileData(const IProfile& profile, const std::string& containerKey,
                          DataResultCallback callback);

private:
    using Groups = std::vector<std::pair<std::string, std::vector<std::shared_ptr<PropertyData>>>>;
    // Groups by current container key; none when some group has no controller (logged).
    std::optional<Groups> GroupByContainer(const std::vector<std::shared_ptr<PropertyData>>& list) const;
    void Unwire(DataContainerController& controller);
    void OnInitializationSucceeded(DataContainerController& controller);
    void OnInitializationFailed(DataContainerController& controller);
    void OnDataFormatError(const std::string& key);

    // A vector of pairs keeps insertion order, which a map would lose. Since the controllers sit
    // behind unique_ptr, their addresses stay the same when the vector grows.
    ControllerList dataContainerControllers;
    // Held by reference, like `properties` below, so both objects must outlive this one.
    DataConflictController& dataConflictController;
    Properties& properties;
};

} // namespace Vantrel::Data
