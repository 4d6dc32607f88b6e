#pragma once
// Test support for the click targets and the web-view units: a loopback server with the click routes,
// the store addresses aimed at it, the Java stand-ins of the store and the web views, a world stepped
// frame by frame with an engine host, and a cross-promotion service whose click and impression targets
// are the real ones.

#include "../kernel/LogCapture.h"
#include "CampaignFixtures.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/JavaBridge.h"
#include "framework/crosspromo/Banner.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAdFilter.h"
#include "framework/crosspromo/IWaterfallsSource.h"
#include "framework/crosspromo/NetworkHandler.h"
#include "framework/crosspromo/android/AndroidStore.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/EngineHostService.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ReflectionUtility.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "sdk/common/CallLog.h"
#include "sdk/crosspromo/DesktopStore.h"
#include "sdk/crosspromo/DesktopWebViews.h"
#include "tools/servers/ClickRoutes.h"
#include "tools/servers/HttpServer.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Vantrel::CrossPromo::Testing {

// A campaign source that asks for nothing: the tests hand the controllers their campaigns.
class SilentWaterfallsSource final : public IWaterfallsSource {
public:
    bool IsInitialized() const override { return initialized; }
    void Initialize(AdControllerLookup) override { initialized = true; }
    void PrepareQueueByName(const std::string&, bool) override {}
    void Deinitialize() override { initialized = false; }
    Engine::Awaitable<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string&, AdUnit,
                                                                                  std::uint16_t) override {
        return Engine::FromResult(std::shared_ptr<IAdSignature>());
    }

private:
    bool initialized = false;
};

// No promoted app is installed.
class NothingInstalledFilter final : public IAdFilter {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    bool CanShowAd(const IAdFilterArgs&) override { return true; }
    std::string GetIosSchema(const IAdFilterArgs&) override { return {}; }
    bool IsTargetAppNotInstalled(const IAdFilterArgs&) override { return true; }
    void AddToFilter(const IAdFilterArgs&) override {}
};

inline const char* SilentSourceName = "Tests.CrossPromo.WebView.SilentWaterfallsSource";

class WebViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _server = std::make_unique<Servers::HttpServer>(Servers::HttpServer::Options{});
        _routes = std::make_unique<Servers::ClickRoutes>();
        _routes->AddTo(*_server);
        _server->Start();
    }
    static void TearDownTestSuite() {
        _server.reset();
        _routes.reset();
    }

    void SetUp() override {
        _routes->Reset();
        _savedPlatform = Engine::Application::platform();
        _savedAddresses = Android::AndroidStore::Addresses();
        Android::AndroidStore::Addresses().androidStoreUrl = BaseUrl();
        Android::AndroidStore::Addresses().amazonStoreHost = "127.0.0.1:" + std::to_string(_server->Port());
        Engine::Device::Reset();
        Engine::JavaBridge::Reset();
        Sdk::CallLog::Reset();
        Sdk::CrossPromotion::DesktopStore::Register();
        Sdk::CrossPromotion::DesktopWebViews::Register();
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-webview-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        files = pattern;
        Banner::ResetProcessState();
        world = std::make_unique<Engine::World>();
        Utility::ThreadUtility::SetMainThreadId();
        engineHost = std::make_unique<EngineHostService>();
        static_cast<ICoreService&>(*engineHost).Initialize();
        CoreSeam::SetEngineHost(engineHost.get());
    }

    void TearDown() override {
        // A request still on its way (an impression the test did not wait for) would otherwise reach the
        // server during the next test and count among its hits.
        PlayUntil([] { return NetworkHandler::ExchangesInFlight() == 0; }, std::chrono::seconds(10));
        StopService();
        PlayFrames(3);
        CoreSeam::SetEngineHost(nullptr);
        static_cast<ICoreService&>(*engineHost).Deinitialize();
        engineHost.reset();
        world.reset();
        Sdk::CrossPromotion::DesktopWebViews::Reset();
        Engine::JavaBridge::Reset();
        Sdk::CallLog::Reset();
        Engine::Device::Reset();
        Android::AndroidStore::Addresses() = _savedAddresses;
        Engine::Application::SetPlatform(_savedPlatform);
        while (NetworkHandler::Requests().ConsumeRequest()) {
        }
        Banner::ResetProcessState();
        std::error_code ignored;
        std::filesystem::remove_all(files, ignored);
    }

    // A file of the test's folder with the given text; its path.
    std::string WriteFile(const std::string& name, const std::string& text = "<html></html>") {
        const std::filesystem::path path = files / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        return path.string();
    }

    // A campaign for `app` on `placement` whose host page is `hostPath` (on the device already) and whose
    // content is a video at `videoRemote`, on the device at `videoPath` (none without a remote address).
    WaterfallEntry WebCampaign(const std::string& app, const std::string& placement, const std::string& hostPath,
                               const std::string& videoRemote = "", const std::string& videoPath = "") {
        WaterfallEntry entry;
        entry.internalId = app;
        entry.bundleId = app;
        entry.displayName = app;
        entry.vendorBundleId = Android::AndroidStore::GooglePlayVendor;
        entry.utmSource = "xpromo";
        entry.targetPlacement = placement;
        entry.impressionUrls = std::vector<std::string>{Url("/track/impression?app=" + app)};
        entry.clickUrls = std::vector<std::string>{Url("/click/status/200")};
        auto host = MakeAsset("https://cdn.example/" + app + "/index.html");
        host->LocalUri = hostPath;
        std::shared_ptr<Asset> video;
        if (!videoRemote.empty()) {
            video = MakeAsset(videoRemote);
            video->LocalUri = videoPath;
        }
        entry.contents.emplace_back(host, video);
        return entry;
    }

    // Steps frames (sleeping a little between them while the network works) until `done` holds, for at
    // most `limit` of wall time.
    template <class Predicate> bool PlayUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            world->StepFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }
    void PlayFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world->StepFrame(1.0 / 60.0);
    }
    template <class T> T Await(Engine::Awaitable<T> task) {
        EXPECT_TRUE(PlayUntil([&] { return task.IsCompleted(); })) << "the task did not end";
        return task.Result();
    }

    // A service started on the given "CrossPromo" section (the source and filter are the tests' own),
    // reachable as the framework's service, with the real click and impression targets.
    CrossPromoService& StartService(const std::string& extra = "") {
        const std::string json = std::string(R"({"CrossPromo": {"waterfallsSource": ")") + SilentSourceName +
                                 R"(", "prepareQueuesOnInit": false)" + extra + "}}";
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(json);
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        CrossPromoService::SetTypeListing([](const Engine::TypeInfo& contract) {
            static const std::set<std::string> kept = {
                "Vantrel.CrossPromo.Android.ClickTargetAndroid", "Vantrel.CrossPromo.ClickTargetWeb",
                "Vantrel.CrossPromo.DefaultImpressionTarget", "Tests.CrossPromo.WebView.NothingInstalledFilter"};
            std::vector<const Engine::TypeInfo*> types;
            for (const Engine::TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(contract).ToVector())
                if (kept.contains(type->FullName())) types.push_back(type);
            return types;
        });
        service = std::make_unique<CrossPromoService>();
        static_cast<ICoreService&>(*service).Initialize();
        CoreSeam::SetService<CrossPromoService>(service.get());
        return *service;
    }
    void StopService() {
        if (!service) return;
        CoreSeam::SetService<CrossPromoService>(nullptr);
        static_cast<ICoreService&>(*service).Deinitialize();
        service.reset();
        CrossPromoService::SetTypeListing(nullptr);
        CoreSeam::SetConfig(nullptr);
    }

    static std::string BaseUrl() { return _server->BaseUrl(); }
    static std::string Url(const std::string& path) { return _server->BaseUrl() + path; }
    static std::vector<Servers::ClickRoutes::Hit> Hits(const std::string& prefix = {}) { return _routes->Hits(prefix); }

    // The addresses opened with the system's open-URL call.
    static std::vector<std::string> OpenedUrls() {
        std::vector<std::string> opened;
        for (const Engine::DeviceCall& call : Engine::Device::history())
            if (call.name == "OpenURL" && !call.arguments.empty()) opened.push_back(call.arguments.front());
        return opened;
    }
    // The calls made of a Java class, as "Method(arg, arg)" with the arguments' log forms.
    static std::vector<std::string> JavaCalls(const std::string& className) {
        std::vector<std::string> calls;
        for (const Engine::JavaCall& call : Engine::JavaBridge::history()) {
            if (call.className != className || call.kind != Engine::JavaCallKind::Static) continue;
            std::string text = call.method + "(";
            for (std::size_t i = 0; i < call.args.size(); ++i)
                text += (i ? ", " : "") + call.args[i].ToString();
            calls.push_back(text + ")");
        }
        return calls;
    }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<EngineHostService> engineHost;
    std::unique_ptr<CrossPromoService> service;
    std::filesystem::path files;

private:
    static inline std::unique_ptr<Servers::HttpServer> _server;
    static inline std::unique_ptr<Servers::ClickRoutes> _routes;
    Engine::RuntimePlatform _savedPlatform = Engine::RuntimePlatform::LinuxPlayer;
    Android::AndroidStore::StoreAddresses _savedAddresses;
};

} // namespace Vantrel::CrossPromo::Testing
