#pragma once
// A yes/no question over the race (restart? quit?): a title, a message and two buttons with texts of
// their own. Accepting runs the accept call, declining or clicking beside the panel runs the decline call;
// either closes the popup. Registered under the key "ConfirmPopup".
#include "engine/core/Object.h"
#include "framework/ui/ModalWindow.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class ConfirmPopup final : public Vantrel::UI::ModalWindow {
public:
    static constexpr const char* Key = "ConfirmPopup";

    Engine::Ref<Vantrel::UI::Label> titleLabel;
    Engine::Ref<Vantrel::UI::Label> messageLabel;
    Engine::Ref<Vantrel::UI::Label> okLabel;
    Engine::Ref<Vantrel::UI::Label> cancelLabel;
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::Button> backgroundButton; // the click beside the panel

    // The registered popup; null when none is registered.
    static ConfirmPopup* Get();
    // Shows the popup with these text keys; false when there is no popup to show.
    static bool Ask(const std::string& title, const std::string& message, const std::string& okText,
                     std::function<void()> onOk, const std::string& cancelText, std::function<void()> onCancel,
                     bool clickAway);

    void OnOkClick();
    void OnCancelClick();
    void OnBackgroundClick();

protected:
    void Awake() override;

private:
    void Close(std::function<void()> then);

    std::function<void()> _onOk;
    std::function<void()> _onCancel;
    bool _clickAway = true;
};

} // namespace Game
