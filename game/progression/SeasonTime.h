#pragma once
// Monthly seasons (the battle pass and the rank ladder) end at 00:00 local time on the first day of a
// calendar month. The end is derived from the trusted clock's UTC now through the engine's local zone.
#include "engine/core/DateTime.h"

namespace Game {

// 00:00 local time on the first day of the calendar month after `nowUtc` (read in local time), as UTC.
Engine::DateTime StartOfNextLocalMonth(Engine::DateTime nowUtc);

} // namespace Game
