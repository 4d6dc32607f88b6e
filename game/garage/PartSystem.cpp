#include "game/garage/PartSystem.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(PartType, "Game.PartType", VALUE(Engine), VALUE(Armor), VALUE(Melee), VALUE(Ranged));
ENGINE_REFLECT_ENUM(PartRarity, "Game.PartRarity", VALUE(Common), VALUE(Rare), VALUE(Epic));
ENGINE_REFLECT_ENUM(PartStatusSource, "Game.PartStatusSource", VALUE(Box), VALUE(Ranks), VALUE(BattlePass),
                    VALUE(Upgrade), VALUE(Install), VALUE(Uninstall), VALUE(Debug));

} // namespace Game
