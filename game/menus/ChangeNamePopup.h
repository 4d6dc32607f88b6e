#pragma once
// The player's public name: the first change is free, each later one costs `price` gems, taken before
// the service is asked and given back when the service refuses or cannot be reached. It also serves as
// the one-time name confirmation before the first league match (confirmation mode). Registered under
// the key "ChangeNamePopup".
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/menus/PopupWindow.h"
#include "game/online/EncryptedClient.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class Button;
class GameObject;
} // namespace Engine
namespace Vantrel::UI {
class InputField;
class Label;
} // namespace Vantrel::UI

namespace Game {

class ChangeNamePopup final : public PopupWindow {
public:
    static constexpr const char* Key = "ChangeNamePopup";
    static constexpr std::string_view DataContainerKey = "Settings";
    static constexpr std::string_view UsernameUpdateTimesKey = "UsernameUpdateTimes";

    Engine::Ref<Vantrel::UI::InputField> inputField;
    Engine::Ref<Engine::GameObject> okButton;     // confirmation mode
    Engine::Ref<Engine::GameObject> freeButton;   // a change that costs nothing
    Engine::Ref<Engine::GameObject> changeButton; // a change for `price` gems
    Engine::Ref<Engine::GameObject> loadingButton;
    Engine::Ref<Vantrel::UI::Label> priceLabel;
    Engine::Ref<Engine::Button> randomBtn;
    Engine::Ref<Engine::Button> cancelBtn;
    Engine::Ref<Engine::Button> backdropBtn;
    int price = 100; // gems

    // The window "ChangeNamePopup" of the UI service, fetched once and kept; null when there is none.
    static ChangeNamePopup* Instance();

    // -1: the name was never confirmed; 0: confirmed, the next change is free; 1 or more: the changes
    // made. A write saves at once.
    static int UsernameUpdateTimes();
    static void SetUsernameUpdateTimes(int times);
    static bool UsernameConfirmed() { return UsernameUpdateTimes() >= 0; }
    static bool ShouldPay() { return UsernameUpdateTimes() > 0; }

    // Stores the mode and the action OK runs, and shows the popup with click-away allowed.
    void Show(bool confirmation, std::function<void()> callback);

    // The field's text without characters outside the basic multilingual plane (emoji) and without
    // "<" and ">".
    static std::string CleanName(std::string_view text);

    // Each change of the field's text: the text cleaned in place.
    void OnValueChange();
    void OnEndEdit(const std::string& newName);
    void OnRandomClick();
    // The OK, free and change buttons.
    void OnOkClick();
    void OnCancelClick();

    const std::string& EnteredName() const { return _enteredName; }
    bool Confirmation() const { return _confirmation; }
    static bool Requesting() { return s_requesting; }
    // Back to a new process's state: no request waiting (tests).
    static void ResetStaticState() { s_requesting = false; }

    using PopupWindow::Show;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateButtons();
    // The count after a confirmed name: 0 in confirmation mode, one more when the name changed.
    void CountChange(const std::string& previousName);
    void OnRequestError(const EncryptedClient::RequestError& error, int takenGems);
    void OnFieldEndEdit(const std::string& text);

    std::string _enteredName;
    bool _confirmation = false;
    static inline bool s_requesting = false;
};

} // namespace Game
