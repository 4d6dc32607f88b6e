#include "framework/data/DictionaryDataProvider.h"

#include "engine/core/Reflect.h"
#include "framework/data/DataErrorCodes.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Data {

void DictionaryDataProvider::SetFormatterObject(std::shared_ptr<IFormatter> formatter) {
    _formatterObject = formatter;
    _formatter = std::dynamic_pointer_cast<IDictionaryProviderFormatter>(formatter);
    if (!_formatter)
        Exceptions::Throw(InvalidOperationException(
            "Invalid formatter type. Formatter has to implement IDictionaryProviderFormatter interface"));
}

void DictionaryDataProvider::Initialize(DataResultCallback callback) {
    Log::InfoFormat("Initialize Dictionary Data Provider with identifier '{0}' and profile '{1}'",
                    _dataIdentifier, _profileIdentifier);
    _isInitialized = true;
    Report(callback, DataOperationResult::Success());
}

void DictionaryDataProvider::Initialize(bool, DataResultCallback callback) {
    Initialize(std::move(callback));
}

void DictionaryDataProvider::LoadAll() {
    if (!_formatter) return;
    DataMap loaded;
    for (const std::string& key : GetAllDataKeys()) {
        std::string value = GetString(CreateProfileString(key));
        if (std::string* existing = loaded.Find(key)) {
            *existing = std::move(value);
        } else {
            loaded.Add(key, std::move(value));
        }
    }
    _formatter->SetAllData(std::move(loaded));
}

void DictionaryDataProvider::Load(const std::string& key) {
    if (_formatter) _formatter->SetData(key, GetString(CreateProfileString(key)));
}

std::string DictionaryDataProvider::CheckFormatter() const {
    return _formatter ? std::string() : "The provider has no formatter.";
}

void DictionaryDataProvider::SaveAll(DataResultCallback callback) {
    if (const std::string problem = CheckFormatter(); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    for (const auto& entry : _formatter->GetAllData())
        SetProfileString(entry.key, entry.value);
    for (const std::string& key : _formatter->KeysToRemove()) {
        if (!_formatter->GetAllData().ContainsKey(key)) DeleteProfileKey(key);
    }
    _formatter->KeysToRemove().clear();
    PersistAll(std::move(callback));
}

void DictionaryDataProvider::SaveProperties(const std::vector<std::string>& keys,
                                            DataResultCallback callback) {
    if (const std::string problem = CheckFormatter(); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    std::vector<std::string> storeKeys;
    for (const std::string& key : keys) {
        if (const auto value = _formatter->GetData(key)) SetProfileString(key, *value);
        storeKeys.push_back(CreateProfileString(key));
    }
    PersistSelectedKeys(storeKeys, std::move(callback));
}

void DictionaryDataProvider::SaveProperty(const std::string& key, DataResultCallback callback) {
    if (const std::string problem = CheckFormatter(); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    if (const auto value = _formatter->GetData(key)) SetProfileString(key, *value);
    PersistKey(CreateProfileString(key), std::move(callback));
}

void DictionaryDataProvider::DeleteAll(DataResultCallback callback) {
    for (const std::string& key : GetAllDataKeys())
        DeleteProfileKey(key);
    PersistAll(std::move(callback));
}

std::string DictionaryDataProvider::CreateProfileString(std::string_view baseString) const {
    return CreateProfileString(baseString, _profileIdentifier);
}

std::string DictionaryDataProvider::CreateProfileString(std::string_view baseString,
                                                        std::string_view profileIdentifier) {
    if (profileIdentifier.empty()) return std::string(baseString);
    std::string key;
    key.reserve(profileIdentifier.size() + 1 + baseString.size());
    key.append(profileIdentifier).append(ProfileStringSeparator).append(baseString);
    return key;
}

std::string DictionaryDataProvider::StripProfileString(std::string_view profileString) const {
    if (_profileIdentifier.empty()) return std::string(profileString);
    const std::string prefix = _profileIdentifier + std::string(ProfileStringSeparator);
    if (profileString.starts_with(prefix)) profileString.remove_prefix(prefix.size());
    return std::string(profileString);
}

void DictionaryDataProvider::SetProfileString(const std::string& key, const std::string& value) {
    SetString(CreateProfileString(key), value);
}

void DictionaryDataProvider::DeleteProfileKey(const std::string& key) {
    DeleteKey(CreateProfileString(key));
}

void DictionaryDataProvider::SetStringWithProfileKey(const std::string& key, const std::string& value) {
    SetString(CreateProfileString(key), value);
}

void DictionaryDataProvider::DeleteStringWithProfileKey(const std::string& key) {
    DeleteKey(CreateProfileString(key));
}

ENGINE_REFLECT_INTERFACE(IDataProvider, "Vantrel.Data.IDataProvider");
ENGINE_REFLECT_BASES(DictionaryDataProvider, "Vantrel.Data.DictionaryDataProvider", BASES(IDataProvider));

} // namespace Vantrel::Data
