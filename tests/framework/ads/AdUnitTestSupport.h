#pragma once
// Test support for the ad-unit controllers: two provider families the controllers find by discovery
// (test providers, so created only with "useDummyProvidersOnDevice"), and a fixture with a stepped
// world, an engine host, the ads service and the ads section of the configuration.
#include "../kernel/FakeEngineHost.h"
#include "../kernel/LogCapture.h"
#include "AdsTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/Time.h"
#include "framework/ads/AdvertisementsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::Testing {

// A scripted provider of the first family; its banner can be hidden and destroyed (each reports
// Hidden).
template <class T>
class DiscoveredProvider : public ScriptedProvider<T>,
                           public IDummyProvider,
                           public IHideableAdProvider,
                           public IDestroyableAdProvider {
public:
    int hideCalls = 0;
    int destroyCalls = 0;
    bool throwOnHide = false;
    bool throwOnDeinitialize = false;

    void Deinitialize() override {
        ScriptedProvider<T>::Deinitialize();
        if (throwOnDeinitialize) throw std::runtime_error("deinitialize exploded");
    }
    void Hide() override {
        ++hideCalls;
        if (throwOnHide) throw std::runtime_error("hide exploded");
        this->Report(AdState::Hidden);
    }
    void Destroy() override {
        ++destroyCalls;
        this->Report(AdState::Hidden);
    }
};

// While set, providers of the second family throw from Initialize.
inline bool& SecondFamilyInitializeThrows() {
    static bool throws = false;
    return throws;
}

// The second family: after the first in registry order.
template <class T> class SecondDiscoveredProvider final : public DiscoveredProvider<T> {
public:
    void Initialize() override {
        if (SecondFamilyInitializeThrows()) throw std::runtime_error("initialize exploded");
        DiscoveredProvider<T>::Initialize();
    }
};

// The ads section the controller tests run with: first-ready selectors, test providers allowed.
std::string ControllerTestSection(bool autoPrepare, bool useDummyProviders = true,
                                  bool destroyBannersOnFocusLost = false);

class AdUnitTest : public ::testing::Test {
protected:
    using Severity = FilteredLogger::Severity;

    void SetUp() override {
        static_cast<ICoreServiceBase&>(host).Initialize();
        CoreSeam::SetEngineHost(&host);
        CoreSeam::SetService<AdvertisementsService>(&service);
        service.SetFullscreenAdShown(service.FullscreenAdShown() + [this](bool shown) {
            journal.push_back(shown ? "shown True" : "shown False");
        });
    }
    void TearDown() override {
        for (auto& controller : controllers)
            controller->Deinitialize();
        controllers.clear();
        // Lets what the controllers left (a banner's refresh wait) end before the next test.
        world.Step(20, 0.05);
        CoreSeam::SetService<AdvertisementsService>(nullptr);
        CoreSeam::SetEngineHost(nullptr);
        static_cast<ICoreServiceBase&>(host).Deinitialize();
        config.reset();
    }

    void Configure(const std::string& section) { config = std::make_unique<AdsConfig>(section); }

    // A controller made and initialized as the service would; it lives until the test ends.
    template <class C> C& Make() {
        auto made = std::make_unique<C>();
        C& controller = *made;
        controllers.push_back(std::move(made));
        controller.Initialize();
        KeepTestProvidersOnly<IInterstitialAdResult>(controller);
        KeepTestProvidersOnly<IRewardedAdResult>(controller);
        KeepTestProvidersOnly<IBannerAdResult>(controller);
        return controller;
    }

    // The controller tests run on the test providers alone: the program's mediation providers, which
    // every controller also finds, are dropped before the unit's first preparation.
    template <class T> static void KeepTestProvidersOnly(IAdUnitControllerBase& controller) {
        auto* unit = dynamic_cast<IAdUnitController<T>*>(&controller);
        if (!unit) return;
        // The list is the controller's own, not a constant one.
        auto& providers = const_cast<std::vector<ProviderPtr<T>>&>(unit->Providers());
        std::erase_if(providers, [](const ProviderPtr<T>& provider) {
            return std::dynamic_pointer_cast<IDummyProvider>(provider) == nullptr;
        });
    }

    // The controller's providers of each family, in list order.
    template <class T>
    static std::shared_ptr<DiscoveredProvider<T>> ProviderAt(const IAdUnitController<T>& controller,
                                                             std::size_t index) {
        if (index >= controller.Providers().size()) return nullptr;
        return std::dynamic_pointer_cast<DiscoveredProvider<T>>(controller.Providers()[index]);
    }

    // Records the controller's events into the journal.
    template <class T> void Record(IAdUnitController<T>& controller) {
        controller.WillShow() += [this] { journal.push_back("WillShow"); };
        controller.Showing() += [this] { journal.push_back("Showing"); };
        controller.Clicked() += [this] { journal.push_back("Clicked"); };
        controller.ShowFailed() += [this] { journal.push_back("ShowFailed"); };
        controller.Ready() += [this] { journal.push_back("Ready"); };
        controller.PrepareFailed() += [this] { journal.push_back("PrepareFailed"); };
        controller.Finished() += [this](std::shared_ptr<T>) { journal.push_back("Finished"); };
    }

    static double Now() { return Engine::Time::realtimeSinceStartupAsDouble(); }

    Engine::Testing::TestWorld world;
    Vantrel::Testing::FakeEngineHost host;
    std::unique_ptr<AdsConfig> config;
    AdvertisementsService service;
    std::vector<std::unique_ptr<IAdUnitControllerBase>> controllers;
    std::vector<std::string> journal;
};

} // namespace Vantrel::Advertisements::Testing
