// The game executable: a window with an OpenGL ES 3 context, or --headless with no window at a fixed
// step. It loads the first scene of the build list (content/scenes/Game.json), whose game manager
// starts the game. Packaged content is found beside the binary or through --content; user data goes
// under the user's data home or --data-root. --screenshot saves the last frame (headless, it is drawn
// into an offscreen surface); without --frames or --seconds the run ends once the first screen is shown.
#include "app/AdShowCheck.h"

#include "app/CommandLine.h"
#include "app/DataCheck.h"
#include "app/FirstScreen.h"
#include "app/MenuCheck.h"
#include "app/RaceRun.h"
#include "app/StorageCheck.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/SystemLanguage.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Directories.h"
#include "engine/io/Resources.h"
#include "engine/net/HttpClient.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "sdk/android/DesktopPackageManager.h"
#include "sdk/crosspromo/DesktopStore.h"
#include "sdk/crosspromo/DesktopWebViews.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopCrashlytics.h"
#include "sdk/firebase/DesktopFirebaseAnalytics.h"
#include "sdk/firebase/DesktopFirebaseMessaging.h"
#include "sdk/firebase/DesktopFirebaseRemoteConfig.h"
#include "sdk/mediation/DesktopAdQuality.h"
#include "sdk/privacy/DesktopAdvertisingId.h"
#include "sdk/privacy/DesktopConsentPlatform.h"
#include "sdk/privacy/DesktopPermissionRequester.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/FatalError.h"
#include "engine/device/JavaBundle.h"
#include "engine/device/JavaClassObject.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/device/DisplayMetrics.h"
#include "engine/render/Window.h"
#include "framework/kernel/Application.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/LoggerConfiguratorOutputLoader.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/localization/ILanguage.h"
#include "framework/localization/ILocalizationService.h"
#include "game/core/storage/Storage.h"
#include "game/flow/GameManager.h"
#include "game/online/MatchClient.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Reports the life of the process on the console: the start, the first frame and the quit.
class AppLifecycle final : public Engine::Component {
protected:
    void Start() override { Engine::Debug::Log("Game started"); }
    void OnApplicationQuit() override {
        std::printf("OnApplicationQuit after %d frames\n", Engine::Time::frameCount());
        std::fflush(stdout);
    }
};

// The device language of that name ("Arabic"), when there is one.
bool SystemLanguageNamed(const std::string& name, Engine::SystemLanguage& language) {
    for (int value = 0; value < static_cast<int>(Engine::SystemLanguage::Unknown); ++value) {
        const auto candidate = static_cast<Engine::SystemLanguage>(value);
        if (Engine::SystemLanguageName(candidate) == name) {
            language = candidate;
            return true;
        }
    }
    return false;
}

// Switches to the language asked for on the command line (when there is one) through the game, so that
// the game's stored language and the framework's saved one agree, then prints the active one.
void ApplyLanguage(const std::string& requested) {
    Vantrel::Localization::ILocalizationService* localization = Vantrel::Core::Localization();
    if (localization == nullptr) {
        std::printf("Active language: none (no localization service)\n");
        return;
    }
    if (!requested.empty()) {
        Engine::SystemLanguage language = Engine::SystemLanguage::Unknown;
        // The configured language's own name: the look-up ignores case, the device names do not.
        const Vantrel::Localization::ILanguage* found = localization->GetLanguage(requested);
        if (found != nullptr && SystemLanguageNamed(found->Name(), language)) {
            Game::GameManager::SetLanguage(language);
        } else {
            std::printf("Language '%s' is not configured\n", requested.c_str());
        }
    }
    const Vantrel::Localization::ILanguage* active = localization->ActiveLanguage();
    std::printf("Active language: %s\n", active ? active->Name().c_str() : "none");
}

// Prints the framework's result and the services it started, in their start order.
void ReportCoreStart(bool succeeded) {
    std::string services;
    for (const auto& service : Vantrel::Core::CoreInitializer().ServiceInitializers()) {
        if (!service->IsServiceInitialized()) continue;
        if (!services.empty()) services += ", ";
        services += service->ServiceType()->FullName();
    }
    std::printf("Core started services: %s\n", services.c_str());
    std::printf("Core %s\n", succeeded ? "InitializationSucceeded" : "InitializationFailed");
    std::fflush(stdout);
}

// Prints one section of the framework configuration as the services read it.
void PrintConfigSection(const std::string& key) {
    Vantrel::Config::Config* config = Vantrel::Core::Config();
    const auto section = config ? config->GetPropertyTree(key) : nullptr;
    const std::string json =
        section ? Vantrel::Serialization::Json::Json::GetJsonFromPropertyTree(*section) : std::string("none");
    std::printf("Config %s: %s\n", key.c_str(), json.c_str());
}

