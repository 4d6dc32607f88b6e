#include "game/race/controls/TouchController.h"

#include "game/core/storage/Storage.h"

namespace Game {

namespace {
auto ModeProperty() {
    return Tamsol::Storage::Storage::GetProperty<int>("AutopilotMode", 0, "Settings");
}
} // namespace

TouchController::Autopilot TouchController::AutopilotMode() {
    return static_cast<Autopilot>(ModeProperty()->Value());
}

void TouchController::SetAutopilotMode(Autopilot mode) {
    auto property = ModeProperty();
    property->SetValue(static_cast<int>(mode));
    property->Save();
}

} // namespace Game
