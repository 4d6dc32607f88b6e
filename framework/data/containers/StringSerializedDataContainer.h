#pragma once

#include "framework/data/IStringContainerFormatter.h"
#include "framework/data/containers/DataContainer.h"

#include <optional>

namespace Vantrel::Data {

using GroupsCallback = std::function<void(bool success, const DataMap& groups, const std::string& error)>;

// Stores one text per tag, each the serialized map of all records with that tag, and keeps a copy of
// everything stored in it. Every save rewrites the whole container. A container whose full load failed
// refuses to save until a full load succeeds, since it would drop the groups it could not read.
class StringSerializedDataContainer : public DataContainer {
public:
    StringSerializedDataContainer() : _alive(std::make_shared<bool>(true)) {}

    std::string ClassName() const override { return "StringSerializedDataContainer"; }
    bool SetupProvider(std::shared_ptr<IDataProvider> providerInstance, const std::string& formatterTypeName,
                       const std::string& dataSerializerTypeName) override;
    using DataContainer::SetupProvider;

    bool TryLoadAll(const DeserializationExceptionHandler& handler);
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

    // Groups the records by tag (in order of first occurrence) and serializes every group; calls back
    // once, when the last group is done. A tag holding "__" fails at once.
    void GroupByTagsAndSerialize(const PropertiesData& propertiesData, bool forceSynchronousSerialization,
                                 GroupsCallback callback);

    bool LoadFailed() const { return _loadFailed; }

private:
    // Why the container cannot be written now; empty when it can. Loads first when nothing is cached.
    std::string PrepareWrite();
    // Serializes the cache, pushes the groups and saves them, unless a newer snapshot got there first.
    void WriteCache(bool forceSynchronousSerialization, const char* failureMessage,
                    DataResultCallback callback);

    std::shared_ptr<IStringContainerFormatter> _formatter;
    std::optional<PropertiesData> _cache;
    bool _loadFailed = false;
    std::uint64_t _pushedTicket = 0;
    std::shared_ptr<bool> _alive; // callbacks that outlive the container do nothing but report
};

} // namespace Vantrel::Data
