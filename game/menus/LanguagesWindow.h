#pragma once
// The language list: one button for each language of the localization service, in its order.
// Registered under the key "Languages".
#include "engine/core/Object.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"

#include <string_view>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Game {

class LanguageButton;

class LanguagesWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "Languages";

    Engine::Ref<LanguageButton> buttonWidget; // the template of a button, kept inactive
    Engine::Ref<Engine::RectTransform> content; // the buttons' parent

    const std::vector<Engine::Ref<LanguageButton>>& Buttons() const { return _buttons; }

    // Escape: back one screen through the UI manager, so the history forgets this one.
    void ProcessBackRequest() override;

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<LanguageButton>> _buttons;
};

} // namespace Game
