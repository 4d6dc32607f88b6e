#pragma once

#include "framework/data/IDataProvider.h"
#include "framework/data/IDictionaryProviderFormatter.h"

#include <string_view>

namespace Vantrel::Data {

// A provider over a key-value store of texts: every formatter key becomes a store key under the
// profile's prefix ("{profile}#{key}", or the key itself without a profile).
class DictionaryDataProvider : public IDataProvider {
public:
    static constexpr std::string_view ProfileStringSeparator = "#";

    Engine::Event<>& DataUpdated() override { return _dataUpdated; }
    Engine::Event<const std::string&>& PropertyDataUpdated() override { return _propertyDataUpdated; }
    Engine::Event<>& WillCheckDataConflict() override { return _willCheckDataConflict; }
    Engine::Event<>& DataConflictChecked() override { return _dataConflictChecked; }
    Engine::Event<const ConflictingProvidersMap&, ConflictAction, ConflictAction, ConflictAction>&
    DataUpdateConflict() override {
        return _dataUpdateConflict;
    }
    Engine::Event<bool, const std::string&>& DataConflictResolutionFinished() override {
        return _dataConflictResolutionFinished;
    }

    bool IsInitialized() const override { return _isInitialized; }
    std::shared_ptr<IFormatter> FormatterObject() const override { return _formatterObject; }
    // A formatter that is not an IDictionaryProviderFormatter is reported through the exceptions
    // policy and leaves the provider without formatter.
    void SetFormatterObject(std::shared_ptr<IFormatter> formatter) override;
    const std::shared_ptr<IDictionaryProviderFormatter>& Formatter() const { return _formatter; }
    const std::string& DataIdentifier() const override { return _dataIdentifier; }
    void SetDataIdentifier(std::string identifier) override { _dataIdentifier = std::move(identifier); }
    const std::string& ProfileIdentifier() const override { return _profileIdentifier; }
    void SetProfileIdentifier(std::string identifier) override { _profileIdentifier = std::move(identifier); }
    Data::SerializationFormat SerializationFormat() const override { return _serializationFormat; }
    void SetSerializationFormat(Data::SerializationFormat format) override { _serializationFormat = format; }

    void Initialize(DataResultCallback callback) override;
    void Initialize(bool readOnly, DataResultCallback callback) override;
    void Deinitialize() override { _isInitialized = false; }
    // Fills the formatter from the store.
    void LoadAll() override;
    void Load(const std::string& key) override;
    void SaveAll(DataResultCallback callback) override;
    void SaveProperties(const std::vector<std::string>& keys, DataResultCallback callback) override;
    void SaveProperty(const std::string& key, DataResultCallback callback) override;
    void DeleteAll(DataResultCallback callback) override;

    std::string CreateProfileString(std::string_view baseString) const;
    static std::string CreateProfileString(std::string_view baseString, std::string_view profileIdentifier);
    std::string StripProfileString(std::string_view profileString) const;
    void SetStringWithProfileKey(const std::string& key, const std::string& value);
    void DeleteStringWithProfileKey(const std::string& key);

protected:
    // Formatter keys of the stored data.
    virtual std::vector<std::string> GetAllDataKeys() = 0;
    // Store operations on full store keys; an absent key reads as empty text.
    virtual std::string GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Formatter keys, under the profile prefix.
    virtual void SetProfileString(const std::string& key, const std::string& value);
    virtual void DeleteProfileKey(const std::string& key);
    // Make everything written so far durable; a failure is reported, never passed off as success.
    virtual void PersistAll(DataResultCallback callback) = 0;
    virtual void PersistSelectedKeys(const std::vector<std::string>& keys, DataResultCallback callback) = 0;
    virtual void PersistKey(const std::string& key, DataResultCallback callback) = 0;

    // Why the formatter's data cannot be saved (no formatter); empty when it can.
    std::string CheckFormatter() const;

private:
    bool _isInitialized = false;
    std::shared_ptr<IFormatter> _formatterObject;
    std::shared_ptr<IDictionaryProviderFormatter> _formatter;
    std::string _dataIdentifier;
    std::string _profileIdentifier;
    Data::SerializationFormat _serializationFormat = Data::SerializationFormat::Binary;

    Engine::Event<> _dataUpdated;
    Engine::Event<const std::string&> _propertyDataUpdated;
    Engine::Event<> _willCheckDataConflict;
    Engine::Event<> _dataConflictChecked;
    Engine::Event<const ConflictingProvidersMap&, ConflictAction, ConflictAction, ConflictAction>
        _dataUpdateConflict;
    Engine::Event<bool, const std::string&> _dataConflictResolutionFinished;
};

} // namespace Vantrel::Data
