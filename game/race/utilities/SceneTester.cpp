/*
 * Writes one log line on waking, with the object's name and its scene's name.
 */
#include "game/race/utilities/SceneTester.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

namespace Game {

ENGINE_REFLECT_BASES(SceneTester, "Game.SceneTester", BASES(Engine::Component));

void SceneTester::Awake() {
    Engine::Debug::Log(gameObject()->name() + " was created in scene " + gameObject()->scene().name());
}

} // namespace Game
