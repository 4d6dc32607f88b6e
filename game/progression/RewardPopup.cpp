/*
 * Reveals rewards on a pool of cards that is filled first and then stepped through by taps. A box
 * opening fills the cards, hides them all, resets the counters and calls Open; the first card
 * appears from OnShown, or at once if the window is already up. OnClick then moves through the
 * remaining cards, the summary routine and the closing, choosing by `_currIndex`, `_rewardCount`
 * and `_summaryShown`. A single car or part skips these stages by setting the counters as if the
 * summary had been reached. OnWillHide stops the routine and hides the cards, whatever stage was
 * showing.
 */
#include "game/progression/RewardPopup.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/garage/CarModel.h"
#include "game/garage/PartSystem.h"
#include "game/progression/RewardPopupCard.h"
#include "game/race/sound/SoundManager.h"

#include <algorithm>
#include <cmath>

namespace Game {

ENGINE_REFLECT_BASES(RewardPopup, "Game.RewardPopup", BASES(Vantrel::UI::ModalWindow), FIELD(boxName),
                     FIELD(boxIcon), FIELD(border), FIELD(glow), FIELD(boxBounce), FIELD(grid), FIELD(cardWidget),
                     FIELD(lightRaysEffect), FIELD(lightEffect), FIELD(starsEffect), FIELD(tapButton));

namespace {

void PlayRewardSound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}

// Accepts null, so a layout may lack any of the optional elements.
void ShowElement(Engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

} // namespace

RewardPopup* RewardPopup::Instance() {
    return FindCachedWindow<RewardPopup>(WindowKey);
}

void RewardPopup::Awake() {
    ModalWindow::Awake();
    if (tapButton) tapButton->onClick.Add(Engine::Delegate<void()>(this, &RewardPopup::OnClick));
    // The template stays out of sight: the cards are its copies.
    if (cardWidget) cardWidget->gameObject()->SetActive(false);
}

// Grows the pool until it holds `index`, then reuses its cards in later openings; nothing here
// shrinks it. Returns null when there is no template or a copy fails, so callers must check.
RewardPopupCard* RewardPopup::CardAt(std::size_t index) {
    while (_cards.size() <= index) {
        if (!cardWidget) return nullptr;
        Engine::Transform* parent = grid ? grid->transform() : cardWidget->transform()->parent();
        RewardPopupCard* card = Engine::Instantiate(cardWidget.get(), parent);
        if (!card) return nullptr;
        _cards.emplace_back(card);
    }
    return _cards[index].get();
}

void RewardPopup::Show(const BoxConfig& box, int coins, int gems, BoxSystem::BlueprintCache bpCache,
                       const std::vector<std::shared_ptr<CarModel>>& cars,
                       const std::vector<std::shared_ptr<CarPart>>& parts) {
    // A summary still running from an earlier opening would go on scaling the box and showing
    // cards while they are being refilled.
    StopRoutine("ShowSummary");
    std::size_t count = 0;
    // Counts a card once it has been obtained, so the filled cards occupy the indexes 0 to count -
    // 1 without gaps.
    auto next = [&]() -> RewardPopupCard* {
        RewardPopupCard* card = CardAt(count);
        if (card) ++count;
        return card;
    };
    if (coins >= 1)
        if (RewardPopupCard* card = next()) card->SetData(CurrencyType::Coin, coins);
    if (gems >= 1)
        if (RewardPopupCard* card = next()) card->SetData(CurrencyType::Gem, gems);
    for (const auto& car : cars) {
        // Skipped before a card is taken, so a null entry leaves no blank card in the sequence.
        if (!car) continue;
        RewardPopupCard* card = next();
        if (!card) break;
        // Held by reference so the increment below reaches the next copy of the same car: starting
        // from 4, a car given twice shows 4/5 and then 5/6.
        int& before = bpCache[car.get()];
        card->SetData(car, before, before + 1);
        ++before;
    }
    for (const auto& part : parts) {
        if (!part) continue;
        RewardPopupCard* card = next();
        if (!card) break;
        card->SetData(part);
    }
    // Covers the whole pool, both the cards just filled, which are revealed one at a time, and
    // leftovers from a larger opening.
    for (const auto& card : _cards)
        if (card) card->Hide();

    // The counters must be set before Open, which may reveal the first card immediately.
    _summaryShown = false;
    _rewardCount = static_cast<int>(count);
    _currIndex = 0;
    if (boxName) {
        boxName->SetText(box.NameLocaleKey());
        ShowElement(boxName.get(), false);
    }
    if (boxIcon) {
        ShowElement(boxIcon.get(), true);
        // The summary leaves the box shrunk, so its full size is restored for the next opening.
        boxIcon->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        boxIcon->SetSprite(GraphicManager::GetOpenedBoxImage(box.type));
    }
    _revealOnShown = true;
    Open();
}

// The card and the car are checked before anything is hidden, so a null car leaves an opening in
// progress untouched.
void RewardPopup::Show(const std::shared_ptr<CarModel>& car) {
    RewardPopupCard* card = CardAt(0);
    if (!card || !car) return;
    HidePooledCards();
    card->SetData(car);
    ShowSingle(*card, static_cast<int>(car->Rarity()));
}

void RewardPopup::Show(const std::shared_ptr<CarPart>& part) {
    RewardPopupCard* card = CardAt(0);
    if (!card || !part) return;
    HidePooledCards();
    card->SetData(part);
    ShowSingle(*card, static_cast<int>(part->Rarity()));
}

void RewardPopup::HidePooledCards() {
    StopRoutine("ShowSummary");
    for (const auto& pooled : _cards)
        if (pooled) pooled->Hide();
}

// Index and count are both 1 and the summary counts as shown, so the next tap falls through to
// closing.
void RewardPopup::ShowSingle(RewardPopupCard& card, int rarity) {
    card.Show();
    card.ShowDetails();
    SetRarityLook(rarity);
    _summaryShown = true;
    _rewardCount = 1;
    _currIndex = 1;
    ShowElement(boxName.get(), false);
    ShowElement(boxIcon.get(), false);
    // Cleared in case a box opening was still waiting for OnShown, which would otherwise try a
    // second reveal.
    _revealOnShown = false;
    Open();
    PlayRewardSound(SoundManager::Sound::GetCard);
}

// Clears `_closing` first, or taps would stay ignored after an earlier close. The pending reveal
// flag is consumed by an exchange here or in OnShown, so one opening starts its reveal once.
void RewardPopup::Open() {
    _closing = false;
    UIRequests::SetCurrentPopup(PopupType::Reward);
    if (IsVisible()) {
        // Already up (a second box opened over the first): the new opening starts at once.
        if (std::exchange(_revealOnShown, false)) ShowNextDetail();
        return;
    }
    ModalWindow::Show();
}

void RewardPopup::OnShown() {
    ModalWindow::OnShown();
    if (std::exchange(_revealOnShown, false)) ShowNextDetail();
}

// Rarity 0 gets neither element, 1 gets the glow alone, and 2 or more gets both the glow and the
// border.
void RewardPopup::SetRarityLook(int rarity) {
    const Engine::Color color = GraphicManager::GetRarityColor(rarity);
    if (glow) {
        glow->SetColor(color);
        ShowElement(glow.get(), rarity > 0);
    }
    if (border) {
        border->SetColor(color);
        ShowElement(border.get(), rarity > 1);
    }
}

// `_currIndex` is the next card to reveal and so also the number already revealed. With three
// cards it goes from 0 to 3, where it equals the available count and OnClick turns to the summary.
void RewardPopup::ShowNextDetail() {
    const int available = std::min(_rewardCount, static_cast<int>(_cards.size()));
    if (_currIndex >= available) return;
    if (_currIndex > 0)
        if (RewardPopupCard* previous = _cards[static_cast<std::size_t>(_currIndex - 1)].get()) previous->Hide();
    RewardPopupCard* card = _cards[static_cast<std::size_t>(_currIndex)].get();
    // Currency cards keep 0, which switches the glow and border off.
    int rarity = 0;
    if (card) {
        card->Show();
        card->ShowDetails();
        if (card->Type() == RewardPopupCard::ItemType::Part && card->Part())
            rarity = static_cast<int>(card->Part()->Rarity());
        else if (card->Type() == RewardPopupCard::ItemType::Car && card->Car())
            rarity = static_cast<int>(card->Car()->Rarity());
    }
    SetRarityLook(rarity);
    // The box effects belong to box openings; a single reveal has hidden the picture.
    if (boxIcon && boxIcon->gameObject()->activeSelf()) {
        if (lightRaysEffect) lightRaysEffect->Clear();
        if (boxBounce) {
            // Stopped first so that a quick second tap restarts the bounce from the beginning.
            boxBounce->Stop();
            boxBounce->Play();
        }
        if (lightEffect) lightEffect->Play();
        if (starsEffect) starsEffect->Play();
    }
    PlayRewardSound(SoundManager::Sound::GetCard);
    ++_currIndex;
}

// For two cards, the first appears on opening, one tap shows the second, the next starts the
// summary and the last closes. An opening with no cards goes to the summary on its first tap.
void RewardPopup::OnClick() {
    // A tap while the popup is away, or on its way out, does nothing.
    if (_closing || IsHidden()) return;
    if (_currIndex < std::min(_rewardCount, static_cast<int>(_cards.size()))) {
        ShowNextDetail();
    } else if (_summaryShown) {
        // Set before hiding so that further taps during the closing are ignored.
        _closing = true;
        ModalWindow::Hide();
    } else {
        StartRoutine("ShowSummary", ShowSummary());
    }
}

Engine::Routine RewardPopup::ShowSummary() {
    // Set at the start, not the end, so a tap while cards are still being dealt closes the popup.
    _summaryShown = true;
    if (boxBounce) boxBounce->Stop();
    ShowElement(boxName.get(), true);
    ShowElement(border.get(), false);
    ShowElement(glow.get(), false);
    if (boxIcon) {
        Engine::Transform* box = boxIcon->transform();
        while (std::abs(box->localScale().x - SummaryBoxScale) > 0.01f) {
            // Each frame covers a share of the remaining distance: at 60 frames a second the share
            // is a third, so the scale goes 1.0, 0.9, 0.833. The cap at 1 keeps a long frame from
            // overshooting, and unscaled time keeps this moving while game time is paused.
            const float step = std::min(1.0f, 20.0f * Engine::Time::unscaledDeltaTime());
            const Engine::Vector3 scale = box->localScale();
            const Engine::Vector3 goal{SummaryBoxScale, SummaryBoxScale, SummaryBoxScale};
            box->SetLocalScale(scale + (goal - scale) * step);
            co_yield Engine::Wait::NextFrame();
        }
    }
    // Only the cards of this opening: the pool may hold more from a larger one.
    const auto count = static_cast<std::size_t>(std::min(_rewardCount, static_cast<int>(_cards.size())));
    // Clears the last revealed card from view, so that it reappears in its turn below like the
    // others.
    for (std::size_t i = 0; i < count; ++i)
        if (RewardPopupCard* card = _cards[i].get()) {
            card->HideDetails();
            card->HideByAlpha();
        }
    for (std::size_t i = 0; i < count; ++i) {
        if (RewardPopupCard* card = _cards[i].get()) card->Show();
        PlayRewardSound(SoundManager::Sound::CardFly);
        co_yield Engine::Wait::SecondsRealtime(CardFlySeconds);
    }
}

void RewardPopup::OnWillHide() {
    ModalWindow::OnWillHide();
    _closing = true;
    // Left running, the routine could show cards again after the loop below has hidden them.
    StopRoutine("ShowSummary");
    for (const auto& card : _cards)
        if (card) card->Hide();
    UIRequests::SetCurrentPopup(PopupType::None);
}

void RewardPopup::OnHidden() {
    ModalWindow::OnHidden();
    OnPopupHidden.Invoke();
}

} // namespace Game
