#pragma once
// Reaches the framework's stored data from the command line: once the framework has started and the
// local data container has loaded, stores a text, then optionally pauses the application or saves the
// container; and prints a stored text.
#include "engine/core/Component.h"

#include <string>

namespace App {

class DataCheck final : public Engine::Component {
public:
    std::string setKey;
    std::string setValue;
    std::string printKey;
    bool pauseAfterSet = false;
    bool saveAfterSet = false;

protected:
    void Update() override;

private:
    bool done = false;
    // Frames left until the pause has reached every listener; negative when no pause is pending.
    int pauseFrames = -1;
};

} // namespace App
