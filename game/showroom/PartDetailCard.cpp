/*
 * Fills one entry of a parts list from a part and turns its button presses into calls on the part
 * system and the popups. SetData comes first: it writes every label and panel, picks the button
 * set by the installed flag and then keeps the part, which the tutorial hint and the click
 * handlers read later. Installing and uninstalling go through PartSystem, play the same sound and
 * close the list. Upgrading closes the list as well, then hands the part to PartPopup.
 */
#include "game/showroom/PartDetailCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/ui/Image.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/garage/PerfSystem.h"
#include "game/menus/PartCard.h"
#include "game/menus/UIManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/showroom/PartPopup.h"
#include "game/showroom/PartsPopup.h"

#include <cmath>

namespace Game {

ENGINE_REFLECT_BASES(PartDetailCard, "Game.PartDetailCard", BASES(Engine::Component), FIELD(partCard),
                     FIELD(stageLabel), FIELD(rarityLabel), FIELD(rarityBadge), FIELD(speedPanel), FIELD(speedLabel),
                     FIELD(speedComboLabel), FIELD(hpPanel), FIELD(hpLabel), FIELD(hpComboLabel), FIELD(meleePanel),
                     FIELD(meleeLabel), FIELD(meleeComboLabel), FIELD(rangedPanel), FIELD(rangedLabel),
                     FIELD(rangedComboLabel), FIELD(upgradeButton), FIELD(upgradeCurrentButton),
                     FIELD(installButton), FIELD(uninstallButton), FIELD(installedTip), FIELD(highlighter),
                     FIELD(installTutorialTip));

namespace {

// An unassigned reference is skipped, so a card laid out without some of these objects still fills
// in the rest.
void ShowDetailPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void ShowDetailLabel(const Engine::Ref<Vantrel::UI::Label>& label, bool shown) {
    if (label) label->gameObject()->SetActive(shown);
}

void PlayDetailInstallSound() {
    if (SoundManager* manager = SoundManager::Instance())
        manager->Play2D(SoundManager::Sound::Install, 1.0f, 1.0f, 0.0f);
}

// The card's buttons reach it through their designer events.
[[maybe_unused]] const bool s_partDetailCommandsRegistered = [] {
    // This runs once during static initialisation; the flag exists only to carry the call. The
    // type name repeats the one in the reflection block above, so the two have to change together.
    Vantrel::Events::EventCommandRegistry& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&PartDetailCard::OnCardClick>("Game.PartDetailCard", "OnCardClick");
    registry.Register<&PartDetailCard::OnUpgradeClick>("Game.PartDetailCard", "OnUpgradeClick");
    registry.Register<&PartDetailCard::OnInstallClick>("Game.PartDetailCard", "OnInstallClick");
    registry.Register<&PartDetailCard::OnUninstallClick>("Game.PartDetailCard", "OnUninstallClick");
    return true;
}();

} // namespace

std::string PartDetailCard::FormatPerf(float value) {
    return Engine::Format("+{0:N0}", value);
}

// The rate is a fraction, so 0.15 becomes "(+15%)".
std::string PartDetailCard::FormatComboLabel(float comboRate) {
    return Engine::Format("(+{0:N0}%)", comboRate * 100.0f);
}

// Null leaves the card as it was, previous part included. Unassigned widgets are skipped one by
// one.
void PartDetailCard::SetData(const std::shared_ptr<CarPart>& part) {
    if (!part) return;
    const CarPerf perf = PerfSystem::GetDisplayPerf(part->Perf());
    if (rarityBadge) rarityBadge->SetColor(GraphicManager::GetRarityColor(part->Rarity()));
    if (stageLabel) stageLabel->SetParameter(0, std::to_string(part->Stage() + 1));
    if (const char* key = part->RarityLocaleKey(); key && rarityLabel) rarityLabel->SetText(key);
    const float values[] = {perf.speed, static_cast<float>(perf.hp), static_cast<float>(perf.melee),
                            static_cast<float>(perf.ranged)};
    // The four arrays here, with the values above and the presence flags below, run in parallel in
    // the order speed, hp, melee, ranged. A new stat needs an entry in each of them and a higher
    // loop bound.
    const Engine::Ref<Engine::GameObject>* panels[] = {&speedPanel, &hpPanel, &meleePanel, &rangedPanel};
    const Engine::Ref<Vantrel::UI::Label>* labels[] = {&speedLabel, &hpLabel, &meleeLabel, &rangedLabel};
    const Engine::Ref<Vantrel::UI::Label>* combos[] = {&speedComboLabel, &hpComboLabel, &meleeComboLabel,
                                                       &rangedComboLabel};
    // The speed panel goes by the rating, the others by their whole numbers.
    const CarPerf raw = part->Perf();
    const bool present[] = {raw.speed > 0.0f, raw.hp > 0, raw.melee > 0, raw.ranged > 0};
    for (int i = 0; i < 4; ++i) {
        ShowDetailPart(*panels[i], present[i]);
        if (*labels[i]) (*labels[i])->SetTextDirectly(FormatPerf(values[i]));
    }
    if (partCard) partCard->SetData(part);
    // The bonus needs a combo car, a rate above zero and that very car in use now. The result is a
    // snapshot: a later change of car shows only after another SetData.
    const bool combo = part->comboCar >= 0 && part->comboRate > 0.0f && part->comboCar == CarSystem::CurrentCarId();
    for (const auto* label : combos) {
        if (combo && *label) (*label)->SetTextDirectly(FormatComboLabel(part->comboRate));
        ShowDetailLabel(*label, combo);
    }
    // Exactly one pair of buttons is on: install and upgrade for a loose part, uninstall and
    // upgrade-current for the installed one, which also gets the highlighter.
    ShowDetailPart(upgradeButton, !part->installed);
    ShowDetailPart(installButton, !part->installed);
    ShowDetailPart(upgradeCurrentButton, part->installed);
    ShowDetailPart(uninstallButton, part->installed);
    ShowDetailPart(highlighter, part->installed);
    ShowDetailPart(installedTip, false);
    _part = part;
}

// Needs an earlier SetData and does nothing for an installed part, whose install button is hidden.
// The tip and the highlight set here stay until OnInstallClick takes them back.
void PartDetailCard::ShowInstallTutorial() {
    if (!_part || _part->installed) return;
    ShowDetailPart(installTutorialTip, true);
    UIManager::SetHighlight(gameObject(), true);
}

void PartDetailCard::OnCardClick() {
    if (PartPopup* popup = PartPopup::Instance()) popup->Show(_part);
}

void PartDetailCard::OnUpgradeClick() {
    if (PartsPopup* popup = PartsPopup::Instance()) popup->HideWithoutTransition();
    if (PartPopup* popup = PartPopup::Instance()) popup->Show(_part);
}

void PartDetailCard::OnInstallClick() {
    // The tutorial's tip and highlight are undone before the list is hidden, so neither is left on
    // the card once the step has been recorded.
    if (!TutorialSystem::CheckFinished(TutorialStep::InstallPart)) {
        ShowDetailPart(installTutorialTip, false);
        UIManager::SetHighlight(gameObject(), false);
        TutorialSystem::SetTutorialStatus(TutorialStep::InstallPart, "install_part");
    }
    // The local copy keeps the part alive and unchanged for the whole call, even if this card is
    // given another part meanwhile.
    const std::shared_ptr<CarPart> part = _part;
    PartSystem::InstallPart(part);
    PlayDetailInstallSound();
    if (PartsPopup* popup = PartsPopup::Instance()) popup->HideWithoutTransition();
}

void PartDetailCard::OnUninstallClick() {
    const std::shared_ptr<CarPart> part = _part;
    PartSystem::UninstallPart(part);
    PlayDetailInstallSound();
    if (PartsPopup* popup = PartsPopup::Instance()) popup->HideWithoutTransition();
}

} // namespace Game
