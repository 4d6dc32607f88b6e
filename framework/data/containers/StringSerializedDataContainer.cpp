/*
 * Keeps records in texts shared by all records of one tag, and works through `_cache`, an
 * in-memory map of the stored records. Loads fill the cache; saves and deletes change it first and
 * then write all of it through WriteCache. That method has the records grouped and serialized, and
 * after the last group it pushes the texts to the formatter and asks the provider to save.
 * Serialization may finish out of order, so tickets keep an older snapshot from replacing a newer
 * one. `_loadFailed` blocks writes after a load that stopped partway.
 */
#include "framework/data/containers/StringSerializedDataContainer.h"

#include "engine/core/Reflect.h"
#include "framework/data/DataErrorCodes.h"
#include "framework/data/StringContainerToDictionaryProviderFormatter.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/InvalidOperationException.h"

namespace Vantrel::Data {

bool StringSerializedDataContainer::SetupProvider(std::shared_ptr<IDataProvider> providerInstance,
                                                  const std::string& formatterTypeName,
                                                  const std::string& dataSerializerTypeName) {
    if (!DataContainer::SetupProvider(std::move(providerInstance), formatterTypeName, dataSerializerTypeName))
        return false;
    // Needs the provider that the base call has just set up. A formatter of the wrong kind leaves
    // the member null, and loads and writes then refuse to run.
    _formatter = std::dynamic_pointer_cast<IStringContainerFormatter>(Provider()->FormatterObject());
    if (!_formatter) {
        Exceptions::Throw(Exception("Invalid Formatter type '" + formatterTypeName +
                                    "'. Possible invalid config manipulation."));
        return false;
    }
    return true;
}

// Rebuilds the cache from the store and stops at the first group it cannot read. Without a
// provider or formatter it returns false and leaves the cache and `_loadFailed` as they were.
bool StringSerializedDataContainer::TryLoadAll(const DeserializationExceptionHandler& handler) {
    if (!Provider() || !_formatter) return false;
    Provider()->LoadAll();
    const DataMap groups = _formatter->PullData();
    // Created even if the store turns out to be empty, because TryLoad and the write methods
    // dereference the cache after a load.
    if (!_cache) _cache.emplace();
    _cache->clear();
    for (const auto& group : groups) {
        // A group with an empty text counts as having no records, not as a failure.
        if (group.value.empty()) continue;
        std::shared_ptr<PropertiesData> records;
        if (!TryDeserialize(group.value, records, handler)) {
            // If groups x and y are stored and y is unreadable, the cache keeps the records of x,
            // and the flag stops a write that would lose y.
            _loadFailed = true;
            return false;
        }
        for (auto& [key, record] : *records) {
            if (!record) continue;
            // The map key is authoritative and overwrites the record's own Key. If two groups hold
            // the same key, the later group wins.
            record->Key = key;
            record->LoadingTag = group.key;
            (*_cache)[key] = record;
        }
    }
    // The one place that clears the flag, so a container that refuses writes accepts them again
    // only after a complete load.
    _loadFailed = false;
    return true;
}

bool StringSerializedDataContainer::TryLoadAll(PropertiesData& propertiesData,
                                               const DeserializationExceptionHandler& handler) {
    const bool loaded = TryLoadAll(handler);
    // Filled even when the load failed, with whatever the cache holds. The map is a copy but its
    // records are those of the cache, so a caller's change to a record goes into the next write.
    propertiesData = _cache.value_or(PropertiesData());
    return loaded;
}

bool StringSerializedDataContainer::TryLoad(const std::string& key,
                                            std::shared_ptr<PropertyData>& propertyData) {
    propertyData = nullptr;
    // An empty cache counts as not loaded, so an empty store is read again at each lookup. A cache
    // filled partway by a failed load is used as it is.
    if ((!_cache || _cache->empty()) && !TryLoadAll(nullptr)) return false;
    const auto found = _cache->find(key);
    if (found == _cache->end()) return false;
    propertyData = found->second;
    return true;
}

std::string StringSerializedDataContainer::PrepareWrite() {
    if (!Provider() || !_formatter) return "The container has no provider or formatter.";
    // The result can be ignored because a failed read shows in `_loadFailed`. Once this method
    // returns an empty string, `_cache` is sure to hold a map, which its callers rely on.
    if (!_cache || _cache->empty()) TryLoadAll(nullptr);
    // A partly filled cache skips the reload above, so the refusal lasts until TryLoadAll is
    // called and succeeds.
    if (_loadFailed)
        return "The stored data of this container could not be read; saving now would drop what was not "
               "read.";
    return {};
}

void StringSerializedDataContainer::GroupByTagsAndSerialize(const PropertiesData& propertiesData,
                                                            bool forceSynchronousSerialization,
                                                            GroupsCallback callback) {
    // Parallel lists: `groups[i]` belongs to `tags[i]`. Records k1, k2, k3 with tags x, y, x give
    // tags [x, y] and groups [{k1, k3}, {k2}].
    std::vector<std::string> tags;
    std::vector<PropertiesData> groups;
    for (const auto& [key, record] : propertiesData) {
        const std::string tag = record ? record->Tag() : std::string();
        // Tags are checked while grouping, so a bad one ends the call before anything is
        // serialized.
        if (const std::string problem = StringContainerToDictionaryProviderFormatter::CheckTag(tag);
            !problem.empty()) {
            if (callback) callback(false, DataMap(), "Property '" + key + "': " + problem);
            return;
        }
        auto at = std::find(tags.begin(), tags.end(), tag);
        if (at == tags.end()) {
            tags.push_back(tag);
            groups.emplace_back();
            // Set anew because push_back may have invalidated the iterator.
            at = tags.end() - 1;
        }
        groups[static_cast<std::size_t>(at - tags.begin())][key] = record;
    }
    // Without groups no serializer callback would ever run, so the result has to be reported here.
    if (groups.empty()) {
        if (callback) callback(true, DataMap(), std::string());
        return;
    }

    struct Progress {
        std::vector<std::string> tags;
        // Optional, so that a group which failed differs from one whose text is empty.
        std::vector<std::optional<std::string>> texts;
        std::vector<std::string> errors;
        // A plain counter, so the serializer callbacks must not run at the same time as each
        // other.
        std::size_t finished = 0;
        GroupsCallback callback;
    };
    auto progress = std::make_shared<Progress>();
    progress->tags = tags;
    // Both lists get their full size before the first call, since callbacks write by index and may
    // come in any order.
    progress->texts.resize(groups.size());
    progress->errors.resize(groups.size());
    progress->callback = std::move(callback);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        TrySerialize(
            &groups[i], *Engine::TypeOf<PropertiesData>(), forceSynchronousSerialization,
            [progress, i](bool success, const std::string& textOrError) {
                if (success) {
                    progress->texts[i] = textOrError;
                } else {
                    progress->errors[i] = textOrError;
                    Log::ErrorFormat(
                        "StringSerializedDataContainer failed to serialize properties for tag '{0}'.",
                        progress->tags[i]);
                }
                // Successes and failures both count. With three groups of which the second fails,
                // the first two callbacks to arrive return here and the third reports.
                if (++progress->finished < progress->tags.size()) return;
                DataMap texts;
                std::string error;
                for (std::size_t g = 0; g < progress->tags.size(); ++g) {
                    if (progress->texts[g]) {
                        texts.Add(progress->tags[g], *progress->texts[g]);
                    } else {
                        error += "Failed serialization for tag: '" + progress->tags[g] +
                                 "' with error: " + progress->errors[g] + "\n";
                    }
                }
                if (!progress->callback) return;
                if (error.empty()) return progress->callback(true, texts, std::string());
                // One failed group fails the whole result: the good texts are withheld, while the
                // message lists every tag that failed.
                progress->callback(false, DataMap(), error);
            });
    }
}

