/*
 * Shows one quest and handles its buttons. SetData keeps the shared quest and derives the texts,
 * the bar and the visible button from its state. Claim clicks meet in GiveRewards, which checks
 * that state again, pays, and switches the card to claimed itself without another SetData. The
 * lobby's flag count is updated from the callback handed to the flying counter.
 */
#include "game/menus/QuestCard.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/types/CounterType.h"
#include "game/menus/LobbyWindow.h"
#include "game/menus/QuestsPopup.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/race/sound/SoundManager.h"

#include <cmath>

namespace Game {

ENGINE_REFLECT(QuestCard, "Game.QuestCard", FIELD(rewards), FIELD(nameLabel), FIELD(flagsLabel), FIELD(progressLabel),
               FIELD(progressBar), FIELD(goButton), FIELD(doubleButton), FIELD(claimButton), FIELD(claimedTip));

namespace {

// Looks for the button on the object itself and ignores an object without one. Each call adds
// another listener, so binding belongs in Awake.
void Bind(Engine::GameObject* object, QuestCard* card, void (QuestCard::*click)()) {
    if (!object) return;
    if (auto* button = object->GetComponent<Engine::Button>()) button->onClick.Add(Engine::Delegate<void()>(card, click));
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void QuestCard::Awake() {
    Bind(goButton.get(), this, &QuestCard::OnGoClick);
    Bind(claimButton.get(), this, &QuestCard::OnClaimClick);
    Bind(doubleButton.get(), this, &QuestCard::OnDoubleClick);
}

void QuestCard::SetData(std::shared_ptr<QuestSystem::Quest> quest) {
    _quest = std::move(quest);
    // The null is stored first, so the go and claim clicks do nothing afterwards, though the card
    // keeps its old look.
    if (!_quest) return;
    const float value = _quest->Value();
    const float target = _quest->Target();
    if (nameLabel) nameLabel->SetText(_quest->LocaleStringKey(), Engine::Format("{0:N0}", target));
    if (flagsLabel) flagsLabel->SetTextDirectly(Engine::Format("{0:D}", _quest->Flags()));
    // Rounded down, so 2.9 of 3 reads "2/3" and a quest does not look finished early.
    if (progressLabel)
        progressLabel->SetTextDirectly(Engine::Format("{0:D}/{1:F0}", static_cast<int>(std::floor(value)), target));
    // A target of zero gives an empty bar instead of a division by zero.
    if (progressBar) progressBar->UpdateFill(target > 0.0f ? value / target : 0.0f, false, 0.0f);
    // Completion is tested first, so the claimed flag counts only for a completed quest.
    if (!_quest->Completed()) {
        SetShown(goButton, true);
        SetShown(claimButton, false);
        SetShown(claimedTip, false);
    } else if (_quest->claimed) {
        SetShown(goButton, false);
        SetShown(claimButton, false);
        SetShown(claimedTip, true);
    } else {
        SetShown(goButton, false);
        SetShown(claimButton, true);
        SetShown(claimedTip, false);
    }
    // Claiming twice stays closed: nothing offers it.
    SetShown(doubleButton, false);
}

void QuestCard::OnGoClick() {
    if (!_quest) return;
    const InterfaceType window = _quest->Window();
    UIManager::ShowInterface(window, true);
    if (QuestsPopup* popup = QuestsPopup::Instance()) popup->Hide();
    // Looked up after the screen was requested; the bounce is skipped when there is no lobby
    // window.
    LobbyWindow* lobby = LobbyWindow::Instance();
    if (window == InterfaceType::Lobby && lobby)
        UIManager::BounceElement(lobby->PlayButton(), 2, 0.3f, 1.1f, false);
}

void QuestCard::OnClaimClick() {
    GiveRewards(1);
}

void QuestCard::OnDoubleClick() {
    GiveRewards(2);
}

void QuestCard::GiveRewards(int multiplier) {
    // The quest is shared and may have changed since SetData, so its state is tested again before
    // paying; a click on an already claimed quest gives nothing.
    if (!_quest || _quest->claimed || !_quest->Completed()) return;
    _quest->GiveReward(multiplier);
    SetShown(doubleButton, false);
    SetShown(claimButton, false);
    SetShown(claimedTip, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Coins);
    // The reward is already given, so the flight is only display: with a multiplier of 2 and a
    // quest of 5 flags, 10 fly.
    UIRequests::FlyCounter(CounterType::Flags, multiplier * _quest->Flags(), 0.0f, rewards ? rewards->transform() : nullptr, nullptr,
                           [] {
                               // Captures nothing and finds the lobby when it runs, so it does not
                               // depend on this card or an earlier lobby pointer still being
                               // alive.
                               if (LobbyWindow* lobby = LobbyWindow::Instance()) lobby->UpdateFlags();
                           });
}

} // namespace Game
