#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/observable/ISmartProperty.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Vantrel::Data {

// The record of one persistent property: its observable value and value-format version (both
// stored), and where it is asked for and where its data was found (not stored).
class PropertyData {
public:
    PropertyData() = default;
    PropertyData(const PropertyData&) = delete;
    PropertyData& operator=(const PropertyData&) = delete;
    ~PropertyData();

    std::shared_ptr<ISmartProperty<>> property;
    std::uint32_t version = 0;

    const std::shared_ptr<ISmartProperty<>>& Property() const { return property; }
    // Replaces the observable; PropertyUpdated follows the new one.
    void SetProperty(std::shared_ptr<ISmartProperty<>> value);
    std::uint32_t Version() const { return version; }

    std::string Key;
    std::optional<std::string> RequestDataContainerKey;
    std::optional<std::string> LoadingDataContainerKey;
    std::optional<std::string> RequestTag;
    std::optional<std::string> LoadingTag;

    // The container the property is saved in: the request's, else the one it was loaded from. None or
    // empty marks a temporary property, never saved.
    std::optional<std::string> CurrentDataContainerKey() const;
    // The group a string-serialized container stores it in: the request's tag, else the loading tag.
    std::string Tag() const;

    // Raised with the record after each change of the observable's value.
    Engine::Event<PropertyData&>& PropertyUpdated();

private:
    void Follow();

    Engine::Event<PropertyData&> _propertyUpdated;
    ISmartProperty<>* _followed = nullptr;
    Engine::Delegate<void(ISmartProperty<>&)> _subscription;
};

// Records by property key: the stored form of a group of properties.
using PropertiesData = std::map<std::string, std::shared_ptr<PropertyData>>;

} // namespace Vantrel::Data
