/*
 * Declares the interface through which callers reach persistent properties, containers and
 * profiles. Templates cannot be virtual, so the typed accessors are written out here and forward
 * to the registry that an implementation supplies through PropertiesRegistry, while most other
 * operations are pure virtual. A property is obtained first, changed in memory, and written by a
 * separate save call. Containers and profiles are addressed by key, and callbacks deliver the
 * outcome of work that may end after the call returns.
 */
#pragma once

#include "framework/data/DataOperationResult.h"
#include "framework/data/IDataConflict.h"
#include "framework/data/IDataConflictResolutionStatus.h"
#include "framework/data/IProfile.h"
#include "framework/data/ProfileState.h"
#include "framework/data/Properties.h"
#include "framework/data/containers/DataContainer.h"
#include "framework/kernel/observable/SmartProperty.h"
#include "framework/kernel/services/ICoreService.h"

#include "engine/core/Event.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Data {

// The data service: observable persistent properties kept in configured containers. Property access
// and the queries act at once; saves, deletes, clearing and profile queries report through their
// callbacks (which may be empty).
class IDataService : public virtual ICoreService {
public:
    using BoolCallback = std::function<void(bool)>;
    using ProfileStateCallback = std::function<void(bool success, const ProfileState& state)>;
    using ProfileStatesCallback = std::function<void(bool success, const std::vector<ProfileState>& states)>;

    // The text comes by reference, so a handler that needs it after returning must keep its own
    // copy. The leading :: names the global Engine namespace even if another one called Engine is
    // visible inside Vantrel.
    virtual ::Engine::Event<const std::string&>& WillInitializeContainer() = 0;
    virtual ::Engine::Event<const std::string&>& ContainerInitializationSucceeded() = 0;
    virtual ::Engine::Event<const std::string&>& ContainerInitializationFailed() = 0;
    virtual ::Engine::Event<const std::string&>& DataFormatError() = 0;
    virtual ::Engine::Event<const std::string&>& WillSaveContainer() = 0;
    virtual ::Engine::Event<const std::string&>& SavingContainerSucceeded() = 0;
    virtual ::Engine::Event<const std::string&>& SavingContainerFailed() = 0;
    virtual ::Engine::Event<const std::string&, const DataResult&>& SavingContainerFinished() = 0;
    virtual ::Engine::Event<const std::string&>& PropertyCreated() = 0;
    virtual ::Engine::Event<const std::string&>& PropertyRemoved() = 0;
    virtual ::Engine::Event<const std::string&>& PropertyDeleted() = 0;
    virtual ::Engine::Event<const std::string&>& WillSaveProperty() = 0;
    virtual ::Engine::Event<const std::string&>& SavingPropertySucceeded() = 0;
    virtual ::Engine::Event<const std::string&>& SavingPropertyFailed() = 0;
    virtual ::Engine::Event<const std::string&, const DataResult&>& SavingPropertyFinished() = 0;
    virtual ::Engine::Event<const std::string&>& DataSaveError() = 0;
    // The conflict comes as a shared pointer, so a handler that copies the pointer keeps the
    // object alive for a decision made later.
    virtual ::Engine::Event<const std::shared_ptr<IDataConflict>&>& DataConflict() = 0;
    virtual ::Engine::Event<const std::shared_ptr<IDataConflictResolutionStatus>&>&
    DataConflictResolutionFinished() = 0;
    // The older single-profile conflict: container key, current and alternative read-only containers,
    // then the use-current and use-alternative decisions.
    virtual ::Engine::Event<const std::string&, std::shared_ptr<IReadonlyDataContainer>,
                            std::shared_ptr<IReadonlyDataContainer>, std::function<void()>, std::function<void()>>&
    DataConflictLegacy() = 0;

