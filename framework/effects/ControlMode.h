#pragma once

namespace Vantrel::Effects {

// How an effect is driven: by game code, or by the show and hide transition of the UI element above it.
// Stored in serialized data.
enum class ControlMode { Independent = 0, Transition = 1, TransitionShow = 2, TransitionHide = 3 };

} // namespace Vantrel::Effects
