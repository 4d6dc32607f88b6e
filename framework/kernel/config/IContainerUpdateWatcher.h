#pragma once

namespace Vantrel::Config {

// An object built from the whole configuration document, told when the document changed.
class IContainerUpdateWatcher {
public:
    virtual ~IContainerUpdateWatcher() = default;

    virtual void OwnerContainerUpdated() = 0;
};

} // namespace Vantrel::Config
