/*
 * Loads, saves and deletes records in a store that holds a separate text for each key. A save
 * copies the map, turns the records into texts one by one, filters those texts by ticket, hands
 * them to the formatter and then asks the provider to write. A load runs the other way: provider
 * first, then formatter, then deserialization. Texts may arrive late and saves may overlap, so
 * tickets decide which text of a key wins, and `_alive` tells a late callback whether the
 * container still exists. SetupProvider has to succeed before loads, saves or deletes do any work.
 */
#include "framework/data/containers/DictionaryDataContainer.h"

#include "engine/core/Reflect.h"
#include "framework/data/DataErrorCodes.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"

namespace Vantrel::Data {

bool DictionaryDataContainer::SetupProvider(std::shared_ptr<IDataProvider> providerInstance,
                                            const std::string& formatterTypeName,
                                            const std::string& dataSerializerTypeName) {
    // The base call comes first because the formatter is taken from the provider it sets up.
    // `providerInstance` is moved from here, so later code goes through Provider().
    if (!DataContainer::SetupProvider(std::move(providerInstance), formatterTypeName, dataSerializerTypeName))
        return false;
    _containerFormatter =
        std::dynamic_pointer_cast<IDictionaryContainerFormatter>(Provider()->FormatterObject());
    // A formatter of another kind makes the cast yield null. The member then stays null, which is
    // what loads, saves and deletes test before they use it.
    if (!_containerFormatter) {
        Exceptions::Throw(
            Exception("Invalid Formatter type '" + formatterTypeName +
                      "'. Formatter is required to implement IDictionaryFormatter interface. Possible "
                      "invalid remote config manipulation."));
        return false;
    }
    return true;
}

// One bad entry makes the result false but does not stop the loop, so the map still holds what
// could be read. False with an empty map means that the provider or formatter is absent.
bool DictionaryDataContainer::TryLoadAll(PropertiesData& propertiesData,
                                         const DeserializationExceptionHandler& handler) {
    propertiesData.clear();
    if (!Provider() || !_containerFormatter) return false;
    Provider()->LoadAll();
    const bool ignoreEmpty = ContainerDefinition() && ContainerDefinition()->ignoreEmptyPropertiesWhenLoading;
    bool success = true;
    for (const auto& entry : _containerFormatter->PullAllData()) {
        // With texts a="x" and b="", ignoring empties leaves b out and b does not affect the
        // result; otherwise b is listed with a null record and the load counts as failed.
        if (entry.value.empty()) {
            if (ignoreEmpty) continue;
            success = false;
            propertiesData[entry.key] = nullptr;
            continue;
        }
        std::shared_ptr<PropertyData> record;
        if (!TryDeserialize(entry.value, record, handler)) success = false;
        if (record) {
            record->Key = entry.key;
            if (success) record->LoadingTag = std::string();
        }
        // Stored even when the record is null, so the caller can still see the key of an entry
        // that could not be read.
        propertiesData[entry.key] = record;
    }
    return success;
}

bool DictionaryDataContainer::TryLoad(const std::string& key, std::shared_ptr<PropertyData>& propertyData) {
    propertyData = nullptr;
    if (!Provider() || !_containerFormatter) return false;
    Provider()->Load(key);
    const auto text = _containerFormatter->PullData(key);
    // A missing, empty or unreadable text all end as false. The setting that ignores empty
    // properties plays no part here, unlike in TryLoadAll.
    if (!text || text->empty() || !TryDeserialize(*text, propertyData, nullptr)) return false;
    propertyData->Key = key;
    propertyData->LoadingTag = std::string();
    return true;
}

// Reports either all texts together or an empty map with the first error. An empty record map
// succeeds at once with no texts. `records` must not be null, since its begin() is taken right
// away.
void DictionaryDataContainer::SerializeSequentially(std::shared_ptr<const PropertiesData> records, bool force,
                                                    TextsCallback callback) {
    struct Step {
        // Owning the map here keeps `next` valid while texts are still awaited.
        std::shared_ptr<const PropertiesData> records;
        PropertiesData::const_iterator next;
        DataMap texts;
        TextsCallback callback;
        bool force = false;
        // Weak on purpose: a shared reference would keep the token alive and hide that the
        // container is gone.
        std::weak_ptr<bool> alive;
        bool inLoop = false;       // the loop below is running
        bool deliveredNow = false; // the text came back before TrySerialize returned
        bool done = false;
    };
    auto step = std::make_shared<Step>();
    step->records = std::move(records);
    step->next = step->records->begin();
    step->callback = std::move(callback);
    step->force = force;
    step->alive = _alive;
    // Each record starts when the previous one has delivered its text; texts delivered at once are
    // taken in a loop, so a large container does not nest one call per record.
    auto run = std::make_shared<std::function<void()>>();
    *run = [this, step, run]() {
        // If A and B deliver at once and C later, the loop takes A and B and breaks at C. C's
        // callback then calls `run` again, which finds the end and reports three texts.
        step->inLoop = true;
        while (!step->done) {
            // Tested before each record, because TrySerialize is called on the container, which
            // may be gone by the time a late text resumes the run.
            if (step->alive.expired()) {
                step->done = true;
                step->callback(false, DataMap(), "The container was closed.");
                break;
            }
            if (step->next == step->records->end()) {
                step->done = true;
                step->callback(true, step->texts, std::string());
                break;
            }
            const std::string key = step->next->first;
            const std::shared_ptr<PropertyData> record = step->next->second;
            // Advanced before serialization starts, since a late callback enters `run` again and
            // carries on from `next`.
            ++step->next;
            // A null record yields no text, so its key is missing from the result and SaveAll
            // pushes a map without it.
            if (!record) continue;
            // Reset before the call because the callback may set it before TrySerialize returns. A
            // value left from the previous record would keep the loop going while this text is
            // still pending.
            step->deliveredNow = false;
            TrySerialize(record.get(), *Engine::TypeOf<PropertyData>(), step->force,
                         [step, run, key](bool success, const std::string& textOrError) {
                             if (!success) {
                                 Log::ErrorFormat("Unable to serialize property '{0}'. Data save will fail.",
                                                  key);
                                 // The first failure ends the run: texts gathered so far are
                                 // withheld and the remaining records are not serialized.
                                 step->done = true;
                                 step->callback(false, DataMap(), textOrError);
                                 return;
                             }
                             step->texts.Add(key, textOrError);
                             if (step->inLoop) {
                                 step->deliveredNow = true;
                             } else {
                                 (*run)();
                             }
                         });
            if (!step->deliveredNow) break; // the text comes later, on the main thread
        }
        // Must be cleared on leaving the loop; otherwise a late callback would only set
        // `deliveredNow` and nothing would start the next record.
        step->inLoop = false;
        // This destroys the running closure with its captures, so nothing after it may use `step`
        // or `run`.
        if (step->done) *run = nullptr; // ends the self-reference
    };
    (*run)();
}

DataMap DictionaryDataContainer::KeepCurrent(const DataMap& texts, std::uint64_t ticket) {
    DataMap current;
    for (const auto& entry : texts) {
        // A key never pushed starts at 0. If save 6 has pushed A and save 5 then arrives with A
        // and B, A is dropped (6 > 5) while B is kept and marked 5.
        std::uint64_t& pushed = _pushedTickets[entry.key];
        if (pushed > ticket) continue;
        pushed = ticket;
        current.Add(entry.key, entry.value);
    }
    return current;
}

void DictionaryDataContainer::SaveAll(const PropertiesData& propertiesData,
                                      bool forceSynchronousSerialization, DataResultCallback callback) {
    if (!Provider() || !_containerFormatter)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                             "The container has no provider."));
    // Drawn before serialization, so saves rank by when they started and not by when their texts
    // are ready.
    const std::uint64_t ticket = NextSaveTicket();
    std::weak_ptr<bool> alive = _alive;
    // The map is copied but the records are shared, so a change made to a record before its turn
    // still ends up in its text.
    SerializeSequentially(
        std::make_shared<const PropertiesData>(propertiesData), forceSynchronousSerialization,
        [this, alive, ticket, callback](bool success, const DataMap& texts, const std::string& error) {
            // The life check precedes the use of tickets, formatter and provider, all of which
            // belong to the container.
            if (!success || alive.expired())
                return Report(callback,
                              DataOperationResult::Failure(DataErrorCodes::SerializationError, error));
            DataMap all = KeepCurrent(texts, ticket);
            // Entries a newer save pushed meanwhile stay as that save left them.
            for (const auto& entry : texts) {
                if (all.ContainsKey(entry.key)) continue;
                // A key deleted while this save was serializing has no text to pull, so it stays
                // deleted.
                if (const auto newer = _containerFormatter->PullData(entry.key)) all.Add(entry.key, *newer);
            }
            _containerFormatter->PushAllData(std::move(all));
            Provider()->SaveAll(callback);
        });
}

