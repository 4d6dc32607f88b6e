/*
 * Builds and starts the ad controllers, finds them by kind and takes them down on deinitialization
 * or application quit. InitializeService reads the configuration, then passes each kind from
 * GetAdResultTypes through CreateControllerFor into _controllerDict, which GetAdUnitController
 * searches. CloseSelectorType and InvokeFullscreenAdShown do the untyped part of the GetSelector
 * and RaiseEvent templates. The delegates RaiseEvent caches point into the controllers, so both
 * are dropped together.
 */
#include "framework/ads/AdvertisementsService.h"

#include "engine/core/Reflect.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/utility/ReflectionUtility.h"

namespace Vantrel::Advertisements {

// The engine host has to come first because InitializeService subscribes to the quit event only
// when the host is already initialized.
ENGINE_REFLECT_BASES(AdvertisementsService, "Vantrel.Advertisements.AdvertisementsService",
                     BASES(IAdvertisementsService),
                     ATTR(RequiredServicesAttribute(),
                          InitializeAfterServicesAttribute({ServiceTypeName::Of<IEngineHostService>(),
                                                            ServiceTypeName("Vantrel.Attribution.IAttributionService"),
                                                            ServiceTypeName::Of<Privacy::IConsentService>(),
                                                            ServiceTypeName("Vantrel.Advertisements.UserJourney.IUserJourneyService")})));

namespace {

constexpr const char* ServiceName = "AdvertisementsService";
constexpr std::string_view ControllerDefinition = "Vantrel.Advertisements.AdUnitController`1";

// The concrete classes derived from AdUnitController<kind>, in registry order.
std::vector<const Engine::TypeInfo*> ControllerTypesFor(const Engine::TypeInfo& kind) {
    // A kind that was never registered with its controller template has no closed type, so it
    // yields an empty list and GetAdResultTypes leaves it out.
    const Engine::TypeInfo* controller = FindClosedType(ControllerDefinition, kind);
    if (!controller) return {};
    return Utility::ReflectionUtility::GetInheritingTypes(*controller).ToVector();
}

} // namespace

AdvertisementsService::AdvertisementsService() = default;

AdvertisementsService::~AdvertisementsService() {
    // The quit callback carries a raw pointer to this object, so it must be removed before the
    // object goes.
    Unsubscribe();
}

void AdvertisementsService::Unsubscribe() {
    if (!_quitSubscribed) return;
    _quitSubscribed = false;
    // The host's events exist only while it runs; a host stopped before this service keeps none.
    if (IEngineHostService* host = CoreSeam::EngineHost(); host && host->IsInitialized())
        host->ApplicationQuit().Remove(IEngineHostService::Callback(this, &AdvertisementsService::OnApplicationQuit));
}

std::vector<const Engine::TypeInfo*> AdvertisementsService::GetAdResultTypes() {
    std::vector<const Engine::TypeInfo*> kinds;
    const Engine::TypeInfo* result = Engine::TypeOf<IAdResult>();
    if (!result) return kinds;
    for (const Engine::TypeInfo* type :
         Utility::ReflectionUtility::GetInheritingTypes(*result, /*includeAbstract=*/true, /*includeInterfaces=*/true)) {
        // Classes that implement a result interface also inherit from IAdResult, but only the
        // interfaces serve as kinds.
        if (!type->IsInterface()) continue;
        if (!ControllerTypesFor(*type).empty()) kinds.push_back(type);
    }
    return kinds;
}

void AdvertisementsService::InitializeService() {
    if (_isInitialized) return;
    _configNode = CoreSeam::GetConfig().GetConfigNode<Configuration::AdvertisementsConfigNode>(
        Configuration::AdvertisementsConfigNode::ConfigKey);
    // The replacement node stays in _configNode, so GetSelector later reads the same node instead
    // of fetching one.
    if (!_configNode) _configNode = std::make_shared<Configuration::AdvertisementsConfigNode>();
    if (_configNode->adUnitConfigs.empty()) {
        Log::InfoFormat("[{0}] No ad unit configurations found, creating defaults", ServiceName);
        _configNode->InitializeTypes();
    }
    _controllerDict.clear();
    // Set before any controller starts: if one calls GetAdUnitController from its Initialize, the
    // list built so far is searched. Otherwise InitializeService would run again, since
    // _isInitialized is still false, and clear that list.
    _hasControllerDict = true;
    for (const Engine::TypeInfo* kind : GetAdResultTypes()) {
        std::unique_ptr<IAdUnitControllerBase> controller = CreateControllerFor(*kind);
        if (controller) {
            // A unit whose configuration gives it no selector gets no controller; the others still do.
            _controllerDict.emplace_back(kind, std::move(controller));
            try {
                _controllerDict.back().second->Initialize();
            } catch (const std::exception& e) {
                Log::Error(e.what());
                _controllerDict.pop_back();
                Log::InfoFormat("[{0}] Controller not created for {1}", ServiceName, kind->FullName());
            }
        } else {
            Log::InfoFormat("[{0}] Controller not created for {1}", ServiceName, kind->FullName());
        }
        if (_controllerDict.empty()) Log::InfoFormat("[{0}] No suitable providers found", ServiceName);
    }
    _isInitialized = true;
    // The flag keeps a repeated initialization from adding the callback twice; Unsubscribe resets
    // it.
    if (IEngineHostService* host = CoreSeam::EngineHost(); host && host->IsInitialized() && !_quitSubscribed) {
        host->ApplicationQuit().Add(IEngineHostService::Callback(this, &AdvertisementsService::OnApplicationQuit));
        _quitSubscribed = true;
    }
}

void AdvertisementsService::DeinitializeService() {
    if (!_isInitialized) return;
    // Controllers are deinitialized while all of them still exist, and only then destroyed. The
    // cached event delegates hold raw handler pointers, so they must be cleared too, or a later
    // RaiseEvent would call destroyed controllers. _hasControllerDict stays true, so after this
    // GetAdUnitController returns null until InitializeService is called again.
    for (const auto& [kind, controller] : _controllerDict)
        controller->Deinitialize();
    _controllerDict.clear();
    _adEventDelegates.clear();
    _isInitialized = false;
    Unsubscribe();
}

void AdvertisementsService::OnApplicationQuit() {
    DeinitializeService();
}

std::unique_ptr<IAdUnitControllerBase> AdvertisementsService::CreateControllerFor(const Engine::TypeInfo& kind) {
    const std::vector<const Engine::TypeInfo*> types = ControllerTypesFor(kind);
    if (types.size() > 1)
        Log::InfoFormat("[{0}:{1}] Multiple controller types found for {2},", ServiceName, "Initialize", SimpleName(&kind));
    if (types.empty()) {
        Log::InfoFormat("[{0}:{1}] Failed creating a type of controller for {2}", ServiceName, "Initialize",
                        SimpleName(&kind));
        return nullptr;
    }
    // With several candidates the first in registry order wins, so registration order decides
    // which controller a kind gets.
    std::unique_ptr<IAdUnitControllerBase> controller = types.front()->CreateAs<IAdUnitControllerBase>();
    if (!controller)
        Log::InfoFormat("[{0}:{1}] Failed creating an instance of {2}", ServiceName, "Initialize",
                        GetTypeLabel(FindClosedType(ControllerDefinition, kind)));
    return controller;
}

IAdUnitControllerBase* AdvertisementsService::GetAdUnitController(const Engine::TypeInfo& kind) {
    if (!_hasControllerDict) InitializeService();
    for (const auto& [registered, controller] : _controllerDict) {
        // Kinds are compared by address, so the caller must pass the registry's own TypeInfo, as
        // Engine::TypeOf gives it.
        if (registered == &kind) return controller.get();
    }
    Log::InfoFormat("[{0}:{1}] could not find an instance of controller for result type {2}", ServiceName,
                    "GetAdUnitController", SimpleName(&kind));
    return nullptr;
}

std::vector<IAdUnitControllerBase*> AdvertisementsService::Controllers() const {
    std::vector<IAdUnitControllerBase*> controllers;
    for (const auto& [kind, controller] : _controllerDict)
        controllers.push_back(controller.get());
    return controllers;
}

const Engine::TypeInfo* AdvertisementsService::CloseSelectorType(const Engine::TypeInfo& selectorType,
                                                                const Engine::TypeInfo& kind) {
    if (!selectorType.IsGenericTypeDefinition())
        throw Exception("The selector class " + selectorType.FullName() + " is not a generic class with one type parameter.");
    // For example, FirstReadySelector`1 with IBannerAdResult gives
    // FirstReadySelector<IBannerAdResult>, which exists because the registration macro entered it
    // for that kind. The result is never null.
    const Engine::TypeInfo* closed = FindClosedType(selectorType, kind);
    if (!closed)
        throw Exception("The selector class " + selectorType.FullName() + " cannot be made for " + kind.FullName() + ".");
    return closed;
}

// RaiseEvent calls this last, with true for FullscreenAdShownEvent and false for
// FullscreenAdHiddenEvent. Exceptions end here as log entries, so a failing listener does not
// interrupt the controller that raised the event.
void AdvertisementsService::InvokeFullscreenAdShown(bool shown) {
    try {
        _fullscreenAdShown.Invoke(shown);
    } catch (const std::exception& e) {
        Log::ErrorFormat("[{0}:{1}] Exception while invoking event {2}.", ServiceName, "FullscreenAdShown", e.what());
    } catch (...) {
        Log::ErrorFormat("[{0}:{1}] Exception while invoking event {2}.", ServiceName, "FullscreenAdShown",
                         "unknown error");
    }
}

} // namespace Vantrel::Advertisements
