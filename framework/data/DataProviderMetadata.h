#pragma once

#include <string_view>

namespace Vantrel::Data {

// Versions a storage provider may keep beside its data.
struct DataProviderMetadata {
    static constexpr std::string_view MetadataKey = "dataProviderMetadata";

    int providerVersion = 0;
    int dataVersion = 0;
};

} // namespace Vantrel::Data