    // None when no configured profile has the current identifier.
    virtual std::optional<std::string> CurrentProfileKey() = 0;
    virtual std::string DefaultContainerKey() const = 0;
    virtual std::string DefaultLocalContainerKey() const = 0;
    virtual std::string DefaultCloudContainerKey() const = 0;
    virtual std::optional<std::string> InternalContainerKey() const = 0;
    virtual bool IsResolvingConflict() const = 0;

    virtual bool IsContainerInitialized(const std::string& containerKey) const = 0;
    virtual bool IsContainerInitializing(const std::string& containerKey) const = 0;
    virtual void InitializeDataContainer(const std::string& containerKey, DataResultCallback callback) = 0;
    virtual void DeinitializeDataContainer(const std::string& containerKey, BoolCallback callback) = 0;

    // The live property of `key`, created on first request with its stored value or the default.
    template <class M> std::shared_ptr<SmartProperty<M>> GetProperty(const std::string& key) {
        // Without a default argument the caller has to name M, as in GetProperty<int>("level"),
        // since nothing in the arguments lets the compiler deduce it.
        return PropertiesRegistry().GetProperty<M>(key);
    }
    // M is deduced from the default when left out: 5 gives int, but the literal "abc" gives
    // char[4], so text needs GetProperty<std::string>(key, "abc").
    template <class M>
    std::shared_ptr<SmartProperty<M>> GetProperty(const std::string& key, const M& defaultValue) {
        return PropertiesRegistry().GetProperty<M>(key, defaultValue);
    }
    // Names the container explicitly. The tag matters to a formatter that keeps one text per tag:
    // properties with different tags end up in different texts there.
    template <class M>
    std::shared_ptr<SmartProperty<M>>
    GetProperty(const std::string& key, const M& defaultValue, const std::string& dataContainerKey,
                const std::string& propertyTag = Properties::DefaultPropertyTag) {
        return PropertiesRegistry().GetProperty<M>(key, defaultValue, dataContainerKey, propertyTag);
    }
    // By type at run time: the live property of `key` as an untyped observable.
    std::shared_ptr<ISmartProperty<>> GetProperty(const std::string& key, const ::Engine::TypeInfo& propertyType,
                                                  const std::any& defaultValue, const std::string& dataContainerKey,
                                                  const std::string& propertyTag = Properties::DefaultPropertyTag) {
        // A std::any keeps the exact type it was given, so 5 is held as int and an any_cast to
        // long or double fails; build the default with the type that is meant.
        return PropertiesRegistry().GetProperty(key, propertyType, defaultValue, dataContainerKey, propertyTag);
    }
    // Bound to no container: in memory only, any save of it fails.
    template <class M>
    std::shared_ptr<SmartProperty<M>> GetTemporaryProperty(const std::string& key,
                                                           const M& defaultValue = M()) {
        // When the default is left out it is a value-initialized M, for example 0 for int or empty
        // text for std::string, so M then needs a default constructor.
        return PropertiesRegistry().GetTemporaryProperty<M>(key, defaultValue);
    }
    // Sets the value in memory; requests no save.
    template <class M>
    void SetPropertyValue(const std::string& key, const M& value, const std::string& dataContainerKey) {
        // The property is requested with M() as its default and under the default tag, and so is
        // created if it does not exist yet. With M = int, key "gold" and value 5, the request
        // passes 0 as the default and SetValue then puts 5 in its place. A null property is
        // skipped without any report. M must be default constructible even though the caller gives
        // a value.
        if (auto property = GetProperty<M>(key, M(), dataContainerKey)) property->SetValue(value);
    }
    // The map is returned by value, so adding or erasing entries in it does not change the
    // service's own set, while the property objects in it stay shared.
    virtual std::map<std::string, std::shared_ptr<ISmartProperty<>>>
    GetProperties(const std::string& dataContainerKey) const = 0;
    virtual bool RemoveProperty(const std::string& key) = 0;
    virtual void DeleteProperty(const std::string& key, DataResultCallback callback) = 0;
    virtual void DeleteProperties(const std::vector<std::string>& keys, DataResultCallback callback) = 0;
    virtual void DeletePropertyAndSaveImmediately(const std::string& key, DataResultCallback callback) = 0;
    virtual void DeletePropertiesAndSaveImmediately(const std::vector<std::string>& keys,
                                                    DataResultCallback callback) = 0;
    virtual void DeletePropertyWithoutSave(const std::string& key) = 0;
    virtual void DeletePropertiesWithoutSave(const std::vector<std::string>& keys) = 0;
    virtual bool ContainsPropertyKey(const std::string& key) const = 0;
    // This and the next query return pointers, not references, so null can stand for a key without
    // an answer; test before use.
    virtual const ::Engine::TypeInfo* GetPropertyType(const std::string& key) const = 0;
    virtual const ::Engine::TypeInfo* GetPropertyValueType(const std::string& key) const = 0;
    virtual bool IsContainerAvailable(const std::string& containerKey) const = 0;
    // Treats the persistence name as a container key, so both calls give the same answer for the
    // same text.
    bool IsPersistanceSupported(const std::string& persistence) const { return IsContainerAvailable(persistence); }
    virtual bool HasContainer(const std::string& containerKey) const = 0;
    virtual void CanSave(const std::string& containerKey, KeyedDataResultCallback callback) = 0;
    virtual void SaveAll(DataResultCallback callback) = 0;
    virtual void SaveAllImmediately(DataResultCallback callback) = 0;
    virtual void Save(const std::string& containerKey, KeyedDataResultCallback callback) = 0;
    virtual void SaveImmediately(const std::string& containerKey, KeyedDataResultCallback callback) = 0;
    virtual void SaveProperty(const std::string& propertyKey, KeyedDataResultCallback callback) = 0;
    virtual void SavePropertyImmediately(const std::string& propertyKey,
                                         KeyedDataResultCallback callback) = 0;
    virtual void MoveProperties(const std::string& sourceContainerKey, const std::string& targetContainerKey,
                                DataResultCallback callback) = 0;
    // Reports nothing back, neither by return value nor by callback.
    virtual void SwitchProfile(const std::string& profileKey) = 0;
    // Check success before the state: a default-built ProfileState has an empty key and reads as
    // not empty, which looks like a profile with data.
    virtual void GetProfileState(const std::string& profileKey, ProfileStateCallback callback) = 0;
    virtual void GetProfileState(const std::string& profileKey, const std::string& containerKey,
                                 ProfileStateCallback callback) = 0;
    virtual void GetProfilesStates(ProfileStatesCallback callback) = 0;
    virtual void ClearProfileData(const std::string& profileKey, DataResultCallback callback) = 0;
    virtual void ClearProfileData(const std::string& profileKey, const std::string& containerKey,
                                  DataResultCallback callback) = 0;
    virtual std::vector<std::string> GetProfilesKeys() const = 0;
    // Profiles::GetProfile answers an unknown key with null, so test the pointer here too.
    virtual const IProfile* GetProfile(const std::string& profileKey) const = 0;
    virtual std::vector<const IProfile*> GetProfiles() const = 0;
    // Clears and restarts the framework; the application keeps running.
    virtual void ClearAllAndQuit() = 0;
    // Has no callback; a caller that needs an outcome uses ClearAndReinitialize, whose callback
    // gets a bool.
    virtual void ClearAndQuit(const std::string& containerKey) = 0;
    // The callback gets the outcome of the restart.
    virtual void ClearAllAndReinitialize(BoolCallback callback) = 0;
    virtual void ClearAndReinitialize(const std::string& containerKey, BoolCallback callback) = 0;
    virtual void ClearAll(DataResultCallback callback) = 0;
    virtual void Clear(const std::string& containerKey, DataResultCallback callback) = 0;
    virtual bool IsDataFormatCorrect(const std::string& containerKey) const = 0;

protected:
    // The registry behind the typed property accessors.
    virtual Properties& PropertiesRegistry() = 0;
};

} // namespace Vantrel::Data
