#pragma once

namespace Vantrel {

// Decides whether remote configuration patches may change the object in place.
class IExternalUpdateController {
public:
    virtual ~IExternalUpdateController() = default;

    // False keeps the object as it was built until it is read afresh.
    virtual bool WantsExternalUpdates() const = 0;
};

} // namespace Vantrel
