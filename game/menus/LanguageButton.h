#pragma once
// One language of the languages window: its translated name, and a tap that asks whether to switch the
// game to it. The button of the game's language is shown selected and cannot be tapped.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/device/SystemLanguage.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine
namespace Vantrel::Localization {
class ILanguage;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class LanguageButton final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> bg;
    Engine::Ref<Engine::GameObject> activeBg;
    Engine::Ref<Vantrel::UI::Label> label;
    Engine::Ref<Engine::Button> button;
    // The system language the button stands for.
    Engine::SystemLanguage _language = Engine::SystemLanguage::Afrikaans;

    // The language's translated name; the system language of its name (the first one for a name that
    // is none); then the state as on enable.
    void SetLanguage(const Vantrel::Localization::ILanguage* language);
    // The confirmation; accepting runs ChangeLanguage.
    void OnClick();
    // The game's language becomes this one, and the screen before comes back.
    void ChangeLanguage();

    // The game's language is this button's (Chinese counts as Chinese Simplified).
    bool Selected() const;
    // The system language of an engine name ("English", "ChineseSimplified"); the first one for a name
    // that is none.
    static Engine::SystemLanguage ParseLanguage(std::string_view name);

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdateState();
};

} // namespace Game
