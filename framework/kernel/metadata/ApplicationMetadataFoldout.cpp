/*
 * Fills a tester page with the application identifier, the store identifier reported by the
 * metadata service and the one stored in the configuration. The service and the configuration are
 * looked up anew on each call, and either may be absent.
 */
#include "framework/kernel/metadata/ApplicationMetadataFoldout.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/metadata/ApplicationMetadataConfigNode.h"
#include "framework/kernel/metadata/IApplicationMetadataService.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Metadata {

ENGINE_REFLECT_BASES(ApplicationMetadataFoldout, "Vantrel.Metadata.ApplicationMetadataFoldout",
                     BASES(TesterGUI::ITesterGUIFoldout));

void ApplicationMetadataFoldout::FillContent(TesterGUI::IElementFactory& content) {
    content.AddCopiableValue("App identifier", ::Engine::Application::identifier());
    IApplicationMetadataService* service = CoreSeam::GetService<IApplicationMetadataService>();
    const std::string storeIdentifier =
        service != nullptr ? service->StoreApplicationIdentifier() : std::string();
    // A missing service and an empty identifier both lead to the label, which names both causes.
    if (!storeIdentifier.empty()) {
        content.AddCopiableValue("StoreApplicationIdentifier", storeIdentifier);
    } else {
        content.AddLabel("StoreApplicationIdentifier: No metadata service or value not set");
    }
    std::shared_ptr<Config::Config> config = CoreSeam::Config();
    if (!config) return;
    // Read straight from the configuration, so this row appears even without a service; an empty
    // appStoreId still adds it.
    if (auto node = config->GetDeserializedPropertyTree<Configuration::ApplicationMetadataConfigNode>(
            Configuration::ApplicationMetadataConfigNode::ConfigKey))
        content.AddCopiableValue("AppStore Id (meta)", node->appStoreId);
}

} // namespace Vantrel::Metadata
