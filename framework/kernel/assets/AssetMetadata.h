#pragma once

#include <cstdint>
#include <string>

namespace Vantrel::Assets {

// The sidecar of one cached download: the version it was fetched for, the content type it came with
// and the extension that type added to its name.
class AssetMetadata {
public:
    std::uint32_t fileVersion = 0;
    std::string mimeType;      // the "Content-Type" header as received; empty when absent
    std::string fileExtension; // with its leading dot, or ""
};

} // namespace Vantrel::Assets
