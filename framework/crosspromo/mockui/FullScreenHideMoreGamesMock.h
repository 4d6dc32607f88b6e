#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine::UIElements {
class Button;
}

namespace Vantrel::CrossPromo::MockUI {

// A stand-in full-screen cover for trying the more-games flow without the Java page: its object stays
// across scene loads, and the first button of the object's UI document raises Clicked and removes the
// object.
class FullScreenHideMoreGamesMock final : public ::Engine::Component {
public:
    ~FullScreenHideMoreGamesMock() override;

    ::Engine::Event<> Clicked;

protected:
    void Awake() override;

private:
    void OnButtonClicked();

    ::Engine::UIElements::Button* _button = nullptr;
};

} // namespace Vantrel::CrossPromo::MockUI