// The cache must hold a map when this is called. `failureMessage` is kept as a bare pointer until
// serialization ends, so it has to live that long; the callers pass string literals.
void StringSerializedDataContainer::WriteCache(bool forceSynchronousSerialization, const char* failureMessage,
                                               DataResultCallback callback) {
    // Drawn as the cache is handed over, so a higher ticket stands for a later state of the cache.
    const std::uint64_t ticket = NextSaveTicket();
    std::weak_ptr<bool> alive = _alive;
    GroupByTagsAndSerialize(
        *_cache, forceSynchronousSerialization,
        [this, alive, ticket, failureMessage,
         callback = std::move(callback)](bool success, const DataMap& groups, const std::string& error) {
            if (alive.expired())
                return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                                     "The container was closed."));
            if (!success) {
                Log::Error(failureMessage);
                return Report(callback,
                              DataOperationResult::Failure(DataErrorCodes::SerializationError, error));
            }
            // A newer snapshot of this container was pushed already: this one is stale.
            if (ticket < _pushedTicket) return Report(callback, DataOperationResult::Success());
            // If saves 7 and 8 overlap and 8 finishes first, this becomes 8. Save 7 then returns
            // above without pushing, as the snapshot of 8 was taken from the cache after 7 had
            // changed it.
            _pushedTicket = ticket;
            // The push has to come before the provider's SaveAll, so that the formatter holds the
            // new groups when the save starts.
            _formatter->PushData(groups, Provider()->DataIdentifier());
            Provider()->SaveAll(callback);
        });
}

