#pragma once

#include "framework/kernel/services/IAsyncCoreService.h"

#include <functional>

namespace Vantrel {

// Base of a service whose start and stop finish later. The concrete start receives a completion it
// must call once with its result; the concrete stop one it must call once when done. The base raises
// the contract's events around them and keeps the flag.
class AsyncCoreService : public virtual IAsyncCoreService {
public:
    ::Engine::Event<>& WillInitialize() final { return _willInitialize; }
    ::Engine::Event<>& InitializationSucceeded() final { return _initializationSucceeded; }
    ::Engine::Event<>& InitializationFailed() final { return _initializationFailed; }
    ::Engine::Event<>& WillDeinitialize() final { return _willDeinitialize; }
    ::Engine::Event<>& Deinitialized() final { return _deinitialized; }

    bool IsInitialized() const final { return _isInitialized; }
    using ICoreServiceBase::Deinitialize;
    using ICoreServiceBase::Initialize;

protected:
    virtual void Initialize(std::function<void(bool)> callback) = 0;
    virtual void Deinitialize(std::function<void()> callback) = 0;

private:
    void InitializeService() final;
    void DeinitializeService() final;

    bool _isInitialized = false;
    ::Engine::Event<> _willInitialize;
    ::Engine::Event<> _initializationSucceeded;
    ::Engine::Event<> _initializationFailed;
    ::Engine::Event<> _willDeinitialize;
    ::Engine::Event<> _deinitialized;
};

// Older name of the base.
class [[deprecated("Use AsyncCoreService")]] AsyncCoreModule : public AsyncCoreService {};

} // namespace Vantrel
