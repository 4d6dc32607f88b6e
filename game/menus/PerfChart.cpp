/*
 * Registers the panel's chart, label and tag references as reflected fields; the class adds no
 * behaviour of its own here.
 */
#include "game/menus/PerfChart.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/RadarChart.h"

namespace Game {

ENGINE_REFLECT_BASES(PerfChart, "Game.PerfChart", BASES(Engine::Component), FIELD(radarChart), FIELD(netPerfLabels),
                     FIELD(bonusPerfLabels), FIELD(tags));

} // namespace Game
