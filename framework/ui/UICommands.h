#pragma once

#include <string>

namespace Vantrel::UI {

// Event commands that show and hide a registered window by its key.
class UICommands {
public:
    static void ShowWindow(std::string windowKey);
    static void HideWindow(std::string windowKey);
};

} // namespace Vantrel::UI
