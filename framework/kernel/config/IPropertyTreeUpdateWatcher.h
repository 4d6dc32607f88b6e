#pragma once

namespace Vantrel::Config {

// An object built from the whole configuration document, told when the document's tree changed.
class IPropertyTreeUpdateWatcher {
public:
    virtual ~IPropertyTreeUpdateWatcher() = default;

    virtual void OwnerPropertyTreeUpdated() = 0;
};

} // namespace Vantrel::Config
