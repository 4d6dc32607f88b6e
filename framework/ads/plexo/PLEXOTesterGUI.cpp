/*
 * Fills two tester pages with buttons that try out the Firebase services and the ads facade by
 * hand. Filling a page only registers labels and handlers; services are looked up and the facade
 * is called when a button is pressed, so each press sees what is running at that moment. Answers
 * go to the page as labels or to the log, and no state is kept between presses.
 */
#include "framework/ads/plexo/PLEXOTesterGUI.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "framework/ads/plexo/PLEXO.h"
#include "framework/analytics/firebase/FirebaseParameters.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/remoteconfig/IFirebaseRemoteConfigService.h"

namespace Vantrel::TesterGUI::PLEXO {

ENGINE_REFLECT_BASES(FirebaseFoldout, "Vantrel.TesterGUI.PLEXO.FirebaseFoldout", BASES(ITesterGUIFoldout));
ENGINE_REFLECT_BASES(PLEXOAdsTesterGUI, "Vantrel.TesterGUI.PLEXO.PLEXOAdsTesterGUI", BASES(ITesterGUIFoldout));

using Facade = ::Orvik::HyperCasual::PLEXO;

void FirebaseFoldout::FillContent(IElementFactory& factory) {
    IElementFactory* page = &factory;
    // The handler runs on a later press, so it keeps a pointer to the factory, which has to
    // outlive the button.
    factory.AddButton("Test Event", [page] {
        Firebase::IFirebaseService* service = CoreSeam::GetService<Firebase::IFirebaseService>();
        page->AddLabel(Engine::Format("  var service = Core.GetService<IFirebaseService>(); return exists ? {0}",
                                      service != nullptr));
        page->AddLabel(R"(valueDict =  { { "keyA", 1.0f }, { "keyB", "val2" }, { "keyC", 15 } };)");
        page->AddLabel(R"(Core.GetService<IFirebaseService>().LogEvent("testEvent", valueDict)");
        // The labels above are written first, so the page shows the lookup's result even when
        // there is no service to send to.
        if (!service) return;
        Firebase::FirebaseEventParameters parameters;
        // One value each of float, text and integer, so a single event covers the three parameter
        // types.
        parameters.Set("keyA", 1.0f).Set("keyB", "val2").Set("keyC", 15);
        service->LogEvent("testEvent", parameters);
    });
    factory.AddButton("Fetch Remote Config", [page] {
        auto* remote = CoreSeam::GetService<Firebase::IFirebaseRemoteConfigService>();
        if (!remote) {
            Log::Info("No FirebaseRemoteConfig");
            return;
        }
        // The answer arrives through the callbacks, which write to the log only and so do not
        // depend on the page still being there.
        remote->FetchRemoteConfig(
            [](const Firebase::RemoteConfigValues& values) {
                Engine::Debug::Log("[FirebaseTester]: Config Received :\n");
                for (const auto& [key, value] : values) Engine::Debug::Log("Firebase: " + key + "=" + value);
            },
            [] { Engine::Debug::Log("[FirebaseTester]: Fetch failed"); });
        // Tells that the fetch was requested, not that values have arrived.
        page->LogResult("Core.GetService<IFirebaseRemoteConfigService>().FetchRemoteConfig(); called");
    });
}

void PLEXOAdsTesterGUI::FillContent(IElementFactory& factory) {
    factory.AddButton("Show Rewarded Video", [] { Facade::ShowRewarded("default"); });
    factory.AddButton("Show Interstitial", [] { Facade::ShowInterstitial("default"); });
    factory.AddButton("Show Banner", [] { Facade::ShowBanner(); });
    factory.AddButton("Hide Banner", [] { Facade::HideBanner(); });
    factory.AddLabel("IsReady");
    factory.AddButton("Is Rewarded ready", [] {
        // When no ad is ready, the question itself asks the controller to prepare, so a first
        // press can log False and a later one True.
        Engine::Debug::Log(Facade::IsRewardedReady("default", false) ? "True" : "False");
    });
    factory.AddButton("Is Interstitial ready", [] {
        Engine::Debug::Log(Facade::IsInterstitialReady("default") ? "True" : "False");
    });
}

} // namespace Vantrel::TesterGUI::PLEXO
