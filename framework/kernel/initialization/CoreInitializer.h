#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/initialization/CoreClass.h"
#include "framework/kernel/initialization/CoreServiceInitializer.h"
#include "framework/kernel/initialization/IRemoteConfigHandler.h"
#include "framework/kernel/initialization/ServicesFacadeConfigNode.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Initialization {

// Turns the service classes of the build into running services for one core class: finds them, picks
// the implementation of each keyed contract, orders them by their declared dependencies, creates them
// and fills the core class's slots, then starts them one after another, waiting for each asynchronous
// one, and applies the failure policy. Stopping runs the list backwards. Main thread only.
//
// The start always ends with a result: a cyclic dependency, an unexpected error or a service that does
// not report within the configured time limit ends it (as failed, or as that service's failure).
class CoreInitializer {
public:
    using ConfigLoader = std::function<std::shared_ptr<Config::Config>()>;
    using TypeFilter = std::function<bool(const ::Engine::TypeInfo&)>;

    // `coreClass` needs a name; without a loader the packaged document is used (ConfigTools).
    explicit CoreInitializer(CoreClass coreClass, ConfigLoader loader = {});
    ~CoreInitializer();
    CoreInitializer(const CoreInitializer&) = delete;
    CoreInitializer& operator=(const CoreInitializer&) = delete;

    // Loads the configuration document once and writes it into the core class's Config slot.
    void InitializeLocalConfig();
    // Starts the framework; `callback` receives the result.
    void Initialize(std::function<void(bool)> callback);
    void Deinitialize(std::function<void()> callback) { Deinitialize(true, std::move(callback)); }
    void Deinitialize(bool clearServiceInstances, std::function<void()> callback);

    // The first service, in start order, whose class is T or derives from or implements it; null while
    // there is no service list.
    template <class T> T* GetService() const {
        const ::Engine::TypeInfo* type = ::Engine::TypeOf<T>();
        return type ? static_cast<T*>(GetService(*type)) : nullptr;
    }
    void* GetService(const ::Engine::TypeInfo& type) const;

    bool IsInitialized() const { return _isInitialized; }
    bool IsInitializing() const { return _isInitializing; }
    bool IsDeinitializing() const { return _isDeinitializing; }
    const std::shared_ptr<Config::Config>& Config() const { return _config; }
    // The "servicesFacade" node, read once a document is loaded (defaults before that).
    std::shared_ptr<ServicesFacadeConfigNode> GetServicesFacadeConfigNode();
    const std::vector<CoreSlot>& CoreProperties() const { return _coreClass.slots; }
    const CoreClass& GetCoreClass() const { return _coreClass; }
    IRemoteConfigHandler* RemoteConfigHandler() const { return _remoteConfigHandler; }
    // The services in start order; empty before the first start and after a deinitialization.
    const std::vector<std::unique_ptr<CoreServiceInitializer>>& ServiceInitializers() const {
        return _serviceInitializers;
    }

    // Limits which registered types take part (all by default); for builds that hold more services than
    // one core class should start.
    void SetServiceTypeFilter(TypeFilter filter) { _filter = std::move(filter); }
    // Runs right after the services were created and assigned by a start that did not wait for the
    // remote configuration.
    void SetServicesStartedHandler(std::function<void()> handler) { _servicesStarted = std::move(handler); }

private:
    void StartServices();
    void Retire();
    void RetireRemoteConfigHandler();
    bool BuildServiceList();
    std::vector<CoreServiceInitializer*> Dependencies(CoreServiceInitializer& item);
    void CheckRequirements(CoreServiceInitializer& item, const CoreServiceInitializer::Dependencies& required,
                           const std::vector<CoreServiceInitializer*>& collected);
    bool Sort(std::string& cycleError);
    void InitializeNext();
    void OnServiceReported(bool result);
    void EndStart(bool result);
    void DeinitializeFrom(std::size_t remaining);
    void DeinitializeHandler();
    void FinishDeinitialization();
    double TimeoutSeconds();

    CoreClass _coreClass;
    ConfigLoader _loader;
    TypeFilter _filter;
    std::function<void()> _servicesStarted;
    std::shared_ptr<Config::Config> _config;
    std::shared_ptr<ServicesFacadeConfigNode> _servicesFacadeConfigNode;
    std::shared_ptr<void> _remoteConfigHandlerObject;
    IRemoteConfigHandler* _remoteConfigHandler = nullptr;
    const CoreSlot* _remoteConfigHandlerSlot = nullptr;
    std::vector<std::unique_ptr<CoreServiceInitializer>> _serviceInitializers;
    std::vector<std::unique_ptr<CoreServiceInitializer>> _retiredInitializers;
    std::shared_ptr<void> _retiredRemoteConfigHandler;
    std::vector<const ::Engine::TypeInfo*> _implicitDependencies;
    bool _hasServiceList = false;
    bool _checkFlag = true;
    std::size_t _index = 0;
    std::function<void(bool)> _initializationCompletion;
    std::function<void()> _deinitializationCompletion;
    bool _clearServiceInstances = true;
    bool _isInitialized = false;
    bool _isInitializing = false;
    bool _isDeinitializing = false;
    // Bumped by every start and stop, so that a late report of an abandoned run changes nothing.
    unsigned _run = 0;
};

} // namespace Vantrel::Initialization
