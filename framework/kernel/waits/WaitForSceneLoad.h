#pragma once

#include "engine/core/SceneManager.h"
#include "framework/kernel/waits/EngineAsyncOperationAwaiter.h"

#include <string_view>

namespace Vantrel {

// Starts the asynchronous load of a scene and waits for it.
class WaitForSceneLoad final : public EngineAsyncOperationAwaiter {
public:
    WaitForSceneLoad(std::string_view sceneName, ::Engine::LoadSceneMode mode)
        : EngineAsyncOperationAwaiter(::Engine::SceneManager::LoadSceneAsync(sceneName, mode)) {}
    WaitForSceneLoad(int buildIndex, ::Engine::LoadSceneMode mode)
        : EngineAsyncOperationAwaiter(::Engine::SceneManager::LoadSceneAsync(buildIndex, mode)) {}
};

} // namespace Vantrel
