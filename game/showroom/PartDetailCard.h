#pragma once
// One card of the parts list: the part's card with its stage, rarity and perf contributions (with the
// combo bonus while its combo car is in use), and the buttons to install, uninstall or upgrade it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class PartCard;
struct CarPart;

class PartDetailCard final : public Engine::Component {
public:
    Engine::Ref<PartCard> partCard;
    Engine::Ref<Vantrel::UI::Label> stageLabel;
    Engine::Ref<Vantrel::UI::Label> rarityLabel;
    Engine::Ref<Engine::Image> rarityBadge;
    Engine::Ref<Engine::GameObject> speedPanel;
    Engine::Ref<Vantrel::UI::Label> speedLabel;
    Engine::Ref<Vantrel::UI::Label> speedComboLabel;
    Engine::Ref<Engine::GameObject> hpPanel;
    Engine::Ref<Vantrel::UI::Label> hpLabel;
    Engine::Ref<Vantrel::UI::Label> hpComboLabel;
    Engine::Ref<Engine::GameObject> meleePanel;
    Engine::Ref<Vantrel::UI::Label> meleeLabel;
    Engine::Ref<Vantrel::UI::Label> meleeComboLabel;
    Engine::Ref<Engine::GameObject> rangedPanel;
    Engine::Ref<Vantrel::UI::Label> rangedLabel;
    Engine::Ref<Vantrel::UI::Label> rangedComboLabel;
    Engine::Ref<Engine::GameObject> upgradeButton;
    Engine::Ref<Engine::GameObject> upgradeCurrentButton;
    Engine::Ref<Engine::GameObject> installButton;
    Engine::Ref<Engine::GameObject> uninstallButton;
    Engine::Ref<Engine::GameObject> installedTip;
    Engine::Ref<Engine::GameObject> highlighter;
    Engine::Ref<Engine::GameObject> installTutorialTip;

    void SetData(const std::shared_ptr<CarPart>& part);
    void ShowInstallTutorial();
    void OnCardClick();
    void OnUpgradeClick();
    void OnInstallClick();
    void OnUninstallClick();

    const std::shared_ptr<CarPart>& Part() const { return _part; }

    // "+" and a shown perf value with grouped digits.
    static std::string FormatPerf(float value);
    // "(+" and the combo rate as a whole percentage with grouped digits, then "%)".
    static std::string FormatComboLabel(float comboRate);

    bool ReceivesFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<CarPart> _part;
};

} // namespace Game
