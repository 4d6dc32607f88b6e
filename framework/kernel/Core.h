#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <memory>

namespace Vantrel {

class IActivityService;
class IEngineHostService;
namespace Advertisements {
class IAdvertsService;
}
namespace Assets {
class IAssetsService;
}
namespace Audio {
class IAudioService;
}
namespace Config {
class Config;
}
namespace Data {
class IDataService;
}
namespace FilteredLoggerConfigurator {
class ILoggerConfiguratorService;
}
namespace Initialization {
class CoreInitializer;
class IRemoteConfigHandler;
} // namespace Initialization
namespace Input {
class IInputService;
}
namespace Localization {
class ILocalizationService;
}
namespace Plugins {
class IPluginsService;
}
namespace States {
class IStateService;
}
namespace Store {
class IStoreService;
}
namespace UI {
class IUIService;
}

// The framework's service locator and the entry point of its start and stop. The first use of any
// member loads the packaged configuration and, unless "initializeCoreAutomatically" is off, starts the
// services; their slots are filled before their initialization finishes. Slots may be empty: callers
// check. Main thread only.
class Core {
public:
    static Initialization::CoreInitializer& CoreInitializer();

    static bool IsInitialized();
    static bool IsInitializing();
    static bool IsDeinitializing();
    static bool IsShuttingDown();

    static ::Vantrel::Config::Config* Config();
    static ::Vantrel::Data::IDataService* Data();
    static IEngineHostService* EngineHost();
    static IActivityService* Activity();
    static ::Vantrel::States::IStateService* States();
    static ::Vantrel::Input::IInputService* Input();
    static ::Vantrel::Assets::IAssetsService* Assets();
    static ::Vantrel::Advertisements::IAdvertsService* Adverts();
    static ::Vantrel::Audio::IAudioService* Audio();
    static ::Vantrel::Localization::ILocalizationService* Localization();
    // Older name of Localization.
    static ::Vantrel::Localization::ILocalizationService* Locale() { return Localization(); }
    static ::Vantrel::Plugins::IPluginsService* Plugins();
    static ::Vantrel::Store::IStoreService* Store();
    static ::Vantrel::UI::IUIService* UI();
    static ::Vantrel::FilteredLoggerConfigurator::ILoggerConfiguratorService* LoggerConfigurator();
    static ::Vantrel::Initialization::IRemoteConfigHandler* RemoteConfigHandler();

    static ::Engine::Event<>& WillInitialize();
    static ::Engine::Event<>& InitializationSucceeded();
    static ::Engine::Event<>& InitializationFailed();
    static ::Engine::Event<>& WillDeinitialize();
    static ::Engine::Event<>& Deinitialized();

    // Starts the framework; ignored (the callback is not called) while it runs or has started. Asked
    // for while a deinitialization runs, it starts after that one has finished.
    static void Initialize(std::function<void(bool)> callback = {});
    // Stops it through the state service, destroys the framework scene's objects and clears the slots.
    // A Deinitialize or ShutDown asked for while one runs waits for it and then runs in its turn.
    static void Deinitialize(std::function<void()> callback = {});
    // Stops the services only; the slots are cleared when asked.
    static void ShutDown(bool clearServiceInstances, std::function<void()> callback = {});

    // The running service that is or implements T; null when there is none.
    template <class T> static T* GetService() {
        const ::Engine::TypeInfo* type = ::Engine::TypeOf<T>();
        return type ? static_cast<T*>(GetService(*type)) : nullptr;
    }
    static void* GetService(const ::Engine::TypeInfo& type);
    template <class T> [[deprecated("Use GetService")]] static T* GetModule() { return GetService<T>(); }

    // Routes a back request: the focused window when it handles back requests, else the state service,
    // else the window service hides the focused window.
    static void RequestBack();

    // The framework's own scene "Core", created when there is none.
    static ::Engine::Scene Scene();

    // The engine's load hook, after the first scene: makes sure the framework has started by then.
    static void RuntimeInitializeOnLoad();

private:
    static void EnsureStaticInitialization();
};

} // namespace Vantrel
