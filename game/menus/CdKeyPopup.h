#pragma once
// The gift-code entry: the player types a code, the match service tells what it grants and whether it
// was used, the service redeems it, and only then are the rewards credited. The code's group is kept,
// so that this device redeems at most one code of a group. Registered under the key "CdKeyPopup".
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/menus/PopupWindow.h"
#include "game/online/EncryptedClient.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

namespace Engine {
class Button;
}
namespace Vantrel::UI {
class InputField;
}

namespace Game {

class CdKeyPopup final : public PopupWindow {
public:
    static constexpr const char* Key = "CdKeyPopup";
    static constexpr std::string_view DataContainerKey = "General";
    static constexpr std::string_view UsedCdKeyGroupsKey = "UsedCdKeyGroups";

    Engine::Ref<Vantrel::UI::InputField> inputField;
    Engine::Ref<Engine::Button> okBtn;       // the redeem button
    Engine::Ref<Engine::Button> cancelBtn;
    Engine::Ref<Engine::Button> backdropBtn;

    // The window "CdKeyPopup" of the UI service, fetched once and kept; null when there is none.
    static CdKeyPopup* Instance();

    // The groups of the codes this device redeemed, in redeem order.
    static std::vector<int> UsedCdKeyGroups();
    // A lookup or redeem is waiting for the service.
    static bool Requesting() { return s_requesting; }

    // The redeem button: looks the code up, redeems it when it is unused and of a new group, then
    // credits what the lookup said. Nothing while a request is waiting.
    void OnOkClick();
    // A failed lookup or redeem: 404 is an unknown code, 409 a code redeemed meanwhile; other errors go
    // to the match system's popups.
    void OnError(const EncryptedClient::RequestError& err);

    // Back to a new process's state: no request waiting (tests).
    static void ResetStaticState() { s_requesting = false; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Credit(const nlohmann::json& code);
    void OnCancelButton();

    static inline bool s_requesting = false;
};

} // namespace Game
