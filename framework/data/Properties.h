/*
 * Declares the property registry and holds the bodies of its templates, which every caller's
 * translation unit must see. The typed requests and the one by run-time type go through the same
 * private steps: choose a container, add a record, check for changes. The typed ones finish with a
 * cast to the type asked for. Initialize has to run before the first request, since a record
 * created without configuration gets no container.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "framework/data/PropertyData.h"
#include "framework/data/configuration/DataConfigNode.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/observable/SmartProperty.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include "framework/data/configuration/DataConfigNodeExtensions.h"

#include <vector>

namespace Vantrel::Data {

// The registry of the live persistent properties: one record per key, which owns the observable handed
// to callers and remembers in which container and under which tag the property is asked for and found.
class Properties {
public:
    // A request without tag is compared as this value, so asking for a key once with a tag and
    // once without counts as two different tags.
    static constexpr const char* DefaultPropertyTag = "";

    // Reads the node's container list anew, so a restarted service sees the current configuration.
    void Initialize(std::shared_ptr<const Configuration::DataConfigNode> dataConfiguration) {
        // The parameter is empty after this move, so the next line has to read the member. Records
        // that already exist are not touched.
        _configuration = std::move(dataConfiguration);
        _allContainers = Configuration::DataConfigNodeExtensions::GetAllDataContainers(_configuration.get());
    }

    // The default is a value-initialized `M`, such as 0 for `int`, so `M` needs a default
    // constructor.
    template <class M> std::shared_ptr<SmartProperty<M>> GetProperty(const std::string& key) {
        return GetProperty<M>(key, M());
    }
    template <class M>
    std::shared_ptr<SmartProperty<M>> GetProperty(const std::string& key, const M& defaultValue) {
        // The default container is looked up at each call; before Initialize there is none.
        return GetProperty<M>(key, defaultValue, GetDefaultDataContainerKey(), DefaultPropertyTag);
    }
    // The full request: `dataContainerKey` none asks for no container.
    template <class M>
    std::shared_ptr<SmartProperty<M>> GetProperty(const std::string& key, const M& defaultValue,
                                                  const std::optional<std::string>& dataContainerKey,
                                                  const std::string& propertyTag = DefaultPropertyTag);
    // By type at run time; the record's observable is returned without a type check.
    std::shared_ptr<ISmartProperty<>> GetProperty(const std::string& key,
                                                  const Engine::TypeInfo& propertyType,
                                                  const std::any& defaultValue,
                                                  const std::optional<std::string>& dataContainerKey,
                                                  const std::string& propertyTag = DefaultPropertyTag);
    // A property without container: never saved.
    template <class M>
    std::shared_ptr<SmartProperty<M>> GetTemporaryProperty(const std::string& key,
                                                           const M& defaultValue = M());

    std::map<std::string, std::shared_ptr<ISmartProperty<>>>
    GetProperties(const std::string& dataContainerKey) const;
    std::shared_ptr<Data::PropertyData> GetPropertyData(const std::string& key) const;
    bool ContainsPropertyKey(const std::string& key) const { return _propertyData.contains(key); }
    // The observable's class (SmartProperty<T>); null without record.
    const Engine::TypeInfo* GetPropertyType(const std::string& key) const;
    // T; null without record.
    const Engine::TypeInfo* GetPropertyValueType(const std::string& key) const;
    // False, and no event, when the key has no record.
    bool RemoveProperty(const std::string& key);
    // Merges a record read from storage.
    void SetPropertyData(const std::shared_ptr<Data::PropertyData>& loaded);
    // Re-addresses the records in memory and notes them as moved; it saves nothing itself.
    void MoveProperties(const std::string& sourceDataContainerKey,
                        const std::string& destinationDataContainerKey);
    bool WasPropertyMovedToOrFromContainer(const std::string& dataContainerKey) const;
    std::optional<std::string> GetDefaultDataContainerKey() const;
    // The container configuration that defines the key, with the definition; null when none does.
    const Configuration::DataContainerConfiguration*
    TryGetPropertyConfig(const std::string& key,
                         const Configuration::PropertyDefinition*& propertyDefinition) const;
    const Configuration::DataContainerConfiguration*
    GetDataContainerConfig(const std::string& dataContainerKey) const;

    // The live map, open to changes: records added or erased through it raise neither event.
    PropertiesData& PropertyData() { return _propertyData; }
    // This class only appends to the list, so whoever has dealt with the moves must empty it
    // through this reference; otherwise the same records are reported again.
    std::vector<std::shared_ptr<Data::PropertyData>>& MovedProperties() { return _movedProperties; }

    // Raised for records made by a request, once they can be found by key.
    Engine::Event<Data::PropertyData&>& PropertyCreated() { return _propertyCreated; }
    // Raised after the key has left the map; the record stays valid at least until the handlers
    // return.
    Engine::Event<Data::PropertyData&>& PropertyRemoved() { return _propertyRemoved; }

private:
    // The container a new record lives in, or none (logged) when neither it nor the configuration names one.
    std::optional<std::string>
    ChooseContainerKey(const std::string& key, const std::optional<std::string>& requested,
                       const Configuration::DataContainerConfiguration* configured) const;
    // The version is the number of converters configured for the property: three converters give a
    // new record version 3, an unconfigured key gives 0. Adding a converter to the configuration
    // therefore raises the version of records created from then on.
    std::uint32_t ConfiguredVersion(const Configuration::PropertyDefinition* definition) const {
        return definition ? static_cast<std::uint32_t>(definition->converters.size()) : 0;
    }
    std::shared_ptr<Data::PropertyData> AddRecord(const std::string& key,
                                                  std::shared_ptr<ISmartProperty<>> property,
                                                  const std::string& defaultText,
                                                  const std::optional<std::string>& containerKey,
                                                  const std::string& tag, std::uint32_t version);
    // Must get the container chosen for a new record, not the one requested, or a request
    // overruled by the configuration would be reported as a conflict right at creation.
    void DetectContainerChange(Data::PropertyData& record, const std::optional<std::string>& containerKey);
    void DetectTagChange(Data::PropertyData& record, const std::string& tag);
    static std::string ClassName(const ISmartProperty<>& property);
    template <class M>
    std::shared_ptr<SmartProperty<M>> Typed(const Data::PropertyData& record, const std::string& key) const;

    std::shared_ptr<const Configuration::DataConfigNode> _configuration;
    // Owns the list that TryGetPropertyConfig and GetDataContainerConfig return pointers into;
    // replacing it can leave such pointers dangling.
    std::shared_ptr<const Configuration::DataContainerList> _allContainers;
    PropertiesData _propertyData;
    // Shares ownership, so a record listed here outlives its removal from the registry.
    std::vector<std::shared_ptr<Data::PropertyData>> _movedProperties;
    Engine::Event<Data::PropertyData&> _propertyCreated;
    Engine::Event<Data::PropertyData&> _propertyRemoved;
};

// The cast succeeds only for exactly the value type the record was created with: a property
// created as `int` and asked for as `float` gives null and a log entry. Callers of the typed
// requests therefore have to check for null.
template <class M>
std::shared_ptr<SmartProperty<M>> Properties::Typed(const Data::PropertyData& record,
                                                    const std::string& key) const {
    auto typed = std::dynamic_pointer_cast<SmartProperty<M>>(record.property);
    if (!typed)
        Log::ErrorFormat("Property with Key '{0}' was already created with different type '{1}'.", key,
                         record.property ? ClassName(*record.property) : std::string());
    return typed;
}

// `defaultValue` matters only for the first request of a key; later ones get the existing
// observable with its present value. The container and tag checks run before the type is checked,
// so even a request that ends in null can settle the container and tag of a loaded record.
template <class M>
std::shared_ptr<SmartProperty<M>> Properties::GetProperty(const std::string& key, const M& defaultValue,
                                                          const std::optional<std::string>& dataContainerKey,
                                                          const std::string& propertyTag) {
    std::shared_ptr<Data::PropertyData> record = GetPropertyData(key);
    std::optional<std::string> containerKey = dataContainerKey;
    if (!record) {
        const Configuration::PropertyDefinition* definition = nullptr;
        const auto* configured = TryGetPropertyConfig(key, definition);
        containerKey = ChooseContainerKey(key, dataContainerKey, configured);
        auto property = std::make_shared<SmartProperty<M>>(defaultValue);
        // The default's text goes along for the log line; the observable already holds the value.
        record = AddRecord(key, property, property->ToString(), containerKey, propertyTag,
                           ConfiguredVersion(definition));
    }
    DetectContainerChange(*record, containerKey);
    DetectTagChange(*record, propertyTag);
    return Typed<M>(*record, key);
}

// Does not consult the configuration and makes no container or tag check. If the key already has a
// record, that one is returned as it is, even if it belongs to a container, so the property is
// temporary only when this call creates it. A later GetProperty for the key can still give it a
// container.
template <class M>
std::shared_ptr<SmartProperty<M>> Properties::GetTemporaryProperty(const std::string& key,
                                                                   const M& defaultValue) {
    std::shared_ptr<Data::PropertyData> record = GetPropertyData(key);
    if (!record) {
        auto property = std::make_shared<SmartProperty<M>>(defaultValue);
        record = AddRecord(key, property, property->ToString(), std::nullopt, DefaultPropertyTag, 0);
    }
    return Typed<M>(*record, key);
}

} // namespace Vantrel::Data
