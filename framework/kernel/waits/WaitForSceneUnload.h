/*
 * Begins unloading a scene given by name, build index or handle, and leaves the polling to the
 * base class. The unload starts in the constructor, before a routine first polls the wait.
 */
#pragma once

#include "engine/core/SceneManager.h"
#include "framework/kernel/waits/EngineAsyncOperationAwaiter.h"

#include <string_view>

namespace Vantrel {

// Starts the asynchronous unload of a scene and waits for it.
class WaitForSceneUnload final : public EngineAsyncOperationAwaiter {
public:
    explicit WaitForSceneUnload(std::string_view sceneName)
        : EngineAsyncOperationAwaiter(::Engine::SceneManager::UnloadSceneAsync(sceneName)) {}
    // The index is resolved to a scene once, at construction.
    explicit WaitForSceneUnload(int buildIndex)
        : EngineAsyncOperationAwaiter(::Engine::SceneManager::UnloadSceneAsync(
              ::Engine::SceneManager::GetSceneByBuildIndex(buildIndex))) {}
    explicit WaitForSceneUnload(::Engine::Scene scene)
        : EngineAsyncOperationAwaiter(::Engine::SceneManager::UnloadSceneAsync(scene)) {}
};

} // namespace Vantrel
