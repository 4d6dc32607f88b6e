#include "framework/ui/PurgeableUIHierarchy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace Vantrel::UI::Internal {

void PurgeableUIHierarchy::Purge() {
    ::Engine::Object::Destroy(gameObject());
}

} // namespace Vantrel::UI::Internal

ENGINE_REFLECT_BASES(Vantrel::UI::Internal::PurgeableUIHierarchy, "Vantrel.UI.Internal.PurgeableUIHierarchy",
                     BASES(Engine::Component));
