/*
 * Puts one public interface in front of the registry, the profiles and the controllers, which it
 * holds as members. Much of the class forwards in place: event getters hand out the controllers'
 * own events, queries go straight to the member that knows the answer, and pairs such as Save and
 * SaveImmediately meet in one private overload that differs by a flag. The private overloads check
 * for initialization before they pass the work on. The order of the data members is part of the
 * design, because later ones keep references to earlier ones.
 */
#pragma once

#include "framework/data/AutomaticSaveController.h"
#include "framework/data/DataConflictController.h"
#include "framework/data/DataContainerControllers.h"
#include "framework/data/DataSaveController.h"
#include "framework/data/IDataService.h"
#include "framework/data/Profiles.h"
#include "framework/data/Properties.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/kernel/services/AsyncCoreService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Data {

// The framework's persistent key-value store (`Core.Data`): owns the property registry, the container
// controllers, the conflict, save and automatic-save controllers and the profiles, wires their events
// together, refuses saves and deletes until it is initialized, and switches and clears profiles by
// restarting the framework.
class DataService : public AsyncCoreService, public IDataService {
public:
    // Names the property in the stored data, so changing it would make the service lose the
    // profile selected in existing saves.
    static constexpr const char* CurrentProfileIdentifierPropertyKey = "dataServiceCurrentProfileId";

    // How the service reaches the framework: the "data" section, and the framework restart (stop,
    // then start, then `done` with the start's result). Tests replace them.
    struct CoreAccess {
        // A null return is accepted and replaced by a default configuration.
        std::function<std::shared_ptr<Configuration::DataConfigNode>()> readDataConfig;
        // Must call `done` itself when it is finished, because the service does not do so after
        // handing over.
        std::function<void(std::function<void(bool)> done)> restart;
        // The engine host whose pause and quit events save the automatically saved containers.
        AutomaticSaveController::EngineHostSource engineHost;
    };

    DataService();
    ~DataService() override;

    // Has to be called before Initialize for the config reader to have an effect, as the
    // configuration is read there.
    void SetCoreAccess(CoreAccess access);

    ::Engine::Event<const std::string&>& WillInitializeContainer() override {
        // Returns the controller's own event, so subscribers attach directly to the source and
        // nothing is relayed. The other event getters work the same way, apart from the three
        // property events, which the service raises itself.
        return dataContainerControllers.WillInitializeContainer;
    }
    ::Engine::Event<const std::string&>& ContainerInitializationSucceeded() override {
        return dataContainerControllers.ContainerInitializationSucceeded;
    }
    ::Engine::Event<const std::string&>& ContainerInitializationFailed() override {
        return dataContainerControllers.ContainerInitializationFailed;
    }
    ::Engine::Event<const std::string&>& DataFormatError() override {
        return dataContainerControllers.DataFormatError;
    }
    ::Engine::Event<const std::string&>& WillSaveContainer() override {
        return dataSaveController.WillSaveContainer;
    }
    ::Engine::Event<const std::string&>& SavingContainerSucceeded() override {
        return dataSaveController.SavingContainerSucceeded;
    }
    ::Engine::Event<const std::string&>& SavingContainerFailed() override {
        return dataSaveController.SavingContainerFailed;
    }
    ::Engine::Event<const std::string&, const DataResult&>& SavingContainerFinished() override {
        return dataSaveController.SavingContainerFinished;
    }
    ::Engine::Event<const std::string&>& PropertyCreated() override { return propertyCreated; }
    ::Engine::Event<const std::string&>& PropertyRemoved() override { return propertyRemoved; }
    ::Engine::Event<const std::string&>& PropertyDeleted() override { return propertyDeleted; }
    ::Engine::Event<const std::string&>& WillSaveProperty() override {
        return dataSaveController.WillSaveProperty;
    }
    ::Engine::Event<const std::string&>& SavingPropertySucceeded() override {
        return dataSaveController.SavingPropertySucceeded;
    }
    ::Engine::Event<const std::string&>& SavingPropertyFailed() override {
        return dataSaveController.SavingPropertyFailed;
    }
    ::Engine::Event<const std::string&, const DataResult&>& SavingPropertyFinished() override {
        return dataSaveController.SavingPropertyFinished;
    }
    ::Engine::Event<const std::string&>& DataSaveError() override { return dataSaveController.DataSaveError; }
    ::Engine::Event<const std::shared_ptr<IDataConflict>&>& DataConflict() override {
        return dataConflictController.DataConflict;
    }
    ::Engine::Event<const std::shared_ptr<IDataConflictResolutionStatus>&>&
    DataConflictResolutionFinished() override {
        return dataConflictController.DataConflictResolutionFinished;
    }
    ::Engine::Event<const std::string&, std::shared_ptr<IReadonlyDataContainer>,
                    std::shared_ptr<IReadonlyDataContainer>, std::function<void()>, std::function<void()>>&
    DataConflictLegacy() override {
        return dataConflictController.DataConflictLegacy;
    }

