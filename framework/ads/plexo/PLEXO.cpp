#include "framework/ads/plexo/PLEXO.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/World.h"

namespace Orvik::HyperCasual {

ENGINE_REFLECT_BASES(PLEXO, "Orvik.HyperCasual.PLEXO", BASES(Engine::Component));

namespace {
// Tests false once the object is gone (with its world), so the next run starts afresh.
Engine::Ref<PLEXO> s_instance;
// A start already under way: a handler of the start event that starts again is ignored.
bool s_starting = false;
} // namespace

void PLEXO::StartPLEXO() {
    if (s_instance || s_starting || !Engine::World::HasCurrent()) return;
    s_starting = true;
    struct Done {
        ~Done() { s_starting = false; }
    } done;
    InitializationStartEvent.Invoke();
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    s_instance = object->AddComponent<PLEXO>();
}

PLEXO* PLEXO::Instance() {
    return s_instance.get();
}

} // namespace Orvik::HyperCasual
