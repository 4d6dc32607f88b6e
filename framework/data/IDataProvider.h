/*
 * Defines the contract of a store backend, which sits between a container's formatter and the
 * place where the data is kept. A container pushes text values into the shared formatter, and a
 * save call then names at most keys, so the values must be in the formatter before the save
 * starts. The data and profile identifiers set here decide which stored entries the calls address.
 * Saves and deletes return nothing and report through their callbacks.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/data/DataOperationResult.h"
#include "framework/data/IConflictingDataProviders.h"
#include "framework/data/IFormatter.h"
#include "framework/data/SerializationFormat.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Data {

using ConflictingProvidersMap = std::map<std::string, std::shared_ptr<IConflictingDataProviders>>;
using ConflictAction = std::function<void()>;

// Moves a container's data between its formatter and a store, under the current profile.
class IDataProvider {
public:
    virtual ~IDataProvider() = default;

    virtual Engine::Event<>& DataUpdated() = 0;
    virtual Engine::Event<const std::string&>& PropertyDataUpdated() = 0;
    virtual Engine::Event<>& WillCheckDataConflict() = 0;
    virtual Engine::Event<>& DataConflictChecked() = 0;
    // The conflicting providers per profile, then: use current, use alternative, resolution failed.
    virtual Engine::Event<const ConflictingProvidersMap&, ConflictAction, ConflictAction, ConflictAction>&
    DataUpdateConflict() = 0;
    // requiresCoreRestart, error (empty on success).
    virtual Engine::Event<bool, const std::string&>& DataConflictResolutionFinished() = 0;

    virtual bool IsInitialized() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual std::shared_ptr<IFormatter> FormatterObject() const = 0;
    // Shared ownership lets the container and the provider work on one formatter object, each
    // through its own interface derived from IFormatter.
    virtual void SetFormatterObject(std::shared_ptr<IFormatter> formatter) = 0;
    virtual const std::string& DataIdentifier() const = 0;
    virtual void SetDataIdentifier(std::string identifier) = 0;
    virtual const std::string& ProfileIdentifier() const = 0;
    // Takes a profile's UniqueIdentifier, not the profile key that IDataService works with.
    virtual void SetProfileIdentifier(std::string identifier) = 0;
    // Written with Data:: because inside the class the method's name hides the type of the same
    // name.
    virtual Data::SerializationFormat SerializationFormat() const = 0;
    virtual void SetSerializationFormat(Data::SerializationFormat format) = 0;

    virtual void Initialize(DataResultCallback callback) = 0;
    virtual void Initialize(bool readOnly, DataResultCallback callback) = 0;
    virtual void Deinitialize() = 0;
    // Read isEmpty only when success is true; the identifier may name a profile other than the
    // current one.
    virtual void IsProfileEmpty(const std::string& profileIdentifier,
                                std::function<void(bool success, bool isEmpty)> callback) = 0;
    virtual void DeleteProfileData(const std::string& profileIdentifier, DataResultCallback callback) = 0;
    virtual void LoadAll() = 0;
    virtual void Load(const std::string& key) = 0;
    virtual void CanSave(DataResultCallback callback) = 0;
    virtual void SaveAll(DataResultCallback callback) = 0;
    virtual void SaveProperties(const std::vector<std::string>& keys, DataResultCallback callback) = 0;
    virtual void SaveProperty(const std::string& key, DataResultCallback callback) = 0;
    virtual void DeleteAll(DataResultCallback callback) = 0;
};

} // namespace Vantrel::Data
