#pragma once

#include "engine/core/Event.h"
#include "game/core/storage/IStorageProvider.h"
#include "game/core/storage/IStorageSerializer.h"
#include "game/core/storage/StorageContainer.h"
#include "game/core/storage/StorageProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tamsol::Storage {

// The game's own persistent state: typed properties in named containers, each container one entry
// "Storage$$" + name of the preference store. A null or empty container name means "General".
// Nothing is saved automatically: owners save right after a change. Main thread only.
class Storage {
public:
    struct Settings {
        std::string defaultContainerKey = "General";
        std::string containerKeyPrefix = "Storage$$";
        std::shared_ptr<IStorageProvider> provider;     // the preference store when null
        std::shared_ptr<IStorageSerializer> serializer; // JSON when null
    };

    // The first call (or first storage use) fixes the settings; later calls do nothing.
    static void Init();
    static void Init(Settings settings);
    // Forgets the containers and settings, as a new process would start (tests and tools).
    static void Reset();

    // Created and loaded on first use, registered for the process. Throws Vantrel::ArgumentException
    // for a name ending in "$$Unreadable": those entries keep texts that could not be read.
    static StorageContainer& GetContainer(std::string_view containerKey = {});
    template <class T>
    static std::shared_ptr<StorageProperty<T>> GetProperty(std::string_view key, T defaultValue,
                                                           std::string_view containerKey = {}) {
        return GetContainer(containerKey).GetProperty<T>(key, std::move(defaultValue));
    }
    static void Save(std::string_view containerKey = {});
    static void DeleteProperty(std::string_view key, std::string_view containerKey = {});
    static void Clear(std::string_view containerKey = {});
    // On every registered container, in registration order.
    static void SaveAll();
    static void ClearAll();

    // The preference-store key of a container name.
    static std::string EntryKey(std::string_view containerKey);

    // A save of this process could not be written: what changed since is kept in memory only (and
    // written with the next save that succeeds). The store itself logs why, once.
    static bool SaveFailed();
    // Why the first failed save could not be written; empty while none failed.
    static const std::string& SaveFailure();
    // Raised once, at the first save of the process that could not be written.
    static inline Engine::Event<> OnSaveFailed;
    // A container's save could not be written (its containers call it).
    static void ReportSaveFailure(std::string reason);

    // While one lives, every container's saves go to the store together, in one flush when the
    // outermost ends: what they save lands whole or not at all, whatever else flushes the store
    // meanwhile. A batch left through an exception writes nothing of it; what changed stays in memory
    // for the next save.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        int _exceptions; // in flight when it began
    };
    // Gives a container entry its new text (none: deleted) and flushes, or keeps it for the end of
    // the open batch (its containers call it).
    static void Write(const std::shared_ptr<IStorageProvider>& provider, std::string_view key,
                      std::optional<std::string> text);
};

} // namespace Tamsol::Storage
