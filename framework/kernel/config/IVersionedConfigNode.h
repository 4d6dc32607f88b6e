#pragma once

namespace Vantrel::Config {

// A configuration node whose stored settings may follow an older layout.
class IVersionedConfigNode {
public:
    virtual ~IVersionedConfigNode() = default;

    // Migrates the settings to the current layout; true when anything changed.
    virtual bool UpgradeVersion() = 0;
};

} // namespace Vantrel::Config