    // Not const, because reading the profile identifier may fetch and store its property on first
    // use.
    std::optional<std::string> CurrentProfileKey() override;
    std::string DefaultContainerKey() const override;
    std::string DefaultLocalContainerKey() const override;
    std::string DefaultCloudContainerKey() const override;
    // No value until the configuration has been read.
    std::optional<std::string> InternalContainerKey() const override;
    bool IsResolvingConflict() const override { return dataConflictController.IsResolvingConflict(); }

    bool IsContainerInitialized(const std::string& containerKey) const override {
        return dataContainerControllers.IsContainerInitialized(containerKey);
    }
    bool IsContainerInitializing(const std::string& containerKey) const override {
        return dataContainerControllers.IsContainerInitializing(containerKey);
    }
    void InitializeDataContainer(const std::string& containerKey, DataResultCallback callback) override;
    void DeinitializeDataContainer(const std::string& containerKey, BoolCallback callback) override;

    std::map<std::string, std::shared_ptr<ISmartProperty<>>>
    GetProperties(const std::string& dataContainerKey) const override {
        return properties.GetProperties(dataContainerKey);
    }
    // Takes the property out of the registry without asking for a save; the Delete functions below
    // are the ones that also save the affected containers.
    bool RemoveProperty(const std::string& key) override { return properties.RemoveProperty(key); }
    void DeleteProperty(const std::string& key, DataResultCallback callback) override {
        // The two flags are `isImmediate` and `single`, in that order. The four delete functions
        // differ only in these and share the same checks and save loop.
        Delete({key}, false, true, std::move(callback));
    }
    void DeleteProperties(const std::vector<std::string>& keys, DataResultCallback callback) override {
        Delete(keys, false, false, std::move(callback));
    }
    void DeletePropertyAndSaveImmediately(const std::string& key, DataResultCallback callback) override {
        Delete({key}, true, true, std::move(callback));
    }
    void DeletePropertiesAndSaveImmediately(const std::vector<std::string>& keys,
                                            DataResultCallback callback) override {
        Delete(keys, true, false, std::move(callback));
    }
    // The same as RemoveProperty, except that the caller does not learn whether anything was
    // removed.
    void DeletePropertyWithoutSave(const std::string& key) override { RemoveProperty(key); }
    void DeletePropertiesWithoutSave(const std::vector<std::string>& keys) override {
        // Each key is handled on its own, so an unknown key does not stop the others, unlike in
        // DeleteProperties.
        for (const auto& key : keys)
            RemoveProperty(key);
    }
    bool ContainsPropertyKey(const std::string& key) const override {
        return properties.ContainsPropertyKey(key);
    }
    const ::Engine::TypeInfo* GetPropertyType(const std::string& key) const override {
        return properties.GetPropertyType(key);
    }
    const ::Engine::TypeInfo* GetPropertyValueType(const std::string& key) const override {
        return properties.GetPropertyValueType(key);
    }
    bool IsContainerAvailable(const std::string& containerKey) const override {
        return dataContainerControllers.IsContainerAvailable(containerKey);
    }
    // Tells whether the configuration lists the container, whatever its state;
    // IsContainerInitialized answers whether it is ready.
    bool HasContainer(const std::string& containerKey) const override;
    void CanSave(const std::string& containerKey, KeyedDataResultCallback callback) override;
    // The overloads without a flag pass false for `isImmediate`, and the Immediately variants pass
    // true. Otherwise they take the same path.
    void SaveAll(DataResultCallback callback) override { SaveAll(false, std::move(callback)); }
    void SaveAllImmediately(DataResultCallback callback) override { SaveAll(true, std::move(callback)); }
    void Save(const std::string& containerKey, KeyedDataResultCallback callback) override {
        Save(containerKey, false, std::move(callback));
    }
    void SaveImmediately(const std::string& containerKey, KeyedDataResultCallback callback) override {
        Save(containerKey, true, std::move(callback));
    }
    void SaveProperty(const std::string& propertyKey, KeyedDataResultCallback callback) override {
        SaveProperty(propertyKey, false, std::move(callback));
    }
    void SavePropertyImmediately(const std::string& propertyKey, KeyedDataResultCallback callback) override {
        SaveProperty(propertyKey, true, std::move(callback));
    }
    void MoveProperties(const std::string& sourceContainerKey, const std::string& targetContainerKey,
                        DataResultCallback callback) override;
    // Does nothing but log a warning when the profile is unknown or already current. Whether the
    // framework restarts afterwards depends on the configuration.
    void SwitchProfile(const std::string& profileKey) override;
    void GetProfileState(const std::string& profileKey, ProfileStateCallback callback) override;
    void GetProfileState(const std::string& profileKey, const std::string& containerKey,
                         ProfileStateCallback callback) override;
    void GetProfilesStates(ProfileStatesCallback callback) override;
    void ClearProfileData(const std::string& profileKey, DataResultCallback callback) override;
    void ClearProfileData(const std::string& profileKey, const std::string& containerKey,
                          DataResultCallback callback) override;
    std::vector<std::string> GetProfilesKeys() const override { return profiles.GetProfilesKeys(); }
    const IProfile* GetProfile(const std::string& profileKey) const override {
        return profiles.GetProfile(profileKey);
    }
    std::vector<const IProfile*> GetProfiles() const override { return profiles.GetProfiles(); }
    // Restarts the framework instead of ending the application: it is ClearAllAndReinitialize with
    // no callback, and ClearAndQuit does the same for one container.
    void ClearAllAndQuit() override { ClearAllAndReinitialize({}); }
    void ClearAndQuit(const std::string& containerKey) override { ClearAndReinitialize(containerKey, {}); }
    // The callback gets the success of the clearing, not of the restart, and it runs after the
    // restart has finished.
    void ClearAllAndReinitialize(BoolCallback callback) override;
    void ClearAndReinitialize(const std::string& containerKey, BoolCallback callback) override;
    // Refused when the configuration disables clearing; the container variant obeys the same
    // switch.
    void ClearAll(DataResultCallback callback) override;
    void Clear(const std::string& containerKey, DataResultCallback callback) override;
    bool IsDataFormatCorrect(const std::string& containerKey) const override {
        return dataContainerControllers.IsDataFormatCorrect(containerKey);
    }

