/*
 * Keeps one build-information node for the process, loaded on first access and dropped by
 * ClearCache. The returned reference is to the cache slot itself, so a caller that needs the node
 * beyond ClearCache has to copy the pointer.
 */
#include "framework/kernel/metadata/BuildInfo.h"

#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Metadata {

namespace {
std::shared_ptr<BuildInfoConfigNode>& Cached() {
    static std::shared_ptr<BuildInfoConfigNode> node;
    return node;
}
} // namespace

const std::shared_ptr<BuildInfoConfigNode>& BuildInfo::ConfigNode() {
    std::shared_ptr<BuildInfoConfigNode>& node = Cached();
    if (!node) {
        std::shared_ptr<Config::Config> config = CoreSeam::Config();
        node = config
                   ? config->GetDeserializedPropertyTree<BuildInfoConfigNode>(BuildInfoConfigNode::ConfigKey)
                   : nullptr;
        if (!node) node = std::make_shared<BuildInfoConfigNode>();
        // Init parses the date text; without it DateTime() would stay at the minimum date.
        node->Init();
    }
    return node;
}

void BuildInfo::ClearCache() {
    Cached().reset();
}

} // namespace Vantrel::Metadata
