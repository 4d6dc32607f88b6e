/*
 * Drives one core class through start and stop as a chain of callbacks. A start loads the
 * configuration, may set up a remote configuration handler, builds and sorts the list of services,
 * creates them all and then initializes them one by one: InitializeNext hands a callback to the
 * current service, and OnServiceReported moves _index on or ends the start. A stop walks the same
 * list from the end, then stops the handler and drops the configuration. Callbacks that can arrive
 * late carry the value _run had when they were made and do nothing once it has changed.
 */
#include "framework/kernel/initialization/CoreInitializer.h"

#include "engine/core/StringFormat.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/initialization/TypeConfigurableCoreServiceInitializer.h"
#include "framework/kernel/initialization/TypeCoreServiceInitializer.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace Vantrel::Initialization {
namespace {

// The dependency matching rule: a declared type names a service by its class or its identifying contract.
bool Matches(const CoreServiceInitializer& candidate, const ::Engine::TypeInfo* type) {
    // The null check keeps a name that resolved to no class from matching a candidate whose own
    // identifying type is null.
    return type != nullptr && (candidate.ServiceType() == type || candidate.ServiceIdentifyingType() == type);
}

std::string FullNameOf(const ::Engine::TypeInfo* type) {
    return type ? type->FullName() : std::string();
}

// Rethrows the exception being handled to read its text, so it must be called from inside a catch
// block; elsewhere the bare throw ends the program.
std::string CurrentErrorText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

CoreInitializer::CoreInitializer(CoreClass coreClass, ConfigLoader loader)
    : _coreClass(std::move(coreClass)), _loader(std::move(loader)) {
    if (_coreClass.fullName.empty()) throw ArgumentNullException("coreClassType");
    if (!_loader) _loader = [] { return Config::ConfigTools::LoadConfig(); };
}

CoreInitializer::~CoreInitializer() = default;

// Does nothing while a document is held, so a start after a failed one reuses it unless a stop
// came between. The Config slot is looked for before the loader runs, so a core class without one
// fails with nothing loaded.
void CoreInitializer::InitializeLocalConfig() {
    if (_config) return;
    const CoreSlot* slot = _coreClass.FindSlot(typeid(Config::Config));
    if (slot == nullptr) {
        throw ArgumentException(
            Engine::Format("Type '{0}' does not contain public static Config property and as "
                           "such is not fit to be treated as 'Core' class.",
                           _coreClass.fullName));
    }
    // A loader that throws leaves _config null, so the next start loads again. One that returns
    // null gives a default document, because StartServices dereferences _config.
    _config = _loader();
    if (!_config) _config = std::make_shared<Config::Config>();
    if (slot->write) slot->write(_config);
}

// Never returns null. Defaults handed out before a document is loaded are not kept, since they
// would hide the node of the document loaded later; after that the node, or defaults if it is
// missing, is kept until the stop.
std::shared_ptr<ServicesFacadeConfigNode> CoreInitializer::GetServicesFacadeConfigNode() {
    if (_servicesFacadeConfigNode) return _servicesFacadeConfigNode;
    if (!_config) return std::make_shared<ServicesFacadeConfigNode>();
    _servicesFacadeConfigNode =
        _config->GetConfigNode<ServicesFacadeConfigNode>(ServicesFacadeConfigNode::ConfigKey);
    if (!_servicesFacadeConfigNode) _servicesFacadeConfigNode = std::make_shared<ServicesFacadeConfigNode>();
    return _servicesFacadeConfigNode;
}

double CoreInitializer::TimeoutSeconds() {
    return GetServicesFacadeConfigNode()->serviceInitializationTimeout;
}

// Reaches StartServices either at once or from the callback of an awaitable handler when the node
// asks to wait. The second way has its own try block, because this call may have returned long
// before the handler calls back.
void CoreInitializer::Initialize(std::function<void(bool)> callback) {
    _isInitializing = true;
    _initializationCompletion = std::move(callback);
    const unsigned run = ++_run;
    try {
        InitializeLocalConfig();
        RetireRemoteConfigHandler();
        _remoteConfigHandlerSlot = _coreClass.FindSlot(typeid(IRemoteConfigHandler));
        if (_remoteConfigHandlerSlot != nullptr) {
            const auto node = GetServicesFacadeConfigNode();
            const ::Engine::TypeInfo* type =
                Utility::ReflectionUtility::GetType(node->remoteConfigHandlerTypeName);
            const ::Engine::TypeInfo* contract = Engine::TypeOf<IRemoteConfigHandler>();
            if (type != nullptr && contract != nullptr && !contract->IsAssignableFrom(*type)) {
                // The configuration names the type: only a remote-configuration handler is made.
                Log::ErrorFormat("Type '{0}' is not a {1}; no remote configuration handler is created.",
                                 type->FullName(), contract->FullName());
            } else if (type != nullptr && contract != nullptr && type->CanCreateInstance()) {
                ::Engine::OwnedInstance created = type->CreateInstance();
                const ::Engine::InstanceDeleter deleter = created.get_deleter();
                std::shared_ptr<void> object(created.release(), deleter);
                // The contract's address inside the object can differ from the object's own, so
                // the pointer goes through Upcast. The slot then gets the contract pointer,
                // sharing ownership of the whole object.
                if (auto* handler =
                        static_cast<IRemoteConfigHandler*>(type->Upcast(object.get(), *contract))) {
                    _remoteConfigHandlerObject = object;
                    _remoteConfigHandler = handler;
                    if (_remoteConfigHandlerSlot->write)
                        _remoteConfigHandlerSlot->write(std::shared_ptr<void>(object, handler));
                    // The services now start only from the callback. This call returns without
                    // running _servicesStarted, even if the handler calls back before its
                    // Initialize returns.
                    if (handler->IsAwaitable() && node->waitForRemoteConfig) {
                        handler->Initialize([this, run] {
                            if (run != _run || !_isInitializing) return;
                            try {
                                StartServices();
                            } catch (...) {
                                Log::ErrorFormat("Exception while initializing services:\n{0}",
                                                 CurrentErrorText());
                                EndStart(false);
                            }
                        });
                        return;
                    }
                    handler->Initialize(nullptr);
                }
            }
        }
        StartServices();
    } catch (...) {
        // Whatever went wrong, the start ends with a result so that it can be tried again.
        Log::ErrorFormat("Exception while initializing services:\n{0}", CurrentErrorText());
        // Keeps a start from ending twice: if the completion callback itself throws, EndStart has
        // already cleared _isInitializing.
        if (run == _run && _isInitializing) EndStart(false);
        return;
    }
    // With synchronous services the completion callback has already run and may have begun a stop
    // or another start, which the run comparison detects. Asynchronous services may still be
    // initializing at this point.
    if (run == _run && _hasServiceList && _servicesStarted) _servicesStarted();
}

// Needs _config to be loaded. The list is built, sorted and checked before a single instance is
// made, so a cycle or an unmet requirement fails the start with nothing created.
void CoreInitializer::StartServices() {
    Exceptions::Initialize(*_config);
    if (!BuildServiceList()) return;

    std::string cycleError;
    // Set before Sort, because Sort calls Dependencies, which calls CheckRequirements, and that
    // clears the flag when a required service is missing or matched more than once.
    _checkFlag = true;
    if (!Sort(cycleError)) {
        Log::Error(
            "Core initialization failed. Cyclic dependency between services found. Details can be found in "
            "inner exception:\n'" +
            cycleError + "'");
        _serviceInitializers.clear();
        EndStart(false);
        return;
    }
    if (!_checkFlag) {
        _serviceInitializers.clear();
        _isInitializing = false;
        if (auto completion = std::exchange(_initializationCompletion, nullptr)) completion(false);
        return;
    }
    _hasServiceList = true;
    // All instances are created before the first is initialized, so a service's Initialize can
    // find the others in their slots whatever its place in the order.
    for (const auto& initializer : _serviceInitializers)
        initializer->CreateServiceInstance();
    _index = 0;
    InitializeNext();
}

// Keeps one generation of old initializers, as the move destroys those retired before. After a
// stop the list waits here until the next BuildServiceList moves an empty one over it.
void CoreInitializer::Retire() {
    _retiredInitializers = std::move(_serviceInitializers);
    _serviceInitializers.clear();
}

// Finds a handler only if the earlier start was not followed by a finished stop. The handler gets
// no callback, so the new start does not wait for it.
void CoreInitializer::RetireRemoteConfigHandler() {
    if (_remoteConfigHandler == nullptr) return;
    // A handler left by a failed start still has its subscriptions: it is stopped before it is replaced.
    IRemoteConfigHandler* handler = std::exchange(_remoteConfigHandler, nullptr);
    handler->Deinitialize(nullptr);
    if (_remoteConfigHandlerSlot != nullptr && _remoteConfigHandlerSlot->write)
        _remoteConfigHandlerSlot->write(nullptr);
    _retiredRemoteConfigHandler = std::move(_remoteConfigHandlerObject);
}

// The first pass makes an initializer for each type with a ServiceTypeKeyAttribute, the second one
// for each remaining concrete class. With a keyed contract K implemented by A and B, neither class
// is listed by itself; K's initializer adds one entry, or none if it cannot create an instance.
bool CoreInitializer::BuildServiceList() {
    _hasServiceList = false;
    Retire();
    const ::Engine::TypeInfo* serviceContract = Engine::TypeOf<ICoreService>();
    if (serviceContract == nullptr) return false;
    std::vector<const ::Engine::TypeInfo*> types;
    for (const ::Engine::TypeInfo* type : ::Engine::TypeRegistry::Instance().Implementing(*serviceContract)) {
        if (type != serviceContract && (!_filter || _filter(*type))) types.push_back(type);
    }

    std::vector<std::unique_ptr<CoreServiceInitializer>> keyed;
    std::vector<const ::Engine::TypeInfo*> keyedContracts;
    for (const ::Engine::TypeInfo* type : types) {
        if (!type->HasAttribute<ServiceTypeKeyAttribute>()) continue;
        auto initializer = std::make_unique<TypeConfigurableCoreServiceInitializer>(type, _config);
        initializer->Initialize();
        keyedContracts.push_back(type);
        keyed.push_back(std::move(initializer));
    }

    std::vector<std::unique_ptr<CoreServiceInitializer>> list;
    for (const ::Engine::TypeInfo* type : types) {
        if (type->IsInterface() || type->IsAbstract()) continue;
        const bool implementsKeyed =
            std::any_of(keyedContracts.begin(), keyedContracts.end(),
                        [&](const auto* contract) { return contract->IsAssignableFrom(*type); });
        if (implementsKeyed) continue;
        auto initializer = std::make_unique<TypeCoreServiceInitializer>(type);
        initializer->Initialize();
        list.push_back(std::move(initializer));
    }
    _implicitDependencies.clear();
    for (auto& initializer : keyed) {
        // Recorded even when no instance can be created, and read before the next line moves the
        // initializer away and leaves this pointer null.
        _implicitDependencies.push_back(initializer->ServiceIdentifyingType());
        if (initializer->CanCreateInstance()) list.push_back(std::move(initializer));
    }
    for (auto& initializer : list) {
        const ::Engine::TypeInfo* identifying = initializer->ServiceIdentifyingType();
        // The slot must have exactly the identifying type, not a base or derived one. The pointer
        // leads into _coreClass.slots, so that vector must not change while initializers hold it.
        initializer->SetCorePropertyInfo(identifying ? _coreClass.FindSlot(identifying->CppType()) : nullptr);
    }
    _serviceInitializers = std::move(list);
    return true;
}

// With required services declared, the result holds the initialize-after services and the required
// ones, and is checked. With only initialize-after services it holds just those, and with neither,
// the services matching a keyed contract. An initialize-after name that matches nothing is skipped
// without an error.
std::vector<CoreServiceInitializer*> CoreInitializer::Dependencies(CoreServiceInitializer& item) {
    std::vector<CoreServiceInitializer*> result;
    const auto& required = item.RequiredServices();
    CoreServiceInitializer::Dependencies implicit;
    if (!required) {
        for (const ::Engine::TypeInfo* type : _implicitDependencies)
            implicit.push_back({FullNameOf(type), type});
    }
    const CoreServiceInitializer::Dependencies& r = required ? *required : implicit;
    const auto collect = [&](const CoreServiceInitializer::Dependencies& entries) {
        for (const ServiceDependency& entry : entries) {
            for (const auto& candidate : _serviceInitializers) {
                if (Matches(*candidate, entry.type)) result.push_back(candidate.get());
            }
        }
    };
    if (const auto& after = item.InitializeAfterServices()) {
        collect(*after);
        if (!required) return result;
    }
    collect(r);
    if (!required) return result;
    CheckRequirements(item, r, result);
    return result;
}

// Each required type must match one entry of `collected`: none makes it missing, two or more
// redundant. A null type matches nothing and is reported as missing under its declared name. The
// sort goes on after the flag is cleared, so one start can log the problems of several services.
void CoreInitializer::CheckRequirements(CoreServiceInitializer& item,
                                        const CoreServiceInitializer::Dependencies& required,
                                        const std::vector<CoreServiceInitializer*>& collected) {
    std::vector<std::string> missing;
    std::string redundant;
    for (const ServiceDependency& entry : required) {
        std::vector<const CoreServiceInitializer*> matching;
        for (const CoreServiceInitializer* candidate : collected) {
            if (Matches(*candidate, entry.type)) matching.push_back(candidate);
        }
        if (matching.empty()) {
            missing.push_back("'" + entry.fullName + "'");
        } else if (matching.size() > 1) {
            redundant += "\n'" + entry.fullName + "': ";
            for (const CoreServiceInitializer* candidate : matching)
                ((redundant += '\'') += FullNameOf(candidate->ServiceType())) += "', ";
        }
    }
    if (missing.empty() && redundant.empty()) return;
    _checkFlag = false;
    std::string message = "Cannot Initialize Core. Services required by '";
    message += FullNameOf(item.ServiceType());
    message += "' are not set up correctly.";
    if (!missing.empty()) {
        message += "\nMissing required services: ";
        for (std::size_t i = 0; i < missing.size(); ++i)
            message += (i ? ", " : "") + missing[i];
        message += ".";
    }
    if (!redundant.empty())
        message += "\nRedundant implementations found of required service types:" + redundant;
    message +=
        "\nCheck Service Facade Config Node, install missing services or remove redundant implementations of "
        "services.";
    Log::Error(message);
}

// Sorts depth first: a service is placed after its dependencies, and otherwise the list order is
// kept. For A, B, C where A depends on C, visiting A places C first, which gives C, A, B.
bool CoreInitializer::Sort(std::string& cycleError) {
    std::vector<CoreServiceInitializer*> sorted;
    std::unordered_set<CoreServiceInitializer*> visited, placed;
    bool cycle = false;
    std::function<void(CoreServiceInitializer*)> visit = [&](CoreServiceInitializer* item) {
        if (cycle) return;
        // An item visited but not yet placed is still waiting for its own dependencies, so meeting
        // it again closes a cycle. A service that depends on itself is caught the same way.
        if (visited.contains(item)) {
            if (!placed.contains(item)) {
                cycle = true;
                cycleError = "Vantrel.Exception: Cyclic dependency found on item '" + item->ToString() + "'";
            }
            return;
        }
        visited.insert(item);
        for (CoreServiceInitializer* dependency : Dependencies(*item)) {
            visit(dependency);
            if (cycle) return;
        }
        placed.insert(item);
        sorted.push_back(item);
    };
    std::vector<CoreServiceInitializer*> order;
    for (const auto& initializer : _serviceInitializers)
        order.push_back(initializer.get());
    for (CoreServiceInitializer* item : order)
        visit(item);
    if (cycle) return false;
    std::vector<std::unique_ptr<CoreServiceInitializer>> owned;
    for (CoreServiceInitializer* item : sorted) {
        for (auto& initializer : _serviceInitializers) {
            if (initializer.get() == item) owned.push_back(std::move(initializer));
        }
    }
    _serviceInitializers = std::move(owned);
    return true;
}

// A service that reports at once calls back from inside InitializeService, so a row of synchronous
// services runs as nested calls.
void CoreInitializer::InitializeNext() {
    if (_index >= _serviceInitializers.size()) {
        EndStart(true);
        return;
    }
    const unsigned run = _run;
    const std::size_t index = _index;
    _serviceInitializers[index]->InitializeService(
        [this, run, index](bool result) {
            // Also drops a repeated report: once _index has gone from 2 to 3, another one for 2 no
            // longer fits.
            if (run != _run || !_isInitializing || index != _index) return;
            OnServiceReported(result);
        },
        TimeoutSeconds());
}

// A failure is passed over when the service's own policy does not make it fatal or the node lists
// its full name. That name is the class's, not the contract's.
void CoreInitializer::OnServiceReported(bool result) {
    CoreServiceInitializer& service = *_serviceInitializers[_index];
    const std::string name = FullNameOf(service.ServiceType());
    Log::InfoFormat("Initialize service of type '{0}'", name);
    const auto& ignored = GetServicesFacadeConfigNode()->ignoredInitializationFailureTypes;
    const bool success = result || !service.FailCoreInitializationOnServiceInitializationFail() ||
                         std::find(ignored.begin(), ignored.end(), name) != ignored.end();
    if (!success) {
        Log::ErrorFormat("Core initialization failed. Service that failed to initialize is '{0}'", name);
        EndStart(false);
        return;
    }
    ++_index;
    InitializeNext();
}

// The flags are set and the callback is taken out of its member before it runs, so a start or stop
// made inside it sees the finished state and can store its own callback.
void CoreInitializer::EndStart(bool result) {
    Log::InfoFormat("'{0}' initialization finished with {1}.", _coreClass.Name(),
                    result ? "success" : "failure");
    _isInitialized = result;
    _isInitializing = false;
    _index = 0;
    if (auto completion = std::exchange(_initializationCompletion, nullptr)) completion(result);
}

// The search ends at the first class that fits; if that service has no instance, the result is
// null.
void* CoreInitializer::GetService(const ::Engine::TypeInfo& type) const {
    if (!_hasServiceList) return nullptr;
    for (const auto& initializer : _serviceInitializers) {
        const ::Engine::TypeInfo* serviceType = initializer->ServiceType();
        if (serviceType != nullptr && type.IsAssignableFrom(*serviceType))
            return initializer->ServiceInstanceAs(type);
    }
    return nullptr;
}

void CoreInitializer::Deinitialize(bool clearServiceInstances, std::function<void()> callback) {
    // A start that failed leaves the services it did start running and its configuration read: a stop
    // ends them and lets the next start read the configuration again.
    const bool failedStartLeftovers = !_isInitialized && !_isInitializing && !_isDeinitializing && _hasServiceList;
    // A first start still in progress cannot be stopped. A refused stop calls back all the same,
    // so a waiting caller goes on.
    if (!_isInitialized && !failedStartLeftovers) {
        Log::Warning("Cannot start deinitialization process until Core is initialized.");
        if (callback) callback();
        return;
    }
    if (_isDeinitializing) {
        Log::Warning(
            "Core is being deinitialized. Cannot start another deinitialization process until current one "
            "is finished.");
        if (callback) callback();
        return;
    }
    _deinitializationCompletion = std::move(callback);
    _clearServiceInstances = clearServiceInstances;
    _isDeinitializing = true;
    ++_run;
    Log::InfoFormat("Deinitializing Core class of type '{0}'", _coreClass.fullName);
    DeinitializeFrom(_serviceInitializers.size());
}

// `remaining` counts the services still to stop, and the next one is at remaining - 1: with three
// services the indexes go 2, 1, 0. After a failed start this also reaches services that were never
// initialized.
void CoreInitializer::DeinitializeFrom(std::size_t remaining) {
    if (remaining == 0) {
        DeinitializeHandler();
        return;
    }
    const unsigned run = _run;
    CoreServiceInitializer& service = *_serviceInitializers[remaining - 1];
    Log::InfoFormat("Deinitialize service of type '{0}'", FullNameOf(service.ServiceType()));
    service.DeinitializeService(
        [this, run, remaining] {
            if (run != _run || !_isDeinitializing) return;
            DeinitializeFrom(remaining - 1);
        },
        TimeoutSeconds());
}

// Runs after the last service, so the handler's slot stays filled while services stop. No time
// limit is set here: the stop goes on when the handler calls back.
void CoreInitializer::DeinitializeHandler() {
    if (_remoteConfigHandler == nullptr) {
        FinishDeinitialization();
        return;
    }
    const unsigned run = _run;
    _remoteConfigHandler->Deinitialize([this, run] {
        if (run != _run || !_isDeinitializing) return;
        if (_remoteConfigHandlerSlot != nullptr && _remoteConfigHandlerSlot->write)
            _remoteConfigHandlerSlot->write(nullptr);
        _remoteConfigHandler = nullptr;
        _remoteConfigHandlerSlot = nullptr;
        FinishDeinitialization();
    });
}

// Without clearing, filled slots keep their services alive after the stop. The Config slot is not
// written, so it holds the old document until the next start loads one. The cached node is dropped
// with the document it came from.
void CoreInitializer::FinishDeinitialization() {
    if (_clearServiceInstances) {
        for (const auto& initializer : _serviceInitializers)
            initializer->ClearServiceInstance();
    }
    if (_config) _config->ClearWeakReferences();
    _config.reset();
    _servicesFacadeConfigNode.reset();
    _hasServiceList = false;
    // This may run inside the handler's or a service initializer's own call: both are kept until the
    // next change instead of being destroyed under it.
    _retiredRemoteConfigHandler = std::move(_remoteConfigHandlerObject);
    Retire();
    _isDeinitializing = false;
    _isInitialized = false;
    if (auto completion = std::exchange(_deinitializationCompletion, nullptr)) completion();
}

} // namespace Vantrel::Initialization
