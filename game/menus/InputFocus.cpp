/*
 * Polls the field once a frame until it is active and interactable, then selects it, if there is
 * an event system, and starts editing.
 */
#include "game/menus/InputFocus.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/InputField.h"

namespace Game {

Engine::Routine FocusInputField(Engine::Ref<Vantrel::UI::InputField> field, bool nextFrame) {
    if (nextFrame) co_yield Engine::Wait::NextFrame();
    for (;;) {
        // Tested again after each wait, because the popup may have destroyed the field meanwhile.
        if (!field) co_return;
        if (field->IsActive() && field->IsInteractable()) {
            if (Engine::EventSystem* events = Engine::EventSystem::current())
                events->SetSelectedGameObject(field->gameObject());
            field->ActivateInputField();
            field->MoveTextEnd(false);
            co_return;
        }
        co_yield Engine::Wait::NextFrame();
    }
}

} // namespace Game
