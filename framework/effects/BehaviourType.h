#pragma once

namespace Vantrel::Effects {

// What one time window of an effect does. Stored in serialized data.
enum class BehaviourType { Play = 0, PlayReverse = 1, Wait = 2, Loop = 3 };

} // namespace Vantrel::Effects