// What to do once the framework has started: report it, then apply and print the language and the
// configuration section asked for.
void OnCoreStarted(bool succeeded, const std::string& language, const std::string& printConfig) {
    ReportCoreStart(succeeded);
    if (succeeded) ApplyLanguage(language);
    if (!printConfig.empty()) PrintConfigSection(printConfig);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    App::CommandLine cmd;
    std::string error;
    if (!App::CommandLine::Parse(argc, argv, cmd, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), App::CommandLine::Usage());
        return 2;
    }
    if (cmd.help) {
        std::fputs(App::CommandLine::Usage(), stdout);
        return 0;
    }

    if (!cmd.contentDir.empty()) Engine::Resources::SetContentRoot(cmd.contentDir);
    // Everything the game shows comes from the content folder: without it nothing can start.
    {
        std::error_code status;
        const std::filesystem::path content = Engine::Resources::ContentRoot();
        if (!std::filesystem::is_directory(content, status)) {
            const bool exists = std::filesystem::exists(content, status);
            if (!cmd.contentDir.empty()) {
                std::fprintf(stderr, "The content folder '%s' given with --content %s\n", cmd.contentDir.c_str(),
                             exists ? "is not a folder" : "does not exist");
                return 2;
            }
            std::fprintf(stderr, "The content folder '%s' beside the game %s; name one with --content DIR\n",
                         content.string().c_str(), exists ? "is not a folder" : "does not exist");
            return 1;
        }
    }
    if (!cmd.dataRoot.empty()) Engine::Directories::SetRoot(cmd.dataRoot);
    // Every engine line also goes to Player.log in the persistent-data folder.
    Engine::Debug::SetLogFileEnabled(true);
    Engine::Application::SetBatchMode(cmd.headless);
    // The SDK stand-ins read their settings when they are first called.
    if (auto standIns = Engine::Resources::LoadText("Sdk/StandIns")) Sdk::StandInSettings::Load(*standIns);
    if (!cmd.sdkSettings.empty() && !Sdk::StandInSettings::MergeFile(cmd.sdkSettings, &error)) {
        std::fprintf(stderr, "Cannot read the SDK settings: %s\n", error.c_str());
        return 2;
    }
    // The display's pixels per inch, which the activity's display metrics report.
    {
        const nlohmann::json display = Sdk::StandInSettings::Section("display");
        const auto dpi = display.find("dpi");
        Engine::Screen::SetDpi(dpi != display.end() && dpi->is_number() ? dpi->get<float>() : Engine::DisplayMetrics::DefaultDpi);
    }
    if (!cmd.sdkLog.empty() && !Sdk::CallLog::SetFile(cmd.sdkLog)) {
        std::fprintf(stderr, "Cannot write the SDK call log to %s\n", cmd.sdkLog.c_str());
        return 2;
    }
    if (!cmd.caFile.empty()) {
        if (!std::ifstream(cmd.caFile)) {
            std::fprintf(stderr, "Cannot read the certificates in %s\n", cmd.caFile.c_str());
            return 2;
        }
        Engine::HttpClient::SetExtraCaFile(cmd.caFile);
    }
    if (!cmd.matchConfig.empty()) {
        if (!std::ifstream(cmd.matchConfig)) {
            std::fprintf(stderr, "Cannot read the match service settings in %s\n", cmd.matchConfig.c_str());
            return 2;
        }
        Game::MatchClient::SetSettingsPath(cmd.matchConfig);
    }
    // The desktop stand-ins of the phone SDKs' Java classes.
    Sdk::Privacy::DesktopConsentPlatform::Register();
    Engine::JavaBundle::Register();
    Engine::JavaActivity::Register();
    Sdk::Android::DesktopPackageManager::Register();
    Sdk::CrossPromotion::DesktopStore::Register();
    Sdk::CrossPromotion::DesktopWebViews::Register();
    Sdk::Privacy::DesktopAdvertisingId::Register();
    Sdk::Privacy::DesktopPermissionRequester::Register();
    Sdk::Firebase::DesktopFirebaseAnalytics::Register();
    Sdk::Firebase::DesktopFirebaseRemoteConfig::Register();
    // Crash reporting first sends the report the last run's crash left.
    Sdk::Firebase::DesktopCrashlytics::Register();
    Sdk::Firebase::DesktopFirebaseMessaging::Register();
    Engine::JavaClassObject::Register();
    Sdk::Mediation::DesktopAdQuality::Register();
    Engine::FatalError::InstallTerminateHandler();
    // The notification that opened the game: the stand-in settings' extras, then the command line's.
    std::vector<std::pair<std::string, std::string>> launchExtras = Sdk::Firebase::DesktopFirebaseMessaging::LaunchExtras();
    launchExtras.insert(launchExtras.end(), cmd.launchExtras.begin(), cmd.launchExtras.end());
    Engine::JavaActivity::SetLaunchExtras(std::move(launchExtras));
    // The framework copies the paths and the batch mode once, before the first scene.
    Vantrel::Application::CacheRuntimeValues();
    // The device's language and region, before the first scene.
    Vantrel::Metadata::SystemLocaleProvider::Initialize();
    // Before the first framework message: the logger then takes its outputs from the configuration.
    Vantrel::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::Register();
    Engine::MainLoop::InstallSignalHandlers();
    Engine::World world;

    Engine::InputSystem& input = world.Extension<Engine::InputSystem>();
    std::optional<Engine::InputRecording> raceInput;
    if (!cmd.inputFile.empty()) {
        auto recording = Engine::InputRecording::Load(cmd.inputFile, error);
        if (!recording) {
            std::fprintf(stderr, "Cannot replay input: %s\n", error.c_str());
            return 2;
        }
        std::printf("Replaying recorded input: %lld frames\n", recording->lastFrame() + 1);
        // A race run, and the first-run tutorial's race, replay it from the race's countdown start.
        raceInput = std::move(recording);
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::HeadlessSurface> offscreen;
    if (!cmd.headless) {
        window = Engine::Window::Open({}, error);
        if (!window) {
            std::fprintf(stderr,
                         "Cannot open the game window (%s). Run with --headless to play without one.\n",
                         error.c_str());
            return 1;
        }
        window->eventListener = [&input](const void* event) { input.HandlePlatformEvent(event); };
        // With no sound device the game plays on silently.
        if (auto audio = Engine::SdlAudioBackend::Open(error))
            world.Extension<Engine::AudioMixer>().SetBackend(std::move(audio));
        else
            Engine::Debug::LogWarning("No sound: no sound device can be opened, the game plays on silently (" +
                                      error + ")");
        // Presents once the frame is done: after the cameras have drawn and after the end-of-frame
        // routines, which may still read the finished screen (a captured backdrop).
        world.AddHook(Engine::FramePhase::EndOfFrame, [&window] { window->Present(); }, 1000);
    } else if (!cmd.screenshot.empty()) {
        offscreen = Engine::HeadlessSurface::Open(1280, 720, error);
        if (!offscreen) {
            std::fprintf(stderr, "Cannot draw headless (%s); no screenshot can be taken.\n", error.c_str());
            return 1;
        }
    }

    Engine::GameObject* root = Engine::GameObject::Create("App");
    Engine::Object::DontDestroyOnLoad(root);
    root->AddComponent<AppLifecycle>();
    // A screenshot with no length given is of the first screen, once it is on screen.
    if (!cmd.screenshot.empty() && cmd.frames < 0 && cmd.seconds < 0) root->AddComponent<App::FirstScreen>();
    if (!cmd.setDataKey.empty() || !cmd.printDataKey.empty()) {
        auto* check = root->AddComponent<App::DataCheck>();
        check->setKey = cmd.setDataKey;
        check->setValue = cmd.setDataValue;
        check->printKey = cmd.printDataKey;
        check->pauseAfterSet = cmd.pauseAfterSet;
        check->saveAfterSet = cmd.saveAfterSet;
    }
    if (!cmd.showAds.empty()) root->AddComponent<App::AdShowCheck>()->kinds = cmd.showAds;
    if (!cmd.menuInputFile.empty() || !cmd.show.empty() || cmd.leagueClaims > 0) {
        auto* check = root->AddComponent<App::MenuCheck>();
        check->show = cmd.show;
        check->leagueClaims = cmd.leagueClaims;
        if (!cmd.menuInputFile.empty()) {
            auto recording = Engine::InputRecording::Load(cmd.menuInputFile, error);
            if (!recording) {
                std::fprintf(stderr, "Cannot replay input: %s\n", error.c_str());
                return 2;
            }
            std::printf("Replaying recorded menu input: %lld frames\n", recording->lastFrame() + 1);
            check->input = std::move(recording);
        }
    }
    if (cmd.race) {
        auto* race = root->AddComponent<App::RaceRun>();
        race->map = cmd.raceMap;
        race->track = cmd.raceTrack;
        race->chapter = cmd.raceChapter;
        race->license = cmd.raceLicense;
        race->qualifying = cmd.raceQualifying;
        race->tour = cmd.raceTour;
        race->realtime = cmd.realtime;
        race->autopilot = cmd.autopilot;
        race->seed = cmd.seed;
        race->input = std::move(raceInput);
    }
    // The game storage is read and written before the first scene, as the game's start-up reads it.
    App::StorageAddress storageAddress;
    for (const auto& [address, json] : cmd.setStorage)
        if (App::StorageCheck::ParseAddress(address, storageAddress)) App::StorageCheck::Set(storageAddress, json);
    // A new player drives the handling tutorial at start-up, a race the run follows like its own.
    // A race asked for on the command line takes the place of the first-run tutorial.
    Game::TutorialSystem::SetEnterAtStartUp(!cmd.race);
    if (!cmd.race && Game::TutorialSystem::ShouldEnterTutorial()) {
        auto* race = root->AddComponent<App::RaceRun>();
        race->tutorial = true;
        race->followFirstRun = cmd.followFirstRun;
        race->keepSummary = cmd.keepSummary;
        race->input = std::move(raceInput);
    } else if (!cmd.race) {
        // The races started from the menu are reported as the command line's are.
        root->AddComponent<App::RaceRun>()->menu = true;
        if (raceInput) {
            input.StartPlayback(std::move(*raceInput));
            raceInput.reset();
        }
    }
    // The first scene: its game manager reads the configuration asset, counts the launch and starts
    // the game; the trusted clock and the ads facade's start-up glue sit beside it.
    const std::vector<std::string>& buildScenes = Engine::SceneManager::buildScenes();
    if (buildScenes.empty() || !Engine::SceneManager::LoadScene(buildScenes.front()).isLoaded()) {
        std::fprintf(stderr, "Cannot load the first scene (content/scenes/BuildScenes.json)\n");
        return 1;
    }
    // A damaged first scene is made without its objects: without its game manager nothing would ever
    // start, and the run would wait for the game forever.
    if (!Game::GameManager::Instance()) {
        std::fprintf(stderr, "Cannot start the game: the first scene '%s' has no game manager\n",
                     buildScenes.front().c_str());
        return 1;
    }
    // After the game manager's creation, so the print shows what this start stored.
    for (const std::string& address : cmd.printStorage)
        if (App::StorageCheck::ParseAddress(address, storageAddress)) App::StorageCheck::Print(storageAddress);

    // The engine's load hooks, after the first scene: the main thread is known from here on, and the
    // first use of Core loads the packaged configuration and starts the framework.
    Vantrel::Utility::ThreadUtility::SetMainThreadId();
    Vantrel::Core::RuntimeInitializeOnLoad();
    const std::string language = cmd.language;
    const std::string printConfig = cmd.printConfig;
    if (Vantrel::Core::IsInitialized()) {
        OnCoreStarted(true, language, printConfig);
        // A later restart of the framework (the tester overlay's reinitialization) reports again.
        Vantrel::Core::InitializationSucceeded().Add([] { ReportCoreStart(true); });
    } else if (Vantrel::Core::IsInitializing()) {
        Vantrel::Core::InitializationSucceeded().Add(
            [language, printConfig] { OnCoreStarted(true, language, printConfig); });
        Vantrel::Core::InitializationFailed().Add(
            [language, printConfig] { OnCoreStarted(false, language, printConfig); });
    } else {
        OnCoreStarted(false, language, printConfig);
    }

    Engine::MainLoopOptions options;
    options.fixedStep = cmd.headless;
    options.maxFrames = cmd.frames;
    options.maxSeconds = cmd.seconds;
    options.verbose = cmd.verbose;
    Engine::Window* w = window.get();
    int code = Engine::MainLoop::Run(world, options, [w] { return w ? w->PumpEvents() : true; });
    code = App::RaceRun::Finish(code);
    if (cmd.printUI) std::printf("%s\n", App::MenuCheck::UILine().c_str());
    // The store has said why, once; what the run did is not kept.
    if (code == 0 && Tamsol::Storage::Storage::SaveFailed()) code = 1;
    std::printf("Ran %lld frames\n", static_cast<long long>(world.time().frameCount));
    if (!cmd.screenshot.empty()) {
        if (!Engine::ScreenCapture::SaveScreenshot(cmd.screenshot, error)) {
            std::fprintf(stderr, "Screenshot not saved: %s\n", error.c_str());
            return 1;
        }
        std::printf("Saved a screenshot to %s\n", cmd.screenshot.c_str());
    }
    return code;
}
