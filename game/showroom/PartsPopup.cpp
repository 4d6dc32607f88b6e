/*
 * Fills a scrolling list with cards for the owned parts of one type and brings the installed one
 * into view. Show stores the type and runs UpdateParts, which filters, sorts, fills the cards and
 * schedules JumpToCurrent; a part change runs the same refresh while the window is visible. A
 * card's place in _cards is its part's place in the sorted list, so cards are refilled on each
 * refresh and surplus ones hidden, not destroyed.
 */
#include "game/showroom/PartsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "framework/ui/Toggle.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/garage/PartSystem.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/showroom/PartDetailCard.h"

#include <algorithm>

namespace Game {

PartsPopup* PartsPopup::Instance() {
    return FindCachedWindow<PartsPopup>(Key);
}

void PartsPopup::Awake() {
    PopupWindow::Awake();
    // The template stays hidden so that it never shows as an entry; UpdateParts therefore
    // activates each card it fills.
    if (cardWidget) cardWidget->gameObject()->SetActive(false);
    if (closeBtn) closeBtn->onClick.Add(Engine::Delegate<void()>(this, &PartsPopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &PartsPopup::OnOutsideClick));
    if (showAllToggle)
        showAllToggle->ValueChanged().Add(Engine::Delegate<void(const bool&)>(this, &PartsPopup::OnToggleChange));
    // This event belongs to PartSystem, not to the window, so OnDestroy must remove the same
    // object and method pair, or the event would keep calling a destroyed window.
    PartSystem::OnPartStatusChange.Add(
        Engine::Delegate<void(const CarPart&, PartStatusSource)>(this, &PartsPopup::OnPartStatusChange));
}

void PartsPopup::OnDestroy() {
    if (closeBtn) closeBtn->onClick.Remove(Engine::Delegate<void()>(this, &PartsPopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Remove(Engine::Delegate<void()>(this, &PartsPopup::OnOutsideClick));
    if (showAllToggle)
        showAllToggle->ValueChanged().Remove(
            Engine::Delegate<void(const bool&)>(this, &PartsPopup::OnToggleChange));
    PartSystem::OnPartStatusChange.Remove(
        Engine::Delegate<void(const CarPart&, PartStatusSource)>(this, &PartsPopup::OnPartStatusChange));
    PopupWindow::OnDestroy();
}

void PartsPopup::Show(PartType type) {
    // Set before the toggle is touched: its change handler runs UpdateParts, which filters by this
    // type.
    _type = type;
    if (showAllToggle && showAllToggle->isOn()) showAllToggle->SetIsOn(false);
    if (const char* key = PartSystem::GetLocaleString(type); key && titleLabel) titleLabel->SetText(key);
    UpdateParts();
    Show(true);
}

void PartsPopup::OnPartStatusChange(const CarPart&, PartStatusSource) {
    if (IsVisible()) UpdateParts();
}

void PartsPopup::OnShowAllChange() {
    UpdateParts();
}

void PartsPopup::OnToggleChange(const bool&) {
    OnShowAllChange();
}

void PartsPopup::UpdateParts() {
    std::vector<std::shared_ptr<CarPart>> parts;
    for (const auto& part : PartSystem::Parts())
        if (part->Type() == _type) parts.push_back(part);
    // Best first: the ascending order reversed.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto& a, const auto& b) { return PartSystem::CompareParts(a.get(), b.get()) < 0; });
    // Equal parts also swap places: ascending 2, 5a, 5b becomes 5b, 5a, 2.
    std::reverse(parts.begin(), parts.end());
    if (emptyTip) emptyTip->SetActive(parts.empty());
    // Stays -1 when no listed part is installed, which sends the list to its top.
    _currentIndex = -1;
    size_t made = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        PartDetailCard* card = GetCard(static_cast<int>(i), content.get());
        // Without a card the filling stops; made then counts only the filled cards, and the loop
        // below hides the rest.
        if (!card) break;
        card->SetData(parts[i]);
        card->gameObject()->SetActive(true);
        if (parts[i]->installed) _currentIndex = static_cast<int>(i);
        made = i + 1;
    }
    // With five cards and three parts, made is 3 and cards 3 and 4 are hidden.
    for (size_t i = made; i < _cards.size(); ++i)
        if (_cards[i]) _cards[i]->gameObject()->SetActive(false);
    if (!TutorialSystem::CheckFinished(TutorialStep::InstallPart) && made > 0 && _cards[0])
        _cards[0]->ShowInstallTutorial();
    // Dropping the pending jump first leaves one jump after several quick refreshes, timed from
    // the last.
    CancelInvoke("JumpToCurrent");
    Invoke("JumpToCurrent", [this] { JumpToCurrent(); }, JumpDelay);
}

void PartsPopup::JumpToCurrent() {
    if (!scrollHelper) return;
    // The jump runs after a delay, so the index and the card are checked again here.
    if (_currentIndex < 0 || _currentIndex >= static_cast<int>(_cards.size()) || !_cards[_currentIndex]) {
        scrollHelper->JumpToTop(true);
        return;
    }
    if (auto* rect = _cards[_currentIndex]->GetComponent<Engine::RectTransform>()) scrollHelper->JumpToItem(rect, true);
}

PartDetailCard* PartsPopup::GetCard(int index, Engine::Transform* parent) {
    if (index < static_cast<int>(_cards.size()) && _cards[index]) return _cards[index].get();
    if (!cardWidget) return nullptr;
    Engine::GameObject* made = Engine::Instantiate(cardWidget->gameObject(), parent, false);
    auto* card = made->GetComponent<PartDetailCard>();
    if (!card) return nullptr;
    // Refills a slot whose card is gone, otherwise appends. Appending matches the index only
    // because UpdateParts asks for 0, 1, 2 and so on without gaps.
    if (index < static_cast<int>(_cards.size())) _cards[index] = card;
    else _cards.emplace_back(card);
    return card;
}

ENGINE_REFLECT_BASES(PartsPopup, "Game.PartsPopup", BASES(PopupWindow), FIELD(cardWidget), FIELD(titleLabel),
                     FIELD(scrollHelper), FIELD(content), FIELD(emptyTip), FIELD(showAllToggle), FIELD(closeBtn),
                     FIELD(backdropBtn));

} // namespace Game