void DictionaryDataContainer::SaveProperties(const PropertiesData& propertiesData,
                                             bool forceSynchronousSerialization,
                                             DataResultCallback callback) {
    if (!Provider() || !_containerFormatter)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                             "The container has no provider."));
    const std::uint64_t ticket = NextSaveTicket();
    std::weak_ptr<bool> alive = _alive;
    SerializeSequentially(
        std::make_shared<const PropertiesData>(propertiesData), forceSynchronousSerialization,
        [this, alive, ticket, callback](bool success, const DataMap& texts, const std::string& error) {
            if (!success || alive.expired())
                return Report(callback,
                              DataOperationResult::Failure(DataErrorCodes::SerializationError, error));
            const DataMap current = KeepCurrent(texts, ticket);
            std::vector<std::string> keys;
            for (const auto& entry : current)
                keys.push_back(entry.key);
            // Reached when the input had no usable record or newer saves have pushed every key.
            // The provider is not called and the caller gets success.
            if (keys.empty()) return Report(callback, DataOperationResult::Success());
            _containerFormatter->PushSelectedData(current);
            Provider()->SaveProperties(keys, callback);
        });
}

void DictionaryDataContainer::SaveProperty(const std::shared_ptr<PropertyData>& propertyData,
                                           bool forceSynchronousSerialization,
                                           PropertyResultCallback callback) {
    // Adapts the plain result to a callback that also receives the record, so SaveProperties can
    // do the work.
    auto report = [propertyData, callback](const DataResult& result) {
        if (callback) callback(propertyData, result);
    };
    if (!propertyData) return report(DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
    // The record is filed under its own Key, which therefore has to be set before the call.
    PropertiesData one{{propertyData->Key, propertyData}};
    SaveProperties(one, forceSynchronousSerialization, report);
}

void DictionaryDataContainer::DeleteProperty(const std::string& key, bool forceSynchronousSerialization,
                                             DataResultCallback callback) {
    DeleteProperties({key}, forceSynchronousSerialization, std::move(callback));
}

// The flag has no name because nothing is serialized here: the remaining texts go back as they
// were pulled.
void DictionaryDataContainer::DeleteProperties(const std::vector<std::string>& keys, bool,
                                               DataResultCallback callback) {
    if (!Provider() || !_containerFormatter)
        return Report(callback, DataOperationResult::Failure(DataErrorCodes::CannotSaveData,
                                                             "The container has no provider."));
    DataMap copy = _containerFormatter->PullAllData();
    // All keys are checked before the first removal, so one unknown key refuses the whole request
    // and changes nothing.
    for (const std::string& key : keys) {
        if (!copy.ContainsKey(key))
            return Report(callback, DataOperationResult::Failure(DataErrorCodes::PropertyNotFound));
    }
    const std::uint64_t ticket = NextSaveTicket();
    for (const std::string& key : keys) {
        copy.Remove(key);
        _pushedTickets[key] = ticket; // a save of the key that started earlier does not bring it back
    }
    _containerFormatter->PushAllData(std::move(copy));
    Provider()->SaveAll(std::move(callback));
}

ENGINE_REFLECT(DictionaryDataContainer, "Vantrel.Data.DictionaryDataContainer");

} // namespace Vantrel::Data
