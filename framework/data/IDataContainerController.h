#pragma once

#include "framework/data/DataOperationResult.h"
#include "framework/data/Properties.h"

#include <functional>
#include <memory>
#include <string>

namespace Vantrel::Data {

// The view a provider gets of the controller of its container.
class IDataContainerController {
public:
    virtual ~IDataContainerController() = default;

    virtual const std::string& Key() const = 0;
    // The live property of the key in this container, created with M's default value when missing.
    template <class M> std::shared_ptr<SmartProperty<M>> GetProperty(const std::string& key) {
        return PropertyRegistry().template GetProperty<M>(key, M(), std::optional<std::string>(Key()));
    }
    // Saves the property at once; a key missing from the registry fails with "property_not_found".
    virtual void SaveProperty(const std::string& propertyKey, KeyedDataResultCallback callback) = 0;

protected:
    virtual Properties& PropertyRegistry() = 0;
};

// A provider that runs its own step once its controller has loaded the properties; a failure there
// fails the container's initialization.
class IDataContainerControllerPropertiesLoadedCallback {
public:
    virtual ~IDataContainerControllerPropertiesLoadedCallback() = default;
    virtual void OnPropertiesLoaded(IDataContainerController& controller, DataResultCallback callback) = 0;
};

} // namespace Vantrel::Data
