/*
 * Carries one service from its declared dependencies to a running instance and back.
 * CreateServiceInstance makes the object, finds its service interfaces, subscribes to the events
 * of an asynchronous one and fills the core slot; InitializeService and DeinitializeService then
 * hide from the caller whether the service is synchronous. A synchronous service is answered for
 * before the call returns. For an asynchronous one the callback waits in a pending member until an
 * event, an exception or the frame timer takes it out, whichever comes first.
 */
#include "framework/kernel/initialization/CoreServiceInitializer.h"

#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"

#include <exception>
#include <utility>

namespace Vantrel::Initialization {
namespace {

// No attribute and an empty one are different results: an empty required list means the service
// depends on nothing through it, while nullopt lets CoreInitializer fall back to its implicit
// dependencies. The full name is kept beside the resolved type for error messages.
template <class A>
std::optional<CoreServiceInitializer::Dependencies> Declared(const ::Engine::TypeInfo& type) {
    const A* attribute = type.GetAttribute<A>();
    if (attribute == nullptr) return std::nullopt;
    CoreServiceInitializer::Dependencies dependencies;
    for (const ServiceTypeName& name : attribute->Types())
        dependencies.push_back({name.FullName(), name.Resolve()});
    return dependencies;
}

std::string ShortName(const ::Engine::TypeInfo* type) {
    return type ? std::string(type->Name()) : std::string();
}

// `error` must not be null; the callers pass std::current_exception() from inside a catch block.
std::string ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

// The timer hook and the event handlers capture `this`, so both are removed first. The service
// itself is not deinitialized here.
CoreServiceInitializer::~CoreServiceInitializer() {
    StopTimer();
    Unsubscribe();
}

std::string CoreServiceInitializer::ToString() const {
    const ::Engine::TypeInfo* type = ServiceType();
    return (type ? type->FullName() : std::string()) + " - " + KindName();
}

void* CoreServiceInitializer::ServiceInstanceAs(const ::Engine::TypeInfo& type) const {
    const ::Engine::TypeInfo* serviceType = ServiceType();
    if (!_instance || serviceType == nullptr) return nullptr;
    return serviceType->Upcast(_instance.get(), type);
}

// The identifying type's declaration wins over the one on the class, and with neither a failure is
// not fatal. Without an identifying type the class is not even looked at.
bool CoreServiceInitializer::FailCoreInitializationOnServiceInitializationFail() const {
    const ::Engine::TypeInfo* identifying = ServiceIdentifyingType();
    if (identifying == nullptr) return false;
    if (const auto* declared = identifying->GetAttribute<ServiceInitializationConfigurationAttribute>())
        return declared->FailCoreInitializationOnServiceInitializationFail;
    if (const ::Engine::TypeInfo* type = ServiceType()) {
        if (const auto* declared = type->GetAttribute<ServiceInitializationConfigurationAttribute>())
            return declared->FailCoreInitializationOnServiceInitializationFail;
    }
    return false;
}

// The service and module attributes are alternatives and are not merged: a
// RequiredServicesAttribute, even with an empty list, keeps RequiredModulesAttribute from being
// read. The same holds for the initialize-after pair.
void CoreServiceInitializer::ReadDependencyDeclarations() {
    const ::Engine::TypeInfo* type = ServiceType();
    if (type == nullptr) return;
    _requiredServices = Declared<RequiredServicesAttribute>(*type);
    if (!_requiredServices) _requiredServices = Declared<RequiredModulesAttribute>(*type);
    _initializeAfterServices = Declared<InitializeAfterServicesAttribute>(*type);
    if (!_initializeAfterServices)
        _initializeAfterServices = Declared<InitializeAfterModulesAttribute>(*type);
}

// Does nothing when an instance exists, so the events are not subscribed twice. The returns after
// Exceptions::Throw end the method there even if that call comes back.
void CoreServiceInitializer::CreateServiceInstance() {
    if (_instance) return;
    const ::Engine::TypeInfo* type = ServiceType();
    const ::Engine::TypeInfo* contract = Engine::TypeOf<ICoreService>();
    if (type == nullptr || contract == nullptr) return;
    // Checked before anything is made: the type comes from configuration.
    const ::Engine::TypeInfo* identifying = ServiceIdentifyingType();
    if (identifying == nullptr || !identifying->IsAssignableFrom(*type) || !contract->IsAssignableFrom(*type)) {
        Exceptions::Throw(ArgumentException(
            Engine::Format("'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'.",
                           type->FullName(), identifying ? identifying->FullName() : std::string())));
        return;
    }
    ::Engine::OwnedInstance created = type->CreateInstance();
    if (!created) {
        Log::ErrorFormat("Cannot create an instance of service type '{0}'.", type->FullName());
        return;
    }
    const ::Engine::InstanceDeleter deleter = created.get_deleter();
    _instance = std::shared_ptr<void>(created.release(), deleter);
    _service = static_cast<ICoreService*>(type->Upcast(_instance.get(), *contract));

    // The slot was chosen by the identifying type, so it needs the address of that part of the
    // object, which can differ from the address of the object itself.
    void* asContract = type->Upcast(_instance.get(), *identifying);
    if (asContract == nullptr || _service == nullptr) {
        Exceptions::Throw(ArgumentException(
            Engine::Format("'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'.",
                           type->FullName(), identifying ? identifying->FullName() : std::string())));
        return;
    }
    if (const ::Engine::TypeInfo* async = Engine::TypeOf<IAsyncCoreService>())
        _asyncService = static_cast<IAsyncCoreService*>(type->Upcast(_instance.get(), *async));
    if (_asyncService != nullptr) {
        // The handlers are kept in members because Unsubscribe has to pass the same ones to
        // Remove.
        _onSucceeded = [this] {
            _isServiceInitialized = true;
            Report(true);
        };
        _onFailed = [this] {
            _isServiceInitialized = false;
            Report(false);
        };
        _onDeinitialized = [this] {
            _isServiceInitialized = false;
            ReportDeinitialized();
        };
        _asyncService->InitializationSucceeded().Add(_onSucceeded);
        _asyncService->InitializationFailed().Add(_onFailed);
        _asyncService->Deinitialized().Add(_onDeinitialized);
    }
    // Shares ownership with _instance but points to the contract, as the slot casts the void
    // pointer straight to its own type.
    if (_corePropertyInfo != nullptr && _corePropertyInfo->write)
        _corePropertyInfo->write(std::shared_ptr<void>(_instance, asContract));
}

// The order matters: Unsubscribe still uses _asyncService, which points into the object that
// _instance.reset() may destroy. The object lives on if someone else shares it.
void CoreServiceInitializer::ClearServiceInstance() {
    StopTimer();
    Unsubscribe();
    if (_corePropertyInfo != nullptr && _corePropertyInfo->write) _corePropertyInfo->write(nullptr);
    _instance.reset();
    _service = nullptr;
    _asyncService = nullptr;
}

void CoreServiceInitializer::Unsubscribe() {
    if (_asyncService == nullptr) return;
    // The service may outlive this initializer (a slot keeps it), so its events must not call back here.
    _asyncService->InitializationSucceeded().Remove(_onSucceeded);
    _asyncService->InitializationFailed().Remove(_onFailed);
    _asyncService->Deinitialized().Remove(_onDeinitialized);
}

// Allows one timer at a time. A limit of zero or less, or no current world, means no time limit at
// all. With 30 seconds set at 12.5 the deadline is 42.5, and the first PlatformEvents phase at or
// after it calls `expired`.
void CoreServiceInitializer::StartTimer(double timeoutSeconds, std::function<void()> expired) {
    StopTimer();
    if (timeoutSeconds <= 0 || !::Engine::World::HasCurrent()) return;
    ::Engine::World& world = ::Engine::World::Current();
    const double deadline = ::Engine::Time::realtimeSinceStartupAsDouble() + timeoutSeconds;
    _timeoutWorld = &world;
    _timeoutHook = world.AddHook(::Engine::FramePhase::PlatformEvents, [this, deadline, expired] {
        if (::Engine::Time::realtimeSinceStartupAsDouble() < deadline) return;
        StopTimer();
        expired();
    });
}

void CoreServiceInitializer::StopTimer() {
    if (_timeoutHook == 0) return;
    // The world may be gone by now; only the one that holds the hook is told.
    if (::Engine::World::HasCurrent() && &::Engine::World::Current() == _timeoutWorld)
        _timeoutWorld->RemoveHook(_timeoutHook);
    _timeoutHook = 0;
    _timeoutWorld = nullptr;
}

// Taking the callback out first means it runs at most once, however many of the event, the
// exception and the timer arrive. A success event after the time limit still sets
// _isServiceInitialized but finds no callback. The callback runs last because it may start the
// next service or end the whole start.
void CoreServiceInitializer::Report(bool result) {
    StopTimer();
    auto callback = std::exchange(_pendingInitialize, nullptr);
    if (callback) callback(result);
}

void CoreServiceInitializer::ReportDeinitialized() {
    StopTimer();
    auto callback = std::exchange(_pendingDeinitialize, nullptr);
    if (callback) callback();
}

// Calls back with true at once if the service is already initialized, and with false if there is
// no instance. The time limit applies to asynchronous services only, since a synchronous one
// blocks until it is done.
void CoreServiceInitializer::InitializeService(std::function<void(bool)> callback, double timeoutSeconds) {
    if (_isServiceInitialized) {
        if (callback) callback(true);
        return;
    }
    if (_service == nullptr) {
        if (callback) callback(false);
        return;
    }
    if (_asyncService != nullptr) {
        _pendingInitialize = std::move(callback);
        Log::InfoFormat("Will initialize service asynchronously: {0}", ShortName(ServiceIdentifyingType()));
        // The callback and the timer are in place before Initialize, because the service may
        // report from inside that call; a timer started afterwards would keep running for a
        // service that is already done.
        StartTimer(timeoutSeconds, [this, timeoutSeconds] {
            Log::ErrorFormat("Service '{0}' did not report its initialization within {1} seconds.",
                             ServiceType()->FullName(), timeoutSeconds);
            Report(false);
        });
        try {
            _asyncService->Initialize();
        } catch (...) {
            Log::ErrorFormat("Exception while initializing services:\n{0}",
                             ErrorText(std::current_exception()));
            _isServiceInitialized = false;
            Report(false);
        }
        return;
    }
    const ::Engine::TypeInfo* type = ServiceType();
    if (type == nullptr || type->Name() != "EditorLoggerConfiguratorService")
        Log::InfoFormat("Will initialize service synchronously: {0}", ShortName(ServiceIdentifyingType()));
    try {
        _service->Initialize();
    } catch (...) {
        // A start that throws is that service's failure; the framework's failure policy decides the rest.
        Log::ErrorFormat("Exception while initializing services:\n{0}", ErrorText(std::current_exception()));
    }
    // The result is the service's own flag, not whether Initialize threw: one that returns
    // normally without being initialized counts as failed.
    _isServiceInitialized = _service->IsInitialized();
    if (callback) callback(_isServiceInitialized);
}

// A missing service, an exception and an expired time limit all count as done, so one service
// cannot keep CoreInitializer from stopping those before it. As with starting, the callback and
// timer are set before the call, in case the service reports from inside it.
void CoreServiceInitializer::DeinitializeService(std::function<void()> callback, double timeoutSeconds) {
    if (_service == nullptr) {
        if (callback) callback();
        return;
    }
    if (_asyncService != nullptr) {
        _pendingDeinitialize = std::move(callback);
        StartTimer(timeoutSeconds, [this, timeoutSeconds] {
            Log::ErrorFormat("Service '{0}' did not report its deinitialization within {1} seconds.",
                             ServiceType()->FullName(), timeoutSeconds);
            ReportDeinitialized();
        });
        try {
            _asyncService->Deinitialize();
        } catch (...) {
            Log::ErrorFormat("Exception while deinitializing services:\n{0}",
                             ErrorText(std::current_exception()));
            ReportDeinitialized();
        }
        return;
    }
    try {
        _service->Deinitialize();
    } catch (...) {
        Log::ErrorFormat("Exception while deinitializing services:\n{0}",
                         ErrorText(std::current_exception()));
    }
    _isServiceInitialized = _service->IsInitialized();
    if (callback) callback();
}

} // namespace Vantrel::Initialization
