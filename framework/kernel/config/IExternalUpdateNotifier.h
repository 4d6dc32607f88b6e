#pragma once

namespace Vantrel {

// Told after a remote configuration patch has changed the object in place.
class IExternalUpdateNotifier {
public:
    virtual ~IExternalUpdateNotifier() = default;

    // Called once the patch has given every changed field its new value.
    virtual void NotifyUpdatedExternally() = 0;
};

} // namespace Vantrel
