#pragma once
// Reports a click (or submit) on its object for the analytics, with the template's three strings.
#include "engine/core/Component.h"
#include "engine/ui/EventSystemHandlers.h"

#include <string>

namespace Game {

class ButtonReport final : public Engine::Component, public Engine::IPointerClickHandler, public Engine::ISubmitHandler {
public:
    std::string label;
    std::string category;
    std::string value;

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnSubmit(Engine::BaseEventData& eventData) override;
};

} // namespace Game