void StringSerializedDataContainer::SaveAll(const PropertiesData& propertiesData,
                                            bool forceSynchronousSerialization, DataResultCallback callback) {
    if (!Provider() || !_formatter)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                             "The container has no provider."));
    // Does not go through PrepareWrite: the given map replaces the whole cache, so there is no
    // need to load first. An earlier failed load still blocks the save.
    if (_loadFailed)
        return Report(callback,
                      DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                   "The stored data of this container could not be read; "
                                                   "saving now would drop what was not read."));
    // The cache takes the snapshot at once, so that a later save that finishes first still holds it.
    _cache = propertiesData;
    WriteCache(forceSynchronousSerialization,
               "StringSerializedDataContainer SaveAll failed to serialize data.", std::move(callback));
}

void StringSerializedDataContainer::SaveProperties(const PropertiesData& propertiesData,
                                                   bool forceSynchronousSerialization,
                                                   DataResultCallback callback) {
    if (const std::string problem = PrepareWrite(); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    // Merges into the cache: given keys are replaced and the others stay, so the full rewrite
    // keeps them. If serialization fails the merge is not undone, and the next write includes it.
    for (const auto& [key, record] : propertiesData)
        (*_cache)[key] = record;
    WriteCache(forceSynchronousSerialization,
               "StringSerializedDataContainer SaveProperties failed to serialize data.", std::move(callback));
}

void StringSerializedDataContainer::SaveProperty(const std::shared_ptr<PropertyData>& propertyData,
                                                 bool forceSynchronousSerialization,
                                                 PropertyResultCallback callback) {
    auto report = [propertyData, callback](const DataResult& result) {
        if (callback) callback(propertyData, result);
    };
    // Tested before the null check, so a container that cannot be written reports that even for a
    // null record.
    if (const std::string problem = PrepareWrite(); !problem.empty())
        return report(DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    if (!propertyData) return report(DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
    (*_cache)[propertyData->Key] = propertyData;
    WriteCache(forceSynchronousSerialization,
               "StringSerializedDataContainer SaveProperty failed to serialize data.", report);
}

void StringSerializedDataContainer::DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                                                   DataResultCallback callback) {
    if (const std::string problem = PrepareWrite(); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    // An unknown key is reported without a write, as the cache has not changed.
    if (_cache->erase(key) == 0)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
    WriteCache(forceSynchronousSerialization,
               "StringSerializedDataContainer DeleteProperty failed to serialize data.", std::move(callback));
}

void StringSerializedDataContainer::DeleteProperties(const std::vector<std::string>& keys,
                                                     bool forceSynchronousSerialization,
                                                     DataResultCallback callback) {
    if (const std::string problem = PrepareWrite(); !problem.empty())
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData, problem));
    // Checked in a pass of its own, so one unknown key leaves the cache untouched.
    for (const std::string& key : keys) {
        if (!_cache->contains(key))
            return Report(callback, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
    }
    // A key listed twice does no harm, as the second erase finds nothing. An empty list still
    // rewrites the container.
    for (const std::string& key : keys)
        _cache->erase(key);
    WriteCache(forceSynchronousSerialization,
               "StringSerializedDataContainer DeleteProperties failed to serialize data.",
               std::move(callback));
}

ENGINE_REFLECT(StringSerializedDataContainer, "Vantrel.Data.StringSerializedDataContainer");

} // namespace Vantrel::Data
