#include "framework/kernel/assets/AssetsConfigNode.h"

#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "framework/kernel/ArgumentException.h"

#include <algorithm>
#include <cctype>

namespace Vantrel::Assets {

ENGINE_REFLECT(AssetsServerConfig, "Vantrel.Assets.AssetsServerConfig", FIELD(url));
ENGINE_REFLECT(AssetsResourceVariant, "Vantrel.Assets.AssetsResourceVariant", FIELD(identifier),
               FIELD(resourceName), FIELD(requiredVersion), FIELD(serverRelativePath),
               FIELD(customServerConfig), FIELD(streamingAssetsPath), FIELD(versionInStreamingAssets),
               FIELD(sha256));
ENGINE_REFLECT(AssetsResource, "Vantrel.Assets.AssetsResource", FIELD(identifier), FIELD(defaultVariant),
               FIELD(variants));
ENGINE_REFLECT_BASES(AssetsConfigNode, "Vantrel.Assets.AssetsConfigNode", BASES(Config::ConfigNode),
                     FIELD(timeout), FIELD(temporaryResourcesRetention), FIELD(serverConfig),
                     FIELD(resources), FIELD(allowedHttpHosts), FIELD(maxDownloadBytes));
ENGINE_REFLECT_BASES(AssetsConfig, "Vantrel.Assets.AssetsConfig", BASES(AssetsConfigNode));

std::vector<AssetsResourceVariant*> AssetsResource::GetVariants() {
    std::vector<AssetsResourceVariant*> result;
    if (variants.empty()) {
        result.push_back(&defaultVariant);
    } else {
        for (AssetsResourceVariant& variant : variants)
            result.push_back(&variant);
    }
    return result;
}

AssetsResourceVariant& AssetsResource::GetVariant(const std::vector<std::string>& defaultVariants) {
    if (variants.empty()) return defaultVariant;
    for (AssetsResourceVariant& variant : variants) {
        if (std::find(defaultVariants.begin(), defaultVariants.end(), variant.identifier) !=
            defaultVariants.end())
            return variant;
    }
    throw ArgumentException("Resource with identifier \"" + identifier +
                            "\" contains at least one variant. None from default variants were found. Use "
                            "GetVariant with variantName instead.");
}

AssetsResourceVariant& AssetsResource::GetVariant(std::string_view variantIdentifier) {
    for (AssetsResourceVariant& variant : variants) {
        if (variant.identifier == variantIdentifier) return variant;
    }
    throw ArgumentException("Variant with identifier \"" + std::string(variantIdentifier) +
                            "\" does not exist in \"" + identifier + "\" resource.");
}

AssetsResource* AssetsConfigNode::FindResource(std::string_view name) {
    for (AssetsResource& resource : resources) {
        if (resource.identifier == name) return &resource;
    }
    return nullptr;
}

std::chrono::hours AssetsConfigNode::TemporaryResourcesRetention() {
    if (_retention == std::chrono::hours::min())
        _retention = std::chrono::hours(24) * temporaryResourcesRetention;
    return _retention;
}

bool AssetsConfigNode::IsUrlAllowed(std::string_view url) const {
    auto lower = [](std::string_view text) {
        std::string out(text);
        std::transform(out.begin(), out.end(), out.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return out;
    };
    const std::string address = lower(url);
    if (address.starts_with("https://")) return address.size() > 8;
    if (!address.starts_with("http://")) return false;
    std::string_view rest = std::string_view(address).substr(7);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (host.starts_with('[')) {
        host = host.substr(0, host.find(']') + 1);
    } else if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    return std::any_of(allowedHttpHosts.begin(), allowedHttpHosts.end(),
                       [&](const std::string& allowed) { return !host.empty() && lower(allowed) == host; });
}

} // namespace Vantrel::Assets
