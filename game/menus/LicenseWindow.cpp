/*
 * Lists the licence chapters as cards and replays a scroll and a staggered fade at each opening.
 * BuildCards is tried in Awake and again in OnEnable, and does its work only while there are no
 * cards. If the window is still switched on from before, OnWillShow refills the existing cards
 * from the chapters they hold. Both OnEnable and OnWillShow then restart ShowCards.
 */
#include "game/menus/LicenseWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/RectTransform.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/menus/LicenseChapterCard.h"
#include "game/menus/UIManager.h"
#include "game/progression/LicenseSystem.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(LicenseWindow, "Game.LicenseWindow", BASES(Vantrel::UI::StandardWindow), FIELD(cardWidget),
                     FIELD(content), FIELD(scrollHelper));

namespace {
constexpr std::string_view LicenseCardsRoutine = "ShowCards";
}

void LicenseWindow::Awake() {
    StandardWindow::Awake();
    BuildCards();
}

void LicenseWindow::BuildCards() {
    const auto& chapters = LicenseSystem::Chapters();
    // Existing cards stop a second build. The early returns leave _cards empty, which is what lets
    // the next OnEnable try again.
    if (!cardWidget || !content || !_cards.empty()) return;
    cardWidget->gameObject()->SetActive(false);
    // Without a latest level no chapter can be open: the window shows no cards.
    if (!LicenseSystem::LatestLevel()) return;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        LicenseChapterCard* card = Engine::Instantiate(cardWidget.get(), content->transform());
        card->gameObject()->SetName("License" + std::to_string(i));
        // Filled before it is switched on, so the card already has its chapter when it is enabled.
        card->SetData(chapters[i]);
        card->gameObject()->SetActive(true);
        _cards.emplace_back(card);
    }
}

void LicenseWindow::OnEnable() {
    StandardWindow::OnEnable();
    // A window made before the configuration was read makes its cards now.
    BuildCards();
    StopRoutine(LicenseCardsRoutine);
    StartRoutine(LicenseCardsRoutine, ShowCards());
}

void LicenseWindow::OnWillShow() {
    StandardWindow::OnWillShow();
    // A window still switched on from its last showing refills its cards here.
    if (!gameObject()->activeInHierarchy()) return;
    for (const Engine::Ref<LicenseChapterCard>& card : _cards)
        if (card && card->Chapter()) card->SetData(card->Chapter());
    // OnEnable may have started the routine for this same opening; stopping it first leaves a
    // single run in charge of the fades.
    StopRoutine(LicenseCardsRoutine);
    StartRoutine(LicenseCardsRoutine, ShowCards());
}

Engine::Routine LicenseWindow::ShowCards() {
    co_yield Engine::Wait::EndOfFrame();
    LicenseChapterCard* last = nullptr;
    // The loop keeps overwriting last, so the furthest available card wins: with the first three
    // of five available, it is the third. With none available there is no scroll.
    for (const Engine::Ref<LicenseChapterCard>& card : _cards)
        if (card && card->Available()) last = card.get();
    if (last && scrollHelper)
        if (auto* rect = Engine::RectTransform::Of(last->transform())) scrollHelper->JumpToItemIfOutside(rect, true);
    for (const Engine::Ref<LicenseChapterCard>& card : _cards)
        if (card && card->transition) card->transition->SetActiveImmediately(false, false);
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        // A card without a transition is passed over without using up a delay.
        if (!_cards[i] || !_cards[i]->transition) continue;
        _cards[i]->transition->SetActive(true, false);
        co_yield Engine::Wait::SecondsRealtime(ShowingDelay);
    }
}

void LicenseWindow::ProcessBackRequest() {
    UIManager::Back();
}

} // namespace Game
