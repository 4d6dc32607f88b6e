/*
 * Registers the BoxType values with reflection by name, from None to Ultimate; Count is not among
 * them.
 */
#include "game/core/types/BoxType.h"

#include "engine/core/Reflect.h"

namespace Game {

ENGINE_REFLECT_ENUM(BoxType, "Game.BoxType", VALUE(None), VALUE(Normal), VALUE(Advanced), VALUE(Rare), VALUE(Epic),
                    VALUE(Elite), VALUE(Champion), VALUE(Sponsored), VALUE(Promotion), VALUE(Free), VALUE(Super),
                    VALUE(Ultimate));

} // namespace Game
