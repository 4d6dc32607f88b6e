/*
 * Passes label, category and value to UIManager when its object is left-clicked or submitted;
 * clicks with other buttons are dropped, while a submit is reported without a button check.
 */
#include "game/menus/ButtonReport.h"

#include "engine/core/Reflect.h"
#include "engine/ui/PointerEventData.h"
#include "game/menus/UIManager.h"

namespace Game {

ENGINE_REFLECT_BASES(ButtonReport, "Game.ButtonReport", BASES(Engine::Component), FIELD(label), FIELD(category),
                     FIELD(value));

void ButtonReport::OnPointerClick(Engine::PointerEventData& eventData) {
    if (eventData.button() == Engine::PointerEventData::InputButton::Left)
        UIManager::ReportElementClick(label, category, value);
}

void ButtonReport::OnSubmit(Engine::BaseEventData&) {
    UIManager::ReportElementClick(label, category, value);
}

} // namespace Game
