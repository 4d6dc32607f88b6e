/*
 * Finds the first of the current local month and steps one month on, so December rolls into
 * January.
 */
#include "game/progression/SeasonTime.h"

namespace Game {

Engine::DateTime StartOfNextLocalMonth(Engine::DateTime nowUtc) {
    Engine::DateTime local = nowUtc.ToLocalTime();
    Engine::DateTime first = Engine::MakeDateTime(local.Year(), static_cast<unsigned>(local.Month()), 1u, 0, 0, 0, 0, Engine::DateTimeKind::Local);
    return first.AddMonths(1).ToUniversalTime();
}

} // namespace Game