    // The unique identifier of the current profile, kept in the internal container. Setting it saves
    // that one property.
    std::string CurrentProfileIdentifier();
    // Does not check that the identifier belongs to a profile. SwitchProfile makes that check
    // before calling it.
    void SetCurrentProfileIdentifier(const std::string& identifier);
    // May return null, so callers test the pointer before reading or setting the value.
    std::shared_ptr<SmartProperty<std::string>> CurrentProfileIdentifierProperty();
    std::shared_ptr<IDataProvider> GetDataProvider(const std::string& containerKey) const {
        return dataContainerControllers.GetDataProvider(containerKey);
    }
    // Goes through the save controller, whereas a saving mode changed by a remote configuration is
    // set on the container controllers directly.
    void ChangeDataContainerConfiguration(const std::string& containerKey,
                                          const Configuration::DataContainerConfigurationChange& change) {
        dataSaveController.ChangeConfiguration(containerKey, change);
    }
    // Read-only access, so callers can query save states but cannot start saves around the
    // service's checks.
    const DataSaveController& SaveController() const { return dataSaveController; }

protected:
    // Calls back before returning, and with true, as no step in it reports a failure.
    void Initialize(std::function<void(bool)> callback) override;
    // With the save on shutdown enabled, the callback waits for that save to end.
    void Deinitialize(std::function<void()> callback) override;
    Properties& PropertiesRegistry() override { return properties; }

private:
    void SaveAll(bool isImmediate, DataResultCallback callback);
    void Save(const std::string& containerKey, bool isImmediate, KeyedDataResultCallback callback);
    void SaveProperty(const std::string& propertyKey, bool isImmediate, KeyedDataResultCallback callback);
    void Delete(const std::vector<std::string>& keys, bool isImmediate, bool single,
                DataResultCallback callback);
    // The clearing refusal, or none when clearing is allowed.
    std::optional<DataResult> CheckClearAllowed() const;
    // `clear` receives a completion callback and must call it; without that call neither the
    // restart nor the caller's callback happens.
    void ClearAndRestart(std::function<void(DataResultCallback)> clear, BoolCallback callback);
    void OnPropertyCreated(PropertyData& data);
    void OnPropertyRemoved(PropertyData& data);
    void OnDataConfigUpdatedExternally();
    // The result is not null, even when no configuration is available.
    std::shared_ptr<Configuration::DataConfigNode> ReadDataConfig() const;
    void Restart(std::function<void(bool)> done);

    // Declaration order is construction order, and destruction runs in reverse. The registry and
    // the profiles stand first because the controllers refer to them, and automatic saving stands
    // after the save controller it uses, so it is destroyed before it. Keep this order when adding
    // members.
    Properties properties;
    Profiles profiles;
    DataConflictController dataConflictController;
    DataContainerControllers dataContainerControllers;
    DataSaveController dataSaveController;
    AutomaticSaveController automaticSaveController;
    // Filled on first use and shared with the registry's users, so a change made elsewhere to the
    // same property is visible here.
    std::shared_ptr<SmartProperty<std::string>> currentProfileIdentifierProperty;
    // Null until Initialize has run, which is why the functions callable earlier test it. It is
    // kept after Deinitialize and replaced on the next start.
    std::shared_ptr<Configuration::DataConfigNode> dataConfigNode;
    // After Initialize this list lacks the internal container, which is opened separately.
    std::shared_ptr<std::vector<Configuration::DataContainerConfiguration>> conflictConfigurations;
    ::Engine::Event<const std::string&> propertyCreated;
    ::Engine::Event<const std::string&> propertyRemoved;
    ::Engine::Event<const std::string&> propertyDeleted;
    // Its functions may be empty, and each empty one means that the framework's own way is used.
    CoreAccess core;
    // Holds a pointer to this service for callbacks that may outlive it. They keep a weak_ptr and
    // lock it before use; the destructor resets this member first, which makes those locks fail.
    std::shared_ptr<DataService*> alive;
};

} // namespace Vantrel::Data
