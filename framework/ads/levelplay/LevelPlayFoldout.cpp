/*
 * Fills the LevelPlay tester page from the configuration section, the SDK and the list of packaged
 * adapters. The configuration values and the two SDK buttons are added in either case, while the
 * copy button and the version rows need a non-empty adapter list. Button callbacks can run after
 * FillContent has returned, so they capture nothing or hold their own copy of the text.
 */
#include "framework/ads/levelplay/LevelPlayFoldout.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "framework/ads/levelplay/LevelPlayAdapterVersionInfo.h"
#include "framework/ads/levelplay/LevelPlayConfigNode.h"
#include "framework/ads/levelplay/LevelPlayUtils.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"
#include "sdk/mediation/IronSource.h"

namespace Vantrel::Advertisements::LevelPlay {

ENGINE_REFLECT_BASES(LevelPlayFoldout, "Vantrel.Advertisements.LevelPlay.LevelPlayFoldout",
                     BASES(TesterGUI::ITesterGUIFoldout));

void LevelPlayFoldout::FillContent(TesterGUI::IElementFactory& factory) {
    std::shared_ptr<LevelPlayConfigNode> node =
        CoreSeam::GetConfig().GetConfigNode<LevelPlayConfigNode>(LevelPlayConfigNode::ConfigKey);
    // Without a section the page shows the class defaults, so both App Key and AdMob ID read
    // "invalid".
    if (!node) node = std::make_shared<LevelPlayConfigNode>();
    factory.AddCopiableValue("App Key", node->appKey);
    factory.AddCopiableValue("AdMob ID", node->adMobAppId);
    factory.AddCopiableValue("Service ID", node->serviceId);

    factory.AddButton("Test Suite", [] {
        // Launching waits for the SDK's start; the integration check below calls the agent
        // directly.
        LevelPlayUtils::EnsureIronSourceIsInitialized([] {
            Engine::Debug::Log("[IronSource] Launching test suite.");
            Sdk::Mediation::IronSource::Agent().launchTestSuite();
        });
    });
    factory.AddButton("Validate Integration", [] {
        Engine::Debug::Log("[IronSource] Validating integration. (check native logs)");
        Sdk::Mediation::IronSource::Agent().validateIntegration();
    });

    const std::vector<LevelPlayAdapterVersionInfo> adapters = LevelPlayAdapterVersionInfo::AdapterList();
    if (adapters.empty()) {
        factory.AddLabel("Adapter info not available.\nThis is normal when running in editor.");
        return;
    }
    std::string copied = "Android adapters:\n";
    for (const LevelPlayAdapterVersionInfo& adapter : adapters) copied += adapter.name + ": " + adapter.version + "\n";
    // Captured by value because the local string is gone once FillContent returns.
    factory.AddButton("Copy adapter versions:", [copied] {
        Engine::Device::SetClipboard(copied);
        Engine::Debug::Log("Copied adapter info");
    });
    for (const LevelPlayAdapterVersionInfo& adapter : adapters)
        factory.AddCopiableValue("", adapter.name + " " + adapter.version);
}

} // namespace Vantrel::Advertisements::LevelPlay
