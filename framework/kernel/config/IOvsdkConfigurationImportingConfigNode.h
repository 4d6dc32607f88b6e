#pragma once

#include "framework/kernel/config/IOvsdkConfigurationImporter.h"

namespace Vantrel::Config {

// A configuration node that can take its values from the legacy SDK configuration (editor time).
class IOvsdkConfigurationImportingConfigNode {
public:
    virtual ~IOvsdkConfigurationImportingConfigNode() = default;
    // True when the import succeeded.
    virtual bool ImportConfigurationFromOvsdk(IOvsdkConfigurationImporter& importer) = 0;
};

} // namespace Vantrel::Config
