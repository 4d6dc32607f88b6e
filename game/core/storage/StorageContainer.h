#pragma once

#include "game/core/storage/IStorageProperty.h"
#include "game/core/storage/IStorageProvider.h"
#include "game/core/storage/IStorageSerializer.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsol::Storage {

template <class T> class StorageProperty;

// One container of the game storage: a preference-store entry holding the JSON map from property key
// to the JSON text of that property's value. Every save rewrites the whole entry and flushes the store.
class StorageContainer {
public:
    // The suffix of the entry that keeps a container's text when it could not be read, and of the key
    // that keeps a property's text in its container when that could not be read.
    static constexpr std::string_view UnreadableSuffix = "$$Unreadable";

    // Loads the entry. A text that is not a JSON map of strings is logged and kept under the key followed
    // by "$$Unreadable" (once; a later unreadable text does not replace it), and the container starts
    // empty.
    StorageContainer(std::string key, std::shared_ptr<IStorageProvider> provider,
                     std::shared_ptr<IStorageSerializer> serializer);
    StorageContainer(const StorageContainer&) = delete;
    StorageContainer& operator=(const StorageContainer&) = delete;

    const std::string& Key() const { return _key; }

    // The cached property of that key and type; otherwise a new one read from the stored text, or
    // holding `defaultValue` when there is none or it does not read as a T (logged, and the text kept
    // aside under the key followed by "$$Unreadable"). It replaces whatever was cached under the key.
    template <class T> std::shared_ptr<StorageProperty<T>> GetProperty(std::string_view key, T defaultValue);

    // Writes the cached property of that key and type (read afresh when there is none) and flushes.
    template <class T> void SaveProperty(std::string_view key);
    // Writes `property`'s value. A property no longer cached (after DeleteProperty or Clear) is cached
    // again with its own value; one whose key now holds another property writes that one's value read
    // as T, which takes its place in the cache.
    template <class T> void SaveProperty(StorageProperty<T>& property);

    // Writes the value of every cached property, then the whole entry, and flushes.
    void Save();
    // Forgets the key and writes the entry without it; flushed.
    void DeleteProperty(std::string_view key);
    // Forgets every key and deletes the entry; flushed.
    void Clear();

    // The JSON text kept for the key (its last saved or read text); none when there is none.
    std::optional<std::string> StoredText(std::string_view key) const;
    // The keys holding a text, in key order.
    std::vector<std::string> Keys() const;
    // Keeps a value given as its JSON text under the key and writes the entry (tools and checks); a
    // property cached under the key is dropped, so the next read takes this text.
    void SaveText(std::string_view key, std::string text);

private:
    void Load();
    // Puts `text` under `key` and writes the whole entry.
    void WriteEntry(std::string_view key, std::string text);
    // Gives the store entry `key` its new text (none: deleted) and flushes, or leaves that to the end
    // of the open save batch.
    void Write(std::string_view key, std::optional<std::string> text);
    // Logs that the key's stored text does not read as its value type, and what is used instead, and
    // keeps the text under the key followed by "$$Unreadable" (unless that keeps an earlier one): the
    // next save of the container writes it there.
    void ReportUnreadable(std::string_view key, const std::string& typeName, const std::string& used);
    // The JSON text of a default value for that report; "its default" for a value with no such text.
    template <class T> std::string DefaultText(const T& value) const;

    std::string _key;
    std::shared_ptr<IStorageProvider> _provider;
    std::shared_ptr<IStorageSerializer> _serializer;
    std::map<std::string, std::string, std::less<>> _jsonDict;
    std::map<std::string, std::shared_ptr<IStorageProperty>, std::less<>> _propertyDict;
};

} // namespace Tamsol::Storage

#include "game/core/storage/StorageProperty.h"

namespace Tamsol::Storage {

template <class T>
std::shared_ptr<StorageProperty<T>> StorageContainer::GetProperty(std::string_view key, T defaultValue) {
    const auto cached = _propertyDict.find(key);
    if (cached != _propertyDict.end()) {
        if (auto typed = std::dynamic_pointer_cast<StorageProperty<T>>(cached->second)) return typed;
    }
    bool unreadable = false;
    T value = _serializer->Deserialize<T>(StoredText(key), std::move(defaultValue), &unreadable);
    if (unreadable) ReportUnreadable(key, Detail::ShortTypeName<T>(), DefaultText(value));
    auto property = std::make_shared<StorageProperty<T>>(*this, std::string(key), std::move(value));
    _propertyDict.insert_or_assign(std::string(key), property);
    return property;
}

template <class T> std::string StorageContainer::DefaultText(const T& value) const {
    try {
        return _serializer->Serialize(value);
    } catch (const StorageSerializationError&) {
        return "its default";
    }
}

template <class T> void StorageContainer::SaveProperty(std::string_view key) {
    auto property = GetProperty<T>(key, T{});
    WriteEntry(key, _serializer->Serialize(property->Value()));
}

template <class T> void StorageContainer::SaveProperty(StorageProperty<T>& property) {
    const std::string& key = property.Key();
    if (!_propertyDict.contains(key)) {
        // Deleted or cleared since it was handed out: what its holder saves is its own value.
        std::string text = _serializer->Serialize(property.Value());
        _propertyDict.insert_or_assign(key, property.shared_from_this());
        WriteEntry(key, std::move(text));
        return;
    }
    SaveProperty<T>(key);
}

} // namespace Tamsol::Storage
