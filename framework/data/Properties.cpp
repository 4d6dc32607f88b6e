/*
 * Keeps one record per property key and hands out the observable that the record owns. A request
 * looks for the record first. Only when there is none does it choose a container, build the
 * observable and add the record; then it checks the request against what the record remembers.
 * Values read from storage are merged into the same map, so they may arrive before or after the
 * first request for their key. Records that change their container are also gathered in
 * `_movedProperties`, which is how both ends of a move can be found later.
 */
#include "framework/data/Properties.h"

#include "framework/data/configuration/DataConfigNodeExtensions.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>

namespace Vantrel::Data {

namespace {

// None and "" count alike as not given, for container keys and for tags.
bool IsSet(const std::optional<std::string>& text) {
    return text && !text->empty();
}

} // namespace

// `typeid` on the reference yields the class of the object itself, not the interface. A class
// unknown to the registry is named by the compiler's own type name, so the result is meant for
// messages, not for comparing.
std::string Properties::ClassName(const ISmartProperty<>& property) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Get(typeid(property));
    return type ? type->FullName() : std::string(typeid(property).name());
}

// Serves callers that know the value type only as a TypeInfo, so the observable is created through
// reflection by class name. The record is added only after creation and the default value have
// both succeeded; a request that fails on the way leaves the registry as it was and returns null
// if `Throw` comes back. For a key that already has a record, `propertyType` and `defaultValue`
// are not looked at.
std::shared_ptr<ISmartProperty<>> Properties::GetProperty(const std::string& key,
                                                          const Engine::TypeInfo& propertyType,
                                                          const std::any& defaultValue,
                                                          const std::optional<std::string>& dataContainerKey,
                                                          const std::string& propertyTag) {
    std::shared_ptr<Data::PropertyData> record = GetPropertyData(key);
    std::optional<std::string> containerKey = dataContainerKey;
    if (!record) {
        const Configuration::PropertyDefinition* definition = nullptr;
        const auto* configured = TryGetPropertyConfig(key, definition);
        // From here on the chosen container replaces the requested one, so the check at the end
        // compares the new record with its own key and stays silent.
        containerKey = ChooseContainerKey(key, dataContainerKey, configured);
        // For a value type with the qualified name "X" this gives "Vantrel.SmartProperty`1[[X]]",
        // the name the reflection lookup needs.
        const std::string className = "Vantrel.SmartProperty`1[[" + propertyType.QualifiedName() + "]]";
        std::shared_ptr<ISmartProperty<>> property;
        if (const Engine::TypeInfo* smartType = Utility::ReflectionUtility::GetType(className))
            property = smartType->CreateAs<ISmartProperty<>>();
        if (!property) {
            Exceptions::Throw(
                Exception(Engine::Format("Failed to create SmartProperty of type '{0}'", className)));
            return nullptr;
        }
        // An empty `std::any` means no default: the observable keeps the value it was created
        // with.
        if (defaultValue.has_value()) {
            // The types must be identical, with no conversion: an `int` in the `std::any` is
            // refused for a `float` property.
            if (defaultValue.type() != propertyType.CppType()) {
                const Engine::TypeInfo* given = Engine::TypeRegistry::Instance().Get(defaultValue.type());
                Exceptions::Throw(Exception(
                    Engine::Format("Cannot assign value '{0}' of type '{1}' to SmartProperty of type '{2}'",
                                   "", given ? given->FullName() : defaultValue.type().name(), className)));
                return nullptr;
            }
            property->SetObjectValue(defaultValue);
        }
        record = AddRecord(key, property, "", containerKey, propertyTag, ConfiguredVersion(definition));
    }
    DetectContainerChange(*record, containerKey);
    return record->property;
}

// Callers come here only after finding no record for the key, because the assignment into the map
// would replace an existing one. The default text is used for the log line alone; the value itself
// is already in the observable.
std::shared_ptr<Data::PropertyData> Properties::AddRecord(const std::string& key,
                                                          std::shared_ptr<ISmartProperty<>> property,
                                                          const std::string& defaultText,
                                                          const std::optional<std::string>& containerKey,
                                                          const std::string& tag, std::uint32_t version) {
    Log::InfoFormat(
        "Create Property data '{0}' with default value '{1}', Data Container '{2}', version '{3}'", key,
        defaultText, containerKey.value_or(""), version);
    auto record = std::make_shared<Data::PropertyData>();
    record->Key = key;
    // Request and loading side start out equal, so a new record does not look like one that was
    // moved from another container.
    record->RequestDataContainerKey = containerKey;
    record->LoadingDataContainerKey = containerKey;
    record->RequestTag = tag;
    record->LoadingTag = tag;
    record->version = version;
    // Set through the method rather than the field, so that the record subscribes to the
    // observable's changes.
    record->SetProperty(std::move(property));
    // The record goes into the map before the event is raised, so a handler that looks the key up
    // finds it.
    _propertyData[key] = record;
    _propertyCreated(*record);
    return record;
}

