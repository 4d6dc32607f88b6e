// The ads service as the game's kernel builds it: the game's build holds one real controller per
// ad-unit kind.
#include "engine/core/EngineTestWorld.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/InterstitialController.h"
#include "framework/ads/RewardedController.h"
#include "framework/ads/banners/BannerController.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <gtest/gtest.h>

namespace {

using namespace Vantrel;
using namespace Vantrel::Advertisements;

// The game suite runs unlinked from the process-wide Core; this test starts it on purpose.
struct LinkedToCore {
    LinkedToCore() { CoreSeam::SetLinkedToCore(true); }
    ~LinkedToCore() { CoreSeam::SetLinkedToCore(false); }
};

TEST(AdsInTheGame, TheKernelBuiltServiceHoldsTheRealControllers) {
    LinkedToCore linked;
    Utility::ThreadUtility::SetMainThreadId();
    Engine::Testing::TestWorld world;
    world.Step();
    {
        Vantrel::Testing::LogCapture quiet;
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter([](const Engine::TypeInfo& type) {
            return type.FullName().starts_with("Vantrel.Engine.IEngineHostService") ||
                   type.FullName().starts_with("Vantrel.Engine.EngineHostService") ||
                   type.FullName().starts_with("Vantrel.Advertisements.IAdvertisementsService") ||
                   type.FullName().starts_with("Vantrel.Advertisements.AdvertisementsService");
        });
        Core::Initialize();
    }
    auto* service = Core::GetService<IAdvertisementsService>();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_NE(dynamic_cast<InterstitialController*>(
                  AdvertisementsServiceExtensions::GetInterstitialController(*service)),
              nullptr);
    EXPECT_NE(dynamic_cast<Rewarded::RewardedController*>(
                  AdvertisementsServiceExtensions::GetRewardedController(*service)),
              nullptr);
    auto* banner = dynamic_cast<Banners::BannerController*>(
        AdvertisementsServiceExtensions::GetBannerController(*service));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->RefreshTime(), 25000);
    // Each unit reached the service for its selector.
    EXPECT_NE(banner->CurrentSelector(), nullptr);
    // Each unit prepares by itself on the next frame and finds the discovered providers: it has a
    // current provider (the mediation's, which waits for its SDK; that service is not started here).
    world.Step(3);
    EXPECT_NE(banner->State(), AdState::Default);
    {
        Vantrel::Testing::LogCapture quiet;
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter({});
    }
}

} // namespace
