#pragma once

namespace Vantrel::UI {

// A window that takes a back request (the back key) itself while it has the focus.
class IBackRequestHandler {
public:
    virtual ~IBackRequestHandler() = default;
    virtual void ProcessBackRequest() = 0;
};

} // namespace Vantrel::UI
