/*
 * Runs callbacks on the main thread, whichever thread posts them, by one of two paths chosen at
 * each call. Before the engine-host service is initialized, a callback goes into a waiting list
 * and from there to a host component, whose next Update runs it. Once the service runs, a call
 * first hands over what the host and the waiting list still hold, then its own callback, then the
 * host's destruction. One mutex guards the host reference, the waiting list and the creation flag;
 * the host's queue has its own.
 */
#include "framework/remoteconfig/android/RemoteConfigEngineHostHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"

namespace Vantrel::Firebase {

ENGINE_REFLECT(RemoteConfigEngineHost, "Vantrel.Firebase.RemoteConfigEngineHost");

namespace {

// Guards everything below; the host object itself is made and destroyed on the main thread only.
std::mutex& HandlerMutex() {
    static std::mutex mutex;
    return mutex;
}
Engine::Ref<RemoteConfigEngineHost>& Host() {
    static Engine::Ref<RemoteConfigEngineHost> host;
    return host;
}
// Callbacks posted while the host is being made on the main thread.
std::vector<RemoteConfigEngineHost::Pending>& Waiting() {
    static std::vector<RemoteConfigEngineHost::Pending> waiting;
    return waiting;
}
bool& CreationAsked() {
    static bool asked = false;
    return asked;
}

bool EngineHostRuns() {
    IEngineHostService* host = CoreSeam::EngineHost();
    return host != nullptr && host->IsInitialized();
}

} // namespace

void RemoteConfigEngineHost::Post(Pending pending) {
    std::lock_guard lock(_mutex);
    callback.push_back(std::move(pending));
}

// The queue is swapped out under the lock, so callbacks run without it and one that posts again
// does not deadlock; what it posts runs in the next Update.
std::vector<RemoteConfigEngineHost::Pending> RemoteConfigEngineHost::TakeAll() {
    std::lock_guard lock(_mutex);
    return std::exchange(callback, {});
}

void RemoteConfigEngineHost::Update() {
    for (Pending& pending : TakeAll()) {
        Engine::Debug::Log(pending.name);
        // An exception stays with its callback: it is logged and the rest of the batch still runs.
        try {
            if (pending.callback) pending.callback();
        } catch (const std::exception& e) {
            Engine::Debug::LogException(e);
        }
    }
}

void RemoteConfigEngineHostHandler::InvokeOnMainThread(std::function<void()> callback, std::string name) {
    if (EngineHostRuns()) {
        // What still waits on the fallback host goes first, so the posting order holds.
        std::vector<RemoteConfigEngineHost::Pending> earlier;
        bool hasHost = false;
        {
            std::lock_guard lock(HandlerMutex());
            hasHost = static_cast<bool>(Host());
            // The host's queue goes before the waiting list because its callbacks were posted
            // earlier.
            if (hasHost) earlier = Host()->TakeAll();
            for (auto& pending : std::exchange(Waiting(), {})) earlier.push_back(std::move(pending));
        }
        for (auto& pending : earlier) Utility::ThreadUtility::ExecuteOnMainThread(std::move(pending.callback));
        Utility::ThreadUtility::ExecuteOnMainThread(std::move(callback));
        // Several calls may each queue this while the host exists; the first empties the reference
        // and the others return at once.
        if (hasHost) Utility::ThreadUtility::ExecuteOnMainThread([] { DestroyHost(); });
        return;
    }
    bool askCreation = false;
    {
        std::lock_guard lock(HandlerMutex());
        Waiting().push_back({std::move(name), std::move(callback)});
        if (Host()) {
            for (auto& pending : std::exchange(Waiting(), {})) Host()->Post(std::move(pending));
        } else if (!CreationAsked()) {
            // Only the first caller asks for the host; others that arrive before it exists just
            // add to the waiting list.
            CreationAsked() = true;
            askCreation = true;
        }
    }
    // Creation starts after the lock is released, because CreateHost takes the same non-recursive
    // mutex.
    if (!askCreation) return;
    if (Engine::MainThreadQueue::IsMainThread())
        CreateHost();
    else
        Engine::MainThreadQueue::Instance().Post([] { CreateHost(); });
}

void RemoteConfigEngineHostHandler::CreateHost() {
    Engine::Ref<RemoteConfigEngineHost> host;
    try {
        Engine::GameObject* object = Engine::GameObject::Create("RemoteConfigEngineHost");
        Engine::Object::DontDestroyOnLoad(object);
        host = Engine::Ref<RemoteConfigEngineHost>(object->AddComponent<RemoteConfigEngineHost>());
    } catch (const std::exception& e) {
        {
            std::lock_guard lock(HandlerMutex());
            // Clearing the flag lets a later post try again; the callbacks stay in the waiting
            // list until then.
            CreationAsked() = false;
        }
        throw InvalidOperationException(std::string("The remote-configuration host object could not be created: ") +
                                        e.what());
    }
    std::lock_guard lock(HandlerMutex());
    CreationAsked() = false;
    Host() = host;
    for (auto& pending : std::exchange(Waiting(), {})) host->Post(std::move(pending));
}

void RemoteConfigEngineHostHandler::DestroyHost() {
    Engine::Ref<RemoteConfigEngineHost> host;
    {
        std::lock_guard lock(HandlerMutex());
        host = std::exchange(Host(), {});
    }
    if (!host) return;
    // Callbacks it still holds run now, before the host goes.
    for (auto& pending : host->TakeAll()) Utility::ThreadUtility::ExecuteOnMainThread(std::move(pending.callback));
    Engine::Object::Destroy(host->gameObject());
}

bool RemoteConfigEngineHostHandler::HasHost() {
    std::lock_guard lock(HandlerMutex());
    return static_cast<bool>(Host());
}

} // namespace Vantrel::Firebase