// The configuration wins over the request, and a request counts only if it names a configured
// container. With the key defined in "A" and "B" requested, the result is "A" plus a warning. With
// the key defined nowhere, a request for a configured "B" gives "B", while an unknown "C", or no
// container at all, is logged as an error and gives none. The property then still works in memory.
std::optional<std::string>
Properties::ChooseContainerKey(const std::string& key, const std::optional<std::string>& requested,
                               const Configuration::DataContainerConfiguration* configured) const {
    if (configured) {
        if (requested && *requested != configured->key)
            Log::WarningFormat(
                "Trying to get property '{0}' from container '{1}', but it is configured in Data Config "
                "with container '{2}'. Container '{2}' will be used for this property.",
                key, *requested, configured->key);
        return configured->key;
    }
    if (requested && GetDataContainerConfig(*requested)) return requested;
    Log::ErrorFormat(
        "Attempting to GetProperty '{0}' from data container '{1}', but '{1}' is not valid data container. "
        "Property will not be saved.",
        key, requested.value_or(""));
    return std::nullopt;
}

// The first request that names a container settles it; a later, different one is logged and
// changes nothing. Until then the record comes from storage or is temporary. Example: a record
// loaded from "A" and first requested in "B" gets "B" as its request key, keeps "A" as its loading
// key and joins the moved list. A temporary record has no loading key either, so it takes the
// container without being listed as moved.
void Properties::DetectContainerChange(Data::PropertyData& record,
                                       const std::optional<std::string>& containerKey) {
    if (IsSet(record.RequestDataContainerKey)) {
        if (record.CurrentDataContainerKey() != containerKey)
            Log::ErrorFormat(
                "You are trying to access property '{0}' from two different data containers: '{1}' and "
                "'{2}'. This is not supported. Call either GetProperty or GetTemporaryProperty for one "
                "property key.",
                record.Key, record.CurrentDataContainerKey().value_or(""), containerKey.value_or(""));
        return;
    }
    record.RequestDataContainerKey = containerKey;
    if (IsSet(record.LoadingDataContainerKey) && record.LoadingDataContainerKey != containerKey) {
        Log::InfoFormat("Changing container for property '{0}' from '{1}' to '{2}' based on request change.",
                        record.Key, *record.LoadingDataContainerKey, containerKey.value_or(""));
        // Only a reference is at hand here, so the shared pointer for the list is fetched through
        // the map.
        if (auto shared = GetPropertyData(record.Key)) _movedProperties.push_back(shared);
    }
}

// Unlike the container check, this one asks only whether a tag was given at all: "" is a full
// answer that means "without tag", and a later "x" conflicts with it. The first request's tag
// stays in force.
void Properties::DetectTagChange(Data::PropertyData& record, const std::string& tag) {
    if (record.RequestTag) {
        if (tag != *record.RequestTag)
            Log::ErrorFormat(
                "You are trying to access property '{0}' with two different tags: '{1}' and '{2}'. This is "
                "not supported. Tag '{1}' will be used. If one of the tags is empty string, it means "
                "GetProperty was called without tag specified in one of the cases.",
                record.Key, *record.RequestTag, tag);
        return;
    }
    record.RequestTag = tag;
    if (IsSet(record.LoadingTag) && *record.LoadingTag != tag)
        Log::InfoFormat("Changing tag for property '{0}' from '{1}' to '{2}' based on request change.",
                        record.Key, *record.LoadingTag, tag);
}

// Builds a new map on each call, but the observables in it are the live ones. A record whose
// container key is none matches no argument, not even "".
std::map<std::string, std::shared_ptr<ISmartProperty<>>>
Properties::GetProperties(const std::string& dataContainerKey) const {
    std::map<std::string, std::shared_ptr<ISmartProperty<>>> found;
    for (const auto& [key, record] : _propertyData) {
        if (record->CurrentDataContainerKey() == dataContainerKey) found[key] = record->property;
    }
    return found;
}

std::shared_ptr<PropertyData> Properties::GetPropertyData(const std::string& key) const {
    const auto found = _propertyData.find(key);
    return found == _propertyData.end() ? nullptr : found->second;
}

// Null as well when the record has no observable yet.
const Engine::TypeInfo* Properties::GetPropertyType(const std::string& key) const {
    const auto record = GetPropertyData(key);
    return record && record->property ? Engine::TypeRegistry::Instance().Get(typeid(*record->property))
                                      : nullptr;
}

