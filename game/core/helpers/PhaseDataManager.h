#pragma once

#include "engine/core/Component.h"

namespace Game {

// A scene marker without data or behaviour.
class PhaseDataManager final : public Engine::Component {};

} // namespace Game
