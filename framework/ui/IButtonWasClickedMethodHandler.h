#pragma once

#include <string>

namespace Vantrel::UI {

// Takes the tracking ids of clicked framework buttons (the UI service relays them as an event).
class IButtonWasClickedMethodHandler {
public:
    virtual ~IButtonWasClickedMethodHandler() = default;

    virtual void ButtonWasClicked(const std::string& trackingId) = 0;
};

} // namespace Vantrel::UI
