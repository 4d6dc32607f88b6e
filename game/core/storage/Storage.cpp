/*
 * Keeps one process-wide state: the settings, the registered containers and the saves waiting in
 * open batches. Access to containers goes through Initialized, which applies default settings on
 * first use. Container texts come back through Write, which stores and flushes them at once or,
 * inside a batch, stages them until the outermost SaveBatch ends. Either way a failed flush ends
 * in ReportSaveFailure.
 */
#include "game/core/storage/Storage.h"

#include "framework/kernel/ArgumentException.h"
#include "game/core/storage/JsonStorageSerializer.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

namespace Tamsol::Storage {

namespace {

struct State {
    bool initialized = false;
    Storage::Settings settings;
    // Held by pointer so that containers do not move when the vector grows; byKey and the
    // references given out by GetContainer rely on this.
    std::vector<std::unique_ptr<StorageContainer>> containers; // in registration order
    std::map<std::string, StorageContainer*, std::less<>> byKey;
    bool saveFailed = false;
    std::string saveFailure;
    // The open batches, and the entries their saves wrote, one text (or deletion) a key.
    struct Staged {
        std::shared_ptr<IStorageProvider> provider;
        std::string key;
        std::optional<std::string> text;
    };
    // The nesting depth of live SaveBatch objects; zero means that Write goes straight to the
    // provider.
    int batches = 0;
    std::vector<Staged> staged;
};

// Created on the first call, so it is ready even for code that runs during static initialization.
State& Shared() {
    static State state;
    return state;
}

State& Initialized() {
    State& state = Shared();
    if (!state.initialized) Storage::Init();
    return state;
}

void Flush(IStorageProvider& provider) {
    if (!provider.Save()) Storage::ReportSaveFailure(provider.FailureReason());
}

void Put(IStorageProvider& provider, std::string_view key, const std::optional<std::string>& text) {
    if (text)
        provider.Set(key, *text);
    else
        provider.Delete(key);
}

} // namespace

void Storage::Init() {
    Init(Settings());
}

void Storage::Init(Settings settings) {
    State& state = Shared();
    // Settings must not change once containers exist, because each container is constructed with
    // the provider and serializer in force.
    if (state.initialized) return;
    if (!settings.provider) settings.provider = std::make_shared<PlayerPrefsStorageProvider>();
    if (!settings.serializer) settings.serializer = std::make_shared<JsonStorageSerializer>();
    state.settings = std::move(settings);
    state.initialized = true;
}

void Storage::Reset() {
    State& state = Shared();
    // Cleared before the containers its pointers refer to. References obtained from GetContainer
    // before the reset are dangling afterwards.
    state.byKey.clear();
    state.containers.clear();
    state.settings = {};
    state.initialized = false;
    state.saveFailed = false;
    state.saveFailure.clear();
    // A batch still open now finds zero in its destructor and does nothing.
    state.batches = 0;
    state.staged.clear();
}

std::string Storage::EntryKey(std::string_view containerKey) {
    const State& state = Initialized();
    // With the default settings an empty name gives "Storage$$General".
    const std::string name =
        containerKey.empty() ? state.settings.defaultContainerKey : std::string(containerKey);
    return state.settings.containerKeyPrefix + name;
}

StorageContainer& Storage::GetContainer(std::string_view containerKey) {
    State& state = Initialized();
    // The entry key is put together in a buffer kept for the purpose: properties read every frame find
    // their container without allocating.
    thread_local std::string key;
    key.assign(state.settings.containerKeyPrefix);
    key.append(containerKey.empty() ? std::string_view(state.settings.defaultContainerKey) : containerKey);
    if (key.ends_with(StorageContainer::UnreadableSuffix))
        throw Vantrel::ArgumentException("'" + key + "' keeps an unreadable container's text",
                                         "containerKey");
    if (const auto found = state.byKey.find(key); found != state.byKey.end()) return *found->second;
    // The buffer is overwritten by the next call, so a new container gets its own copy of the key.
    const std::string created = key;
    state.containers.push_back(
        std::make_unique<StorageContainer>(created, state.settings.provider, state.settings.serializer));
    StorageContainer& container = *state.containers.back();
    state.byKey.emplace(created, &container);
    return container;
}

void Storage::Save(std::string_view containerKey) {
    GetContainer(containerKey).Save();
}

void Storage::DeleteProperty(std::string_view key, std::string_view containerKey) {
    GetContainer(containerKey).DeleteProperty(key);
}

void Storage::Clear(std::string_view containerKey) {
    GetContainer(containerKey).Clear();
}

void Storage::SaveAll() {
    for (const auto& container : Initialized().containers)
        container->Save();
}

bool Storage::SaveFailed() {
    return Shared().saveFailed;
}

const std::string& Storage::SaveFailure() {
    return Shared().saveFailure;
}

void Storage::ReportSaveFailure(std::string reason) {
    State& state = Shared();
    // Only the first failure is kept until a reset. The flag and reason are set before the event,
    // so its handlers can already read them.
    if (state.saveFailed) return;
    state.saveFailed = true;
    state.saveFailure = reason.empty() ? std::string("the store could not be written") : std::move(reason);
    OnSaveFailed.Invoke();
}

// Remembers how many exceptions are in flight, so a batch begun during unwinding is not mistaken
// for one that failed.
Storage::SaveBatch::SaveBatch() : _exceptions(std::uncaught_exceptions()) {
    ++Shared().batches;
}

Storage::SaveBatch::~SaveBatch() {
    State& state = Shared();
    // With two nested batches the inner one takes the count from 2 to 1 and returns; the outer one
    // reaches 0 and writes.
    if (state.batches == 0 || --state.batches > 0) return; // none since a reset, or an outer one goes on
    // Taken out of the shared state first, so a save triggered by a failure handler during the
    // flush does not disturb this loop.
    std::vector<State::Staged> staged = std::move(state.staged);
    state.staged.clear();
    if (std::uncaught_exceptions() > _exceptions) return;
    // Everything is set before the one flush: the store writes it in one transaction.
    std::vector<IStorageProvider*> providers;
    for (const State::Staged& entry : staged) {
        Put(*entry.provider, entry.key, entry.text);
        // Each provider is listed once, so it is flushed once however many entries it received.
        if (std::find(providers.begin(), providers.end(), entry.provider.get()) == providers.end())
            providers.push_back(entry.provider.get());
    }
    for (IStorageProvider* provider : providers)
        Flush(*provider);
}

void Storage::Write(const std::shared_ptr<IStorageProvider>& provider, std::string_view key,
                    std::optional<std::string> text) {
    State& state = Shared();
    if (state.batches == 0) {
        Put(*provider, key, text);
        Flush(*provider);
        return;
    }
    // A later save of the same key replaces the staged one, so the last text, or a deletion, wins.
    for (State::Staged& entry : state.staged) {
        if (entry.provider == provider && entry.key == key) {
            entry.text = std::move(text);
            return;
        }
    }
    state.staged.push_back({provider, std::string(key), std::move(text)});
}

void Storage::ClearAll() {
    for (const auto& container : Initialized().containers)
        container->Clear();
}

} // namespace Tamsol::Storage
