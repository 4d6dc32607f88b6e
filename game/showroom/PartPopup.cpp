/*
 * Shows one part in detail and lets the player feed other owned parts to it for coins. Show sets
 * the part, empties the selection and refreshes each section before the window opens. Card taps
 * and the auto-select button change the selection, the ordered list from which the price, the
 * progress bar and the preview of the next stage are worked out again after every change. The
 * upgrade takes the coins first, then passes the selection to PartSystem and refreshes the popup
 * with animation. List cards are pooled: they are made on demand, reused by index and hidden when
 * spare.
 */
#include "game/showroom/PartPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/garage/PerfSystem.h"
#include "game/menus/ItemCard.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/PartCard.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/ShopSystem.h"
#include "game/race/sound/SoundManager.h"

#include <algorithm>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(PartPopup, "Game.PartPopup", BASES(PopupWindow), FIELD(cardWidget), FIELD(content),
                     FIELD(emptyTip), FIELD(titleLabel), FIELD(partCard), FIELD(comboTip), FIELD(comboWrongIcon),
                     FIELD(comboCheckIcon), FIELD(comboLabel), FIELD(stageLabel), FIELD(newStageLabel),
                     FIELD(stageArrow), FIELD(rarityBadge), FIELD(rarityLabel), FIELD(speedPanel), FIELD(speedLabel),
                     FIELD(newSpeedLabel), FIELD(speedArrow), FIELD(speedComboLabel), FIELD(hpPanel), FIELD(hpLabel),
                     FIELD(newHpLabel), FIELD(hpArrow), FIELD(hpComboLabel), FIELD(meleePanel), FIELD(meleeLabel),
                     FIELD(newMeleeLabel), FIELD(meleeArrow), FIELD(meleeComboLabel), FIELD(rangedPanel),
                     FIELD(rangedLabel), FIELD(newRangedLabel), FIELD(rangedArrow), FIELD(rangedComboLabel),
                     FIELD(progressBar), FIELD(progressLabel), FIELD(progressIcon), FIELD(progressFullIcon),
                     FIELD(priceLabel), FIELD(closeBtn), FIELD(backdropBtn));

namespace {

void ShowPartPopupPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayPartPopupSound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound, 1.0f, 1.0f, 0.0f);
}

// A negative car id means no combo, and a rate of zero counts as none too. Car id 0 is valid.
bool PartHasCombo(const CarPart& part) {
    return part.comboCar >= 0 && part.comboRate > 0.0f;
}

// Takes a plain pointer so that callers can pass an unassigned reference's get(), which is then
// ignored.
void BouncePartPopupElement(Engine::Component* element) {
    if (element) UIManager::BounceElement(element->transform(), 1, 0.0f, 2.0f, false);
}

// The popup's buttons reach it through their designer events.
[[maybe_unused]] const bool s_partPopupCommandsRegistered = [] {
    Vantrel::Events::EventCommandRegistry& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&PartPopup::OnDetailClick>("Game.PartPopup", "OnDetailClick");
    registry.Register<&PartPopup::OnAutoSelectClick>("Game.PartPopup", "OnAutoSelectClick");
    registry.Register<&PartPopup::OnUpgradeClick>("Game.PartPopup", "OnUpgradeClick");
    return true;
}();

} // namespace

PartPopup* PartPopup::Instance() {
    return FindCachedWindow<PartPopup>(Key);
}

void PartPopup::Awake() {
    PopupWindow::Awake();
    // The template itself stays hidden; GetCard makes copies of it and UpdateParts switches each
    // one on after filling it.
    if (cardWidget) cardWidget->gameObject()->SetActive(false);
    if (closeBtn) closeBtn->onClick.Add(Engine::Delegate<void()>(this, &PartPopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &PartPopup::OnOutsideClick));
}