// The value type is the first generic argument of the observable's class: `SmartProperty<int>`
// gives `int`.
const Engine::TypeInfo* Properties::GetPropertyValueType(const std::string& key) const {
    const Engine::TypeInfo* type = GetPropertyType(key);
    return type && !type->GenericArguments().empty() ? type->GenericArguments()[0] : nullptr;
}

bool Properties::RemoveProperty(const std::string& key) {
    const auto found = _propertyData.find(key);
    if (found == _propertyData.end()) return false;
    // This copy keeps the record alive through the event after the map has let go of it. Handlers
    // already find the key gone.
    const std::shared_ptr<Data::PropertyData> record = found->second;
    _propertyData.erase(found);
    _propertyRemoved(*record);
    return true;
}

// When the key is already known, the loaded value is written into the existing observable instead
// of replacing it, so callers that hold that observable see the stored value.
void Properties::SetPropertyData(const std::shared_ptr<Data::PropertyData>& loaded) {
    if (!loaded) return;
    const auto existing = GetPropertyData(loaded->Key);
    if (!existing) {
        // The loaded record itself becomes the registry's record; `_propertyCreated` is not raised
        // on this path.
        _propertyData[loaded->Key] = loaded;
        return;
    }
    if (existing->property && loaded->property) {
        try {
            // The observable reports a value of another type by `std::bad_any_cast`; it is logged
            // here and does not stop the merge.
            existing->property->SetObjectValue(loaded->property->ObjectValue());
        } catch (const std::bad_any_cast&) {
            Log::ErrorFormat("Property with Key '{0}' was already created with different type '{1}'.",
                             loaded->Key, ClassName(*existing->property));
        }
    }
    existing->LoadingDataContainerKey = loaded->LoadingDataContainerKey;
}

// Changes only the request key of each record. A record loaded from "A" and moved to "B" then has
// "B" as its current and "A" as its loading container, so WasPropertyMovedToOrFromContainer is
// true for both and false for "C".
void Properties::MoveProperties(const std::string& sourceDataContainerKey,
                                const std::string& destinationDataContainerKey) {
    for (const auto& [key, record] : _propertyData) {
        if (record->CurrentDataContainerKey() != sourceDataContainerKey) continue;
        record->RequestDataContainerKey = destinationDataContainerKey;
        // A record may be on the list from an earlier move; it is entered only once.
        if (std::find(_movedProperties.begin(), _movedProperties.end(), record) == _movedProperties.end())
            _movedProperties.push_back(record);
    }
}

bool Properties::WasPropertyMovedToOrFromContainer(const std::string& dataContainerKey) const {
    return std::any_of(_movedProperties.begin(), _movedProperties.end(), [&](const auto& record) {
        return record->CurrentDataContainerKey() == dataContainerKey ||
               record->LoadingDataContainerKey == dataContainerKey;
    });
}

std::optional<std::string> Properties::GetDefaultDataContainerKey() const {
    if (!_configuration) return std::nullopt;
    return _configuration->defaultDataContainerKey;
}

// Goes through the containers in order and, within each, looks at its own definitions before the
// generated ones; the first match wins. The returned pointers lead into `_allContainers`, so they
// must not be kept beyond the next Initialize. Without a match the definition is null too, which
// ConfiguredVersion turns into version 0.
const Configuration::DataContainerConfiguration*
Properties::TryGetPropertyConfig(const std::string& key,
                                 const Configuration::PropertyDefinition*& propertyDefinition) const {
    propertyDefinition = nullptr;
    if (!_configuration) return nullptr;
    if (!_allContainers) return nullptr;
    const auto& all = _allContainers;
    for (const auto& container : *all) {
        for (const auto& definition : container.propertiesDefinitions) {
            if (definition.key == key) {
                propertyDefinition = &definition;
                return &container;
            }
        }
        for (const auto& generated : container.generatedPropertiesDefinitions) {
            for (const auto& definition : generated.propertiesDefinitions) {
                if (definition.key == key) {
                    propertyDefinition = &definition;
                    return &container;
                }
            }
        }
    }
    return nullptr;
}

// Null before Initialize as well, so until then no requested container is accepted.
const Configuration::DataContainerConfiguration*
Properties::GetDataContainerConfig(const std::string& dataContainerKey) const {
    if (!_configuration) return nullptr;
    if (!_allContainers) return nullptr;
    const auto& all = _allContainers;
    for (const auto& container : *all) {
        if (container.key == dataContainerKey) return &container;
    }
    return nullptr;
}

} // namespace Vantrel::Data
