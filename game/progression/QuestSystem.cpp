#include "game/progression/QuestSystem.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(QuestSystem::Type, "Game.QuestSystem+Type", VALUE(RaceTimes), VALUE(FirstPlaceTimes),
                    VALUE(PerfectStartTimes), VALUE(DriftMeters), VALUE(NitroDuration), VALUE(FullNitroTimes),
                    VALUE(JumpDuration), VALUE(DestroyEnemyTimes), VALUE(CarUpgradeTimes), VALUE(PartUpgradeTimes),
                    VALUE(BoxOpenTimes), VALUE(ConsumeCoins));

} // namespace Game
