#pragma once
// Test support for the ad units: a cross-promotion service of the program's own unit controllers,
// with the real impression target (its requests go to the loopback server's scripted routes), a click
// target that opens the store link through the device stand-in, no installed-app filter and the test
// binary's idle campaign source. Campaigns are handed to the controllers directly, their files already
// on the device.

#include "CampaignFixtures.h"
#include "CrossPromoNetworkTest.h"

#include "engine/core/Awaitable.h"
#include "engine/device/Device.h"
#include "framework/crosspromo/Content.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/IClickTarget.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo::Testing {

// Opens the campaign's store link; a test may hold the hand-off open.
class StoreOpenerClickTarget final : public IClickTarget {
public:
    static inline std::optional<Engine::CompletionSource<bool>> held;

    int Priority() const override { return 50; }
    void Initialize() override {}
    void Deinitialize() override {}
    Engine::Awaitable<bool> ExecuteClick(AdUnit, std::shared_ptr<IAdInfo> info) override {
        Engine::Device::OpenURL(info ? info->StoreUrl() : std::string());
        if (held) return held->Task();
        return Engine::FromResult(true);
    }
    Engine::Awaitable<bool> ExecuteClick(AdUnit unit, std::shared_ptr<IAdInfo> info, std::string,
                                         std::vector<std::string>) override {
        return ExecuteClick(unit, std::move(info));
    }
};

inline std::string TrackName(const std::string& app) { return "imp-" + app; }

class UnitServiceTest : public CrossPromoNetworkTest {
protected:
    void SetUp() override {
        CrossPromoNetworkTest::SetUp();
        Engine::Device::ClearHistory();
        StoreOpenerClickTarget::held.reset();
        CrossPromoService::SetTypeListing([](const Engine::TypeInfo& contract) {
            std::vector<const Engine::TypeInfo*> types;
            const char* name = nullptr;
            if (contract.FullName() == "Vantrel.CrossPromo.IImpressionTarget") name = "Vantrel.CrossPromo.DefaultImpressionTarget";
            if (contract.FullName() == "Vantrel.CrossPromo.IClickTarget") name = "UnitTests.CrossPromo.StoreOpenerClickTarget";
            if (name)
                if (const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(name)) types.push_back(type);
            return types;
        });
    }
    void TearDown() override {
        StopService();
        CrossPromoService::SetTypeListing(nullptr);
        CoreSeam::SetConfig(nullptr);
        CoreSeam::SetConfigSource(nullptr);
        StoreOpenerClickTarget::held.reset();
        Engine::Device::ClearHistory();
        CrossPromoNetworkTest::TearDown();
    }

    // Starts the service with `crossPromo` as the body of the "CrossPromo" node (after the source).
    void StartService(const std::string& crossPromo = "") {
        const std::string json = R"({"CrossPromo": {"waterfallsSource": "Tests.CrossPromo.FakeWaterfallsSource",)"
                                 R"( "prepareQueuesOnInit": false)" +
                                 (crossPromo.empty() ? std::string() : ", " + crossPromo) + "}}";
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(json);
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        service = std::make_unique<CrossPromoService>();
        static_cast<ICoreService&>(*service).Initialize();
        CoreSeam::SetService<CrossPromoService>(service.get());
    }
    void StopService() {
        if (!service) return;
        CoreSeam::SetService<CrossPromoService>(nullptr);
        static_cast<ICoreService&>(*service).Deinitialize();
        service.reset();
    }

    // A campaign of `app` whose one creative is the file at `path`; its impressions go to the scripted
    // route TrackName(app).
    WaterfallEntry Campaign(const std::string& app, const std::string& path, const std::string& placement = "default") {
        WaterfallEntry entry;
        entry.internalId = app;
        entry.bundleId = app;
        entry.displayName = app;
        entry.targetPlacement = placement;
        entry.storeUrl = "market://details?id=" + app;
        entry.impressionUrls = UrlList{Url(TrackName(app))};
        entry.clickUrls = UrlList{Url("click-" + app)};
        auto asset = MakeAsset("https://cdn.example/" + app + "/creative");
        asset->LocalUri = path;
        entry.contents.emplace_back(nullptr, asset);
        _routesToAnswer.push_back(TrackName(app));
        return entry;
    }
    void Deliver(AdUnit unit, const std::vector<WaterfallEntry>& entries) {
        for (const std::string& name : _routesToAnswer)
            Routes().Script(name, {Step::Answer(200)});
        service->GetAdUnitController(unit)->SetWaterfallsData(entries);
    }
    static std::size_t Impressions(const std::string& app) { return Routes().Requests(TrackName(app)).size(); }
    static std::vector<std::string> OpenedUrls() {
        std::vector<std::string> urls;
        for (const Engine::DeviceCall& call : Engine::Device::history())
            if (call.name == "OpenURL" && !call.arguments.empty()) urls.push_back(call.arguments[0]);
        return urls;
    }

    std::unique_ptr<CrossPromoService> service;

private:
    std::vector<std::string> _routesToAnswer;
};

} // namespace Vantrel::CrossPromo::Testing
