/*
 * Keeps a raycaster registered with the UI system while enabled; disabling skips the removal when
 * Find gives no system.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/core/Reflect.h"

#include "engine/ui/UISystem.h"

namespace Engine {

void BaseRaycaster::OnEnable() {
    UISystem::Current().AddRaycaster(this);
}

void BaseRaycaster::OnDisable() {
    if (UISystem* ui = UISystem::Find()) ui->RemoveRaycaster(this);
}

ENGINE_REFLECT_BASES(BaseRaycaster, "Engine.BaseRaycaster", BASES(UIBehaviour));

} // namespace Engine