void PartPopup::OnDestroy() {
    if (closeBtn) closeBtn->onClick.Remove(Engine::Delegate<void()>(this, &PartPopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Remove(Engine::Delegate<void()>(this, &PartPopup::OnOutsideClick));
    // Each delegate added in Awake or GetCard is taken off again here, so no button or card that
    // outlives the popup can call into it.
    for (auto& card : _cards)
        if (card) card->OnClick.Remove(Engine::Delegate<void(ItemCard*)>(this, &PartPopup::OnCardClick));
    PopupWindow::OnDestroy();
}

// A null part, or one without a config, leaves the popup as it was and does not open it. The later
// steps rely on that check, since they read the stage thresholds from the config.
void PartPopup::Show(const std::shared_ptr<CarPart>& part) {
    if (!part || !part->Config()) return;
    _part = part;
    if (const char* key = part->TypeLocaleKey(); key && titleLabel) titleLabel->SetText(key);
    // The selection has to be empty before the updates below: the price and the progress are
    // computed from it, and UpdateParts draws every card as unselected.
    _selectedParts.clear();
    // The combo explanation opens by itself only for a part with a combo.
    ShowPartPopupPart(comboTip, false);
    UpdateInfo(false);
    UpdateCombo();
    UpdateParts();
    UpdatePrice();
    UpdateProgress(false);
    Show(true);
}

void PartPopup::UpdateInfo(bool animate) {
    if (!_part) return;
    // The raw numbers decide which stat panels appear, while the labels show the converted display
    // numbers.
    const CarPerf perf = _part->Perf();
    const CarPerf shown = PerfSystem::GetDisplayPerf(perf);
    if (PartHasCombo(*_part) && comboLabel) {
        // A temporary model built from the id alone is enough to look up the name of the combo
        // car, whether or not it is the car in use.
        const CarModel car{_part->comboCar};
        comboLabel->SetParameters(LocalizedText(car.NameLocaleKey()),
                                  Engine::Format("+{0:N0}%", _part->comboRate * 100.0f));
    }
    if (rarityBadge) rarityBadge->SetColor(GraphicManager::GetRarityColor(_part->Rarity()));
    if (stageLabel) stageLabel->SetParameter(0, std::to_string(_part->Stage() + 1));
    if (const char* key = _part->RarityLocaleKey(); key && rarityLabel) rarityLabel->SetText(key);
    ShowPartPopupPart(speedPanel, perf.speed > 0.0f);
    ShowPartPopupPart(hpPanel, perf.hp > 0);
    ShowPartPopupPart(meleePanel, perf.melee > 0);
    ShowPartPopupPart(rangedPanel, perf.ranged > 0);
    if (speedLabel) speedLabel->SetValue(shown.speed, animate);
    if (hpLabel) hpLabel->SetValue(static_cast<float>(shown.hp), animate);
    if (meleeLabel) meleeLabel->SetValue(static_cast<float>(shown.melee), animate);
    if (rangedLabel) rangedLabel->SetValue(static_cast<float>(shown.ranged), animate);
    if (partCard) partCard->SetData(_part);
}

void PartPopup::UpdateCombo() {
    if (!_part) return;
    const bool combo = PartHasCombo(*_part);
    // This only ever opens the explanation. Closing it is left to Show, the detail button and the
    // card taps.
    if (combo) ShowPartPopupPart(comboTip, true);
    // The bonus text and the check icon need the combo car to be the one in use; with any other
    // car the explanation stays open but carries the wrong-car icon.
    const bool inUse = combo && _part->comboCar == CarSystem::CurrentCarId();
    const std::string text = inUse ? Engine::Format("(+{0:N0}%)", _part->comboRate * 100.0f) : std::string();
    for (const auto* label : {&speedComboLabel, &hpComboLabel, &meleeComboLabel, &rangedComboLabel}) {
        if (!*label) continue;
        if (inUse) (*label)->SetTextDirectly(text);
        (*label)->gameObject()->SetActive(inUse);
    }
    ShowPartPopupPart(comboWrongIcon, !inUse);
    ShowPartPopupPart(comboCheckIcon, inUse);
}

// Lists what can be fed to this part: owned, loose parts of the same type and of equal or lower
// rarity, without the part itself. Both callers clear the selection first, which is why every
// card's selected mark can simply be switched off here.
void PartPopup::UpdateParts() {
    if (!_part) return;
    std::vector<std::shared_ptr<CarPart>> candidates;
    for (const auto& owned : PartSystem::Parts())
        if (owned != _part && !owned->installed && owned->Type() == _part->Type() &&
            static_cast<int>(owned->Rarity()) <= static_cast<int>(_part->Rarity()))
            candidates.push_back(owned);
    // A stable sort keeps parts that compare equal in their owned order, so cards do not swap
    // places between refreshes. This order is also the one auto-select follows.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return PartSystem::CompareParts(a.get(), b.get()) < 0; });
    ShowPartPopupPart(emptyTip, candidates.empty());
    size_t made = 0;
    for (size_t i = 0; i < candidates.size(); ++i) {
        ItemCard* card = GetCard(static_cast<int>(i), content.get());
        // Without a template no card can be made. The count stays at the last filled card, so the
        // loop below hides whatever follows it.
        if (!card) break;
        card->SetData(candidates[i]);
        if (PartCard* face = card->GetPartCard()) {
            if (face->activeIcon) face->activeIcon->SetEnabled(false);
            if (face->nameLabel) face->nameLabel->SetText("STAGE_NO", std::to_string(candidates[i]->Stage() + 1));
        }
        card->gameObject()->SetActive(true);
        made = i + 1;
    }
    // Cards left over from a longer list are hidden, not destroyed. The visible cards therefore
    // form an unbroken run from the start, which OnAutoSelectClick relies on.
    for (size_t i = made; i < _cards.size(); ++i)
        if (_cards[i]) _cards[i]->gameObject()->SetActive(false);
}

// Returns the selected parts that count towards the price. Suppose the maximum is 100 and the
// upgraded experience reads 60 with nothing fed, 90 after the first part and 110 after the second:
// a third selected part is left out, while the second counts in full although it overshoots.
std::vector<std::shared_ptr<CarPart>> PartPopup::ConsumedParts() const {
    std::vector<std::shared_ptr<CarPart>> consumed;
    if (!_part || !_part->Config()) return consumed;
    const int maxExp = _part->Config()->stageExps.back();
    // The upgrade feeds the selection in order and stops once the part is at its maximum experience.
    std::vector<std::shared_ptr<CarPart>> fed;
    for (const auto& part : _selectedParts) {
        if (PartSystem::GetUpgradedExp(*_part, fed) >= maxExp) break;
        fed.push_back(part);
        // Null entries, the part itself and parts without a config go into the fed list but are
        // not charged for.
        if (part && part != _part && part->Config()) consumed.push_back(part);
    }
    return consumed;
}

int PartPopup::Price() const {
    if (!_part || !_part->Config()) return 0;
    int exp = 0;
    for (const auto& fed : ConsumedParts()) exp += fed->exp;
    // The cost is the factor times the experience of the consumed parts, with halves going to the
    // even number: at a factor of 0.5, 5 experience gives 2.5 and costs 2, while 7 gives 3.5 and
    // costs 4.
    const float price = _part->Config()->coinCostFactor * static_cast<float>(exp);
    return static_cast<int>(Engine::Mathf::RoundHalfToEven(static_cast<double>(price)));
}

void PartPopup::UpdatePrice() {
    if (priceLabel) priceLabel->SetTextDirectly(ShopSystem::FormatCurrency(Price(), false));
}

// Draws the progress within the part's present stage, selection included. With thresholds 0, 100
// and 300, a part on stage index 1 and an upgraded experience of 180, the label reads "80/200" and
// the bar gets 0.4. A selection that reaches beyond the next threshold gives a fraction above 1,
// because the range stays that of the present stage.
void PartPopup::UpdateProgress(bool animate) {
    if (!_part || !_part->Config()) return;
    const std::vector<int>& stageExps = _part->Config()->stageExps;
    NumberAnimator* previews[] = {newSpeedLabel.get(), newHpLabel.get(), newMeleeLabel.get(), newRangedLabel.get()};
    const auto showPreview = [&](bool shown) {
        ShowPartPopupPart(stageArrow, shown);
        for (const auto* arrow : {&speedArrow, &hpArrow, &meleeArrow, &rangedArrow}) ShowPartPopupPart(*arrow, shown);
        if (newStageLabel) newStageLabel->gameObject()->SetActive(shown);
        for (NumberAnimator* label : previews)
            if (label) label->gameObject()->SetActive(shown);
    };
    const int stage = _part->Stage();
    // The last stage has no next threshold to read, so it takes the branch below with a full bar
    // and the MAX text.
    if (stage + 1 < static_cast<int>(stageExps.size())) {
        const int exp = PartSystem::GetUpgradedExp(*_part, _selectedParts);
        const int from = stageExps[static_cast<size_t>(stage)];
        const int to = stageExps[static_cast<size_t>(stage) + 1];
        const int newStage = PartSystem::GetStageByExp(*_part, exp);
        if (progressLabel) progressLabel->SetTextDirectly(Engine::Format("{0:D}/{1:D}", exp - from, to - from));
        if (progressBar)
            progressBar->UpdateFill(static_cast<float>(exp - from) / static_cast<float>(to - from), animate, 0.0f);
        if (newStage > stage) {
            const PartConfig& config = *_part->Config();
            // The preview blends between the basic and the top perf by the share of stages
            // reached: stage index 2 of a maximum of 4 gives 0.5. The casts keep this from being
            // an integer division, which would give 0.
            const float t = static_cast<float>(newStage) / static_cast<float>(_part->MaxStage());
            const CarPerf preview =
                PerfSystem::GetDisplayPerf(CarPerf::LerpUnclamped(config.basicPerf, config.topPerf, t));
            showPreview(true);
            ShowPartPopupPart(progressIcon, false);
            ShowPartPopupPart(progressFullIcon, true);
            const std::string stageText = std::to_string(newStage + 1);
            // The last previewed stage is remembered so that its label bounces only when the
            // number changes, not on every tap. It is cleared whenever the preview is hidden, so
            // the next preview counts as new.
            const bool changed = stageText != _newStageText;
            _newStageText = stageText;
            if (newStageLabel) newStageLabel->SetTextDirectly(stageText);
            const float values[] = {preview.speed, static_cast<float>(preview.hp), static_cast<float>(preview.melee),
                                    static_cast<float>(preview.ranged)};
            for (int i = 0; i < 4; ++i)
                if (previews[i]) previews[i]->SetValue(values[i], animate);
            if (animate) {
                if (changed) BouncePartPopupElement(newStageLabel.get());
                BouncePartPopupElement(progressLabel.get());
            }
            // Leaving here keeps the preview visible and stops the progress label from bouncing a
            // second time at the end.
            return;
        }
        showPreview(false);
        _newStageText.clear();
        ShowPartPopupPart(progressIcon, true);
        ShowPartPopupPart(progressFullIcon, false);
    } else {
        showPreview(false);
        _newStageText.clear();
        ShowPartPopupPart(progressIcon, false);
        ShowPartPopupPart(progressFullIcon, true);
        if (progressBar) progressBar->UpdateFill(1.0f, animate, 0.0f);
        if (progressLabel) progressLabel->SetTextDirectly(LocalizedText("MAX"));
    }
    if (animate) BouncePartPopupElement(progressLabel.get());
}

// Returns the pooled card at the index, or makes one. UpdateParts asks for ascending indices, so a
// missing card is either appended at exactly that index or replaces a dead reference in its slot.
// Null means that there is no template or that it has no ItemCard.
ItemCard* PartPopup::GetCard(int index, Engine::Transform* parent) {
    if (index < static_cast<int>(_cards.size()) && _cards[index]) return _cards[index].get();
    if (!cardWidget) return nullptr;
    Engine::GameObject* made = Engine::Instantiate(cardWidget->gameObject(), parent, false);
    auto* card = made->GetComponent<ItemCard>();
    if (!card) return nullptr;
    if (card->button) card->button->SetInteractable(true);
    // Only a newly made card gets the handler. Reused cards return earlier; subscribing them again
    // would toggle the selection twice per tap.
    card->OnClick.Add(Engine::Delegate<void(ItemCard*)>(this, &PartPopup::OnCardClick));
    if (index < static_cast<int>(_cards.size())) _cards[index] = card;
    else _cards.emplace_back(card);
    return card;
}

void PartPopup::OnCardClick(ItemCard* card) {
    if (!card) return;
    const std::shared_ptr<CarPart> part = card->Part();
    if (!part) return;
    // A tap toggles the part. New picks go to the end, and that order matters because
    // ConsumedParts stops once the maximum is reached.
    const auto found = std::find(_selectedParts.begin(), _selectedParts.end(), part);
    const bool selected = found == _selectedParts.end();
    if (selected) _selectedParts.push_back(part);
    else _selectedParts.erase(found);
    if (PartCard* face = card->GetPartCard(); face && face->activeIcon) face->activeIcon->SetEnabled(selected);
    // The explanation gives way as soon as the player starts choosing parts.
    if (comboTip && comboTip->activeSelf()) comboTip->SetActive(false);
    UpdatePrice();
    UpdateProgress(true);
}

void PartPopup::OnDetailClick() {
    // A part without a combo has nothing to explain, so the button does nothing for it.
    if (!_part || !PartHasCombo(*_part) || !comboTip) return;
    comboTip->SetActive(!comboTip->activeSelf());
}

// Adds cards in list order until the selection reaches the next stage, so each further press aims
// one stage higher. With thresholds 0, 100 and 300, an experience of 120 on stage index 1 and
// cards worth 100 each, it picks two: 220, then 320, and stops. If the cards run out first, those
// picked stay selected.
void PartPopup::OnAutoSelectClick() {
    if (!_part || !_part->Config()) return;
    const std::vector<int>& stageExps = _part->Config()->stageExps;
    const int exp = PartSystem::GetUpgradedExp(*_part, _selectedParts);
    const int stage = PartSystem::GetStageByExp(*_part, exp);
    if (stage + 1 >= static_cast<int>(stageExps.size())) {
        // The tip is for a part that is itself at the maximum. When only the selection gets it
        // there, the press does nothing.
        if (_part->exp >= stageExps.back()) UIManager::ShowGeneralTip("PART_MAX_STAGE_TIP");
        return;
    }
    const int target = stageExps[static_cast<size_t>(stage) + 1];
    int running = exp;
    for (const auto& card : _cards) {
        // Visible cards come first, so the first hidden one ends the list.
        if (!card || !card->gameObject()->activeSelf()) break;
        const std::shared_ptr<CarPart> part = card->Part();
        // Parts tied to a combo car are not picked automatically, whatever their rate; the player
        // can still tap them.
        if (!part || part->comboCar >= 0) continue;
        if (std::find(_selectedParts.begin(), _selectedParts.end(), part) != _selectedParts.end()) continue;
        _selectedParts.push_back(part);
        if (PartCard* face = card->GetPartCard(); face && face->activeIcon) face->activeIcon->SetEnabled(true);
        running += part->exp;
        if (running >= target) break;
    }
    UpdatePrice();
    UpdateProgress(true);
}

void PartPopup::OnUpgradeClick() {
    if (!_part || !_part->Config()) return;
    // The price is taken while the selection is intact, since it is computed from it.
    const int price = Price();
    if (_selectedParts.empty()) {
        UIManager::ShowGeneralTip("SELECT_PARTS_TIP");
        return;
    }
    if (_part->exp >= _part->Config()->stageExps.back()) {
        UIManager::ShowGeneralTip("PART_MAX_STAGE_TIP");
        return;
    }
    // The coins are the last condition. If they cannot be taken, the part and the selection stay
    // as they are, and the player can try again without choosing anew.
    if (!ShopSystem::TakeCurrency(CurrencyType::Coin, price, CurrencySource::UpgradePart)) {
        ShopSystem::ShowNotEnoughPopup(CurrencyType::Coin, price, nullptr);
        PlayPartPopupSound(SoundManager::Sound::Unavailable);
        return;
    }
    // The old stage is kept because the upgrade changes the part in place; the comparison at the
    // end plays the sound only when a stage was gained.
    const int stage = _part->Stage();
    PartSystem::UpgradePart(_part, _selectedParts);
    // The fed parts must leave the selection before the refresh, or the price and the progress
    // would count them again.
    _selectedParts.clear();
    UpdateInfo(true);
    UpdateParts();
    UpdatePrice();
    UpdateProgress(true);
    if (_part->Stage() > stage) PlayPartPopupSound(SoundManager::Sound::Achievement);
}

} // namespace Game
