#pragma once

#include "framework/data/IDictionaryContainerFormatter.h"
#include "framework/data/containers/DataContainer.h"

#include <map>

namespace Vantrel::Data {

// Stores one text per property under the property key. Records are serialized one after another; a
// record whose save started before a newer save of the same key was pushed is not pushed over it.
class DictionaryDataContainer : public DataContainer {
public:
    DictionaryDataContainer() : _alive(std::make_shared<bool>(true)) {}

    std::string ClassName() const override { return "DictionaryDataContainer"; }
    bool SetupProvider(std::shared_ptr<IDataProvider> providerInstance, const std::string& formatterTypeName,
                       const std::string& dataSerializerTypeName) override;
    using DataContainer::SetupProvider;

    bool TryLoadAll(PropertiesData& propertiesData, const DeserializationExceptionHandler& handler) override;
    bool TryLoad(const std::string& key, std::shared_ptr<PropertyData>& propertyData) override;
    void SaveAll(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                 DataResultCallback callback) override;
    void SaveProperties(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                        DataResultCallback callback) override;
    void SaveProperty(const std::shared_ptr<PropertyData>& propertyData, bool forceSynchronousSerialization,
                      PropertyResultCallback callback) override;
    void DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                        DataResultCallback callback) override;
    void DeleteProperties(const std::vector<std::string>& keys, bool forceSynchronousSerialization,
                          DataResultCallback callback) override;

private:
    using TextsCallback = std::function<void(bool success, const DataMap& texts, const std::string& error)>;
    void SerializeSequentially(std::shared_ptr<const PropertiesData> records, bool force,
                               TextsCallback callback);
    // Drops the entries that a newer save has pushed already; marks the rest as pushed by `ticket`.
    DataMap KeepCurrent(const DataMap& texts, std::uint64_t ticket);

    std::shared_ptr<IDictionaryContainerFormatter> _containerFormatter;
    std::map<std::string, std::uint64_t> _pushedTickets;
    std::shared_ptr<bool> _alive;
};

} // namespace Vantrel::Data
