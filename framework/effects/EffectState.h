#pragma once

namespace Vantrel::Effects {

// The direction in which an effect or an effect group is playing. Stored in serialized data.
enum class EffectState { Idle = 0, Forward = 1, Reverse = 2 };

} // namespace Vantrel::Effects
