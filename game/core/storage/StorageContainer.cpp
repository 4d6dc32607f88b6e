/*
 * Keeps a container's values in two layers: _jsonDict holds the JSON text of each key, and
 * _propertyDict the typed objects handed out to callers. Construction reads the provider's entry
 * into the text layer, and a property is read from there when it is first asked for. Save() turns
 * the cached values back into texts, whereas WriteEntry and DeleteProperty work from the text
 * layer, so unsaved changes in other cached properties stay out of what they write. Each change to
 * the entry goes out through Write.
 */
#include "game/core/storage/StorageContainer.h"

#include "engine/core/Debug.h"
#include "game/core/storage/Storage.h"

#include <utility>

namespace Tamsol::Storage {

namespace {
using TextMap = std::map<std::string, std::string>;
}

StorageContainer::StorageContainer(std::string key, std::shared_ptr<IStorageProvider> provider,
                                   std::shared_ptr<IStorageSerializer> serializer)
    : _key(std::move(key)), _provider(std::move(provider)), _serializer(std::move(serializer)) {
    // Load uses the provider and serializer without a null check, so both must be given.
    Load();
}

void StorageContainer::Load() {
    const std::string text = _provider->Get(_key);
    // An empty text counts as nothing stored: no warning and no backup.
    if (text.empty()) return;
    TextMap stored;
    // Reading into a local map keeps a partly read text out of _jsonDict. A JSON null takes the
    // unreadable path even if the deserializer accepts it.
    if (_serializer->DeserializeValue(text, &stored, Engine::TypeOf<TextMap>()) &&
        !_serializer->IsNull(text)) {
        _jsonDict.insert(stored.begin(), stored.end());
        return;
    }
    // The text stays readable by hand under its own key; the container then starts from defaults.
    const std::string backupKey = _key + std::string(UnreadableSuffix);
    if (_provider->Get(backupKey).empty()) {
        Write(backupKey, text);
        Engine::Debug::LogWarning("Storage: the stored text of '" + _key +
                                  "' cannot be read; it is kept under '" + backupKey +
                                  "' and the container starts empty");
    } else {
        Engine::Debug::LogWarning(
            "Storage: the stored text of '" + _key + "' cannot be read; '" + backupKey +
            "' already keeps an earlier one, so this text is replaced at the next save");
    }
}

void StorageContainer::Write(std::string_view key, std::optional<std::string> text) {
    Storage::Write(_provider, key, std::move(text));
}

void StorageContainer::ReportUnreadable(std::string_view key, const std::string& typeName,
                                        const std::string& used) {
    const std::string stored = StoredText(key).value_or(std::string());
    // The text is kept beside its key, so that the save that replaces it keeps it too: in the same
    // write, and readable by hand. A text kept earlier stays; the first damage is the one to look at.
    const std::string backupKey = std::string(key) + std::string(UnreadableSuffix);
    std::string kept;
    // Text of 'coins' goes under 'coins$$Unreadable'. Finding the same text there already counts
    // as kept, so the log does not claim it will be lost.
    if (const auto earlier = _jsonDict.find(backupKey);
        earlier == _jsonDict.end() || earlier->second == stored) {
        _jsonDict.insert_or_assign(backupKey, stored);
        kept = "; the text is kept under '" + backupKey + "'";
    } else {
        kept =
            "; '" + backupKey + "' already keeps an earlier text, so this one is replaced at the next save";
    }
    // A long record is shown by its start: enough to recognise it.
    constexpr std::size_t kShown = 80;
    // A text of 200 bytes is logged as its first 80 and "..."; one of exactly 80 is logged whole.
    const std::string shown = stored.size() > kShown ? stored.substr(0, kShown) + "..." : stored;
    Engine::Debug::LogWarning("Storage: '" + std::string(key) + "' of '" + _key + "' holds " + shown +
                              ", which does not read as " + typeName + "; " + used + " is used instead" +
                              kept);
}

std::optional<std::string> StorageContainer::StoredText(std::string_view key) const {
    const auto found = _jsonDict.find(key);
    if (found == _jsonDict.end()) return std::nullopt;
    return found->second;
}

std::vector<std::string> StorageContainer::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_jsonDict.size());
    for (const auto& [key, text] : _jsonDict)
        keys.push_back(key);
    return keys;
}

void StorageContainer::WriteEntry(std::string_view key, std::string text) {
    // The new map is built and serialized on a copy, so if serializing throws, _jsonDict still
    // holds the old texts.
    TextMap entry(_jsonDict.begin(), _jsonDict.end());
    entry.insert_or_assign(std::string(key), text);
    const std::string container = _serializer->Serialize(entry);
    _jsonDict.insert_or_assign(std::string(key), std::move(text));
    Write(_key, container);
}

void StorageContainer::SaveText(std::string_view key, std::string text) {
    // A property left in the cache would overwrite this text with its own value at the next
    // Save().
    if (const auto found = _propertyDict.find(key); found != _propertyDict.end()) _propertyDict.erase(found);
    WriteEntry(key, std::move(text));
}

void StorageContainer::Save() {
    // Starting from the stored texts carries over keys that have no cached property; cached values
    // then replace theirs.
    TextMap entry(_jsonDict.begin(), _jsonDict.end());
    for (const auto& [key, property] : _propertyDict)
        entry.insert_or_assign(key, property->SerializeValue(*_serializer));
    const std::string container = _serializer->Serialize(entry);
    // Replaced only after every value has been serialized, so an exception above leaves the old
    // texts in place.
    _jsonDict.clear();
    _jsonDict.insert(entry.begin(), entry.end());
    Write(_key, container);
}

void StorageContainer::DeleteProperty(std::string_view key) {
    // The key must leave both layers: a property still cached would bring it back at the next
    // Save().
    if (const auto found = _jsonDict.find(key); found != _jsonDict.end()) _jsonDict.erase(found);
    if (const auto found = _propertyDict.find(key); found != _propertyDict.end()) _propertyDict.erase(found);
    Write(_key, _serializer->Serialize(TextMap(_jsonDict.begin(), _jsonDict.end())));
}

void StorageContainer::Clear() {
    _jsonDict.clear();
    _propertyDict.clear();
    // No text means the entry is deleted. A copy kept under the container's key plus
    // UnreadableSuffix is a separate entry and stays.
    Write(_key, std::nullopt);
}

} // namespace Tamsol::Storage
