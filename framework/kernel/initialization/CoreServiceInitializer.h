#pragma once

#include "engine/core/TypeInfo.h"
#include "framework/kernel/initialization/CoreClass.h"
#include "framework/kernel/services/IAsyncCoreService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class World;
}

namespace Vantrel::Initialization {

// A type named by a dependency declaration: its name for messages and the type it resolved to (null
// when it resolved to nothing, which matches no service).
struct ServiceDependency {
    std::string fullName;
    const ::Engine::TypeInfo* type = nullptr;
};

// Creates, starts and stops one service for the core initializer.
class CoreServiceInitializer {
public:
    using Dependencies = std::vector<ServiceDependency>;

    virtual ~CoreServiceInitializer();
    CoreServiceInitializer(const CoreServiceInitializer&) = delete;
    CoreServiceInitializer& operator=(const CoreServiceInitializer&) = delete;

    // The implementation's full name, " - ", then the initializer's own kind.
    virtual std::string ToString() const;
    // The implementation class; null when none could be resolved.
    virtual const ::Engine::TypeInfo* ServiceType() const = 0;
    // The contract under which the service is known and matched.
    virtual const ::Engine::TypeInfo* ServiceIdentifyingType() const = 0;
    // Reads the declarations (the configurable kind also resolves its implementation).
    virtual void Initialize() {}
    // Creates the instance (once) and writes it into its core slot.
    virtual void CreateServiceInstance();
    // Forgets the instance and empties its core slot.
    virtual void ClearServiceInstance();

    // Starts the service and reports whether it is initialized. With a positive `timeoutSeconds` an
    // asynchronous service that has not reported by then counts as failed.
    void InitializeService(std::function<void(bool)> callback, double timeoutSeconds = 0);
    // Stops the service and reports when done; an asynchronous one that has not reported within
    // `timeoutSeconds` counts as done.
    void DeinitializeService(std::function<void()> callback, double timeoutSeconds = 0);

    ICoreService* ServiceInstance() const { return _service; }
    // The instance seen as `type` (its class, a base or a contract); null when it is none of them.
    void* ServiceInstanceAs(const ::Engine::TypeInfo& type) const;
    const CoreSlot* CorePropertyInfo() const { return _corePropertyInfo; }
    void SetCorePropertyInfo(const CoreSlot* slot) { _corePropertyInfo = slot; }
    const std::optional<Dependencies>& RequiredServices() const { return _requiredServices; }
    const std::optional<Dependencies>& InitializeAfterServices() const { return _initializeAfterServices; }
    bool IsServiceInitialized() const { return _isServiceInitialized; }
    IAsyncCoreService* AsyncService() const { return _asyncService; }
    bool CanCreateInstance() const { return ServiceType() != nullptr; }
    // Whether a failed start of this service fails the framework.
    bool FailCoreInitializationOnServiceInitializationFail() const;

    // The kind of initializer, for ToString.
    virtual std::string KindName() const = 0;

protected:
    CoreServiceInitializer() = default;
    // Reads the dependency declarations of ServiceType.
    void ReadDependencyDeclarations();

private:
    void Report(bool result);
    void ReportDeinitialized();
    void Unsubscribe();
    void StartTimer(double timeoutSeconds, std::function<void()> expired);
    void StopTimer();

    std::shared_ptr<void> _instance; // the object as its class
    ICoreService* _service = nullptr;
    IAsyncCoreService* _asyncService = nullptr;
    const CoreSlot* _corePropertyInfo = nullptr;
    std::optional<Dependencies> _requiredServices;
    std::optional<Dependencies> _initializeAfterServices;
    bool _isServiceInitialized = false;
    std::function<void(bool)> _pendingInitialize;
    std::function<void()> _pendingDeinitialize;
    // The frame hook that watches the time limit of a pending report; 0 when none.
    int _timeoutHook = 0;
    ::Engine::World* _timeoutWorld = nullptr;
    ::Engine::Event<>::Handler _onSucceeded, _onFailed, _onDeinitialized;
};

} // namespace Vantrel::Initialization
