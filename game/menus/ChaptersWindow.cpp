/*
 * Builds one card per chapter plus a closing one and keeps the play button in step with the
 * slider's pages. BuildCards is called from Awake and again from OnEnable, and does its work once,
 * as soon as the chapters are known. _cards and slider->items are filled together, so the slider's
 * index also finds the card, which is how CurrentChapter answers the play button and the page
 * event.
 */
#include "game/menus/ChaptersWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/menus/ChapterCard.h"
#include "game/menus/UIManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(ChaptersWindow, "Game.ChaptersWindow", BASES(Vantrel::UI::StandardWindow), FIELD(slider),
                     FIELD(content), FIELD(cardWidget), FIELD(playBtn));

ChaptersWindow* ChaptersWindow::Instance() {
    return FindWindow<ChaptersWindow>(WindowKey);
}

void ChaptersWindow::Awake() {
    StandardWindow::Awake();
    if (playBtn)
        if (auto* button = playBtn->GetComponent<Engine::Button>())
            button->onClick.Add(Engine::Delegate<void()>(this, &ChaptersWindow::OnPlayClick));
    // The flag lets OnDestroy remove just what was added and keeps a repeated Awake from
    // subscribing twice.
    if (slider && !_subscribed) {
        slider->OnItemWillShow.Add(Engine::Delegate<void(ContentSliderItem*)>(this, &ChaptersWindow::OnItemWillShow));
        _subscribed = true;
    }
    BuildCards();
}

void ChaptersWindow::OnDestroy() {
    if (_subscribed && slider)
        slider->OnItemWillShow.Remove(
            Engine::Delegate<void(ContentSliderItem*)>(this, &ChaptersWindow::OnItemWillShow));
    _subscribed = false;
    StandardWindow::OnDestroy();
}

void ChaptersWindow::OnEnable() {
    StandardWindow::OnEnable();
    // A window made before the configuration was read makes its cards now.
    BuildCards();
    // Before its first page the slider opens on the last chapter unlocked by now.
    if (slider && slider->CurrentIndex() < 0)
        for (std::size_t i = 0; i < _cards.size(); ++i)
            if (_cards[i] && _cards[i]->Chapter() && _cards[i]->Chapter()->Unlocked())
                slider->defaultIndex = static_cast<int>(i);
}

void ChaptersWindow::BuildCards() {
    const auto& chapters = ChapterSystem::Chapters();
    // Without chapters nothing is built, not even the coming-soon card, so _cards stays empty and
    // a later call can still build the full set. Once it holds cards, the call does nothing.
    if (!cardWidget || !content || !slider || !_cards.empty() || chapters.empty()) return;
    cardWidget->gameObject()->SetActive(false);
    auto clone = [this](const std::string& name) {
        ChapterCard* card = Engine::Instantiate(cardWidget.get(), content->transform());
        card->gameObject()->SetName(name);
        // The same position in both lists must mean the same card, since CurrentChapter indexes
        // _cards with the slider's index.
        _cards.emplace_back(card);
        slider->items.emplace_back(card);
        return card;
    };
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const std::shared_ptr<ChapterSystem::Chapter>& chapter = chapters[i];
        // A null chapter gets no card, so the card's index is taken from _cards and not from i:
        // with chapters {A, null, B}, B sits at 1 and not at 2.
        if (!chapter) continue;
        ChapterCard* card = clone("Chapter" + std::to_string(chapter->id));
        card->SetData(chapter);
        // The window opens on the last unlocked chapter.
        if (chapter->Unlocked()) slider->defaultIndex = static_cast<int>(_cards.size()) - 1;
    }
    clone("ComingSoon")->SetComingSoon();
    // A slider that has started already lays the new pages out now.
    if (slider->CurrentIndex() >= 0) {
        slider->Setup();
        slider->ShowItem(slider->defaultIndex, false);
    }
}

void ChaptersWindow::OnWillShow() {
    StandardWindow::OnWillShow();
    // A window still switched on from its last showing refills its cards here.
    for (const Engine::Ref<ChapterCard>& card : _cards)
        if (card) card->Refresh();
}

void ChaptersWindow::OnShown() {
    StandardWindow::OnShown();
    if (!slider) return;
    if (const std::shared_ptr<ChapterSystem::Chapter> unclaimed = ChapterSystem::GetFirstUnclaimedChapter())
        slider->ShowItem(unclaimed->id, true);
}

// Null also stands for a slider without a page yet (index below 0), an index past the cards and an
// empty card reference, so callers need just the one test.
std::shared_ptr<ChapterSystem::Chapter> ChaptersWindow::CurrentChapter() const {
    if (!slider) return nullptr;
    const int index = slider->CurrentIndex();
    if (index < 0 || index >= static_cast<int>(_cards.size()) || !_cards[static_cast<std::size_t>(index)]) return nullptr;
    return _cards[static_cast<std::size_t>(index)]->Chapter();
}

void ChaptersWindow::OnItemWillShow(ContentSliderItem*) {
    // The item passed in is not used: the page is read from the slider, so its index must already
    // have moved when the event is raised.
    const std::shared_ptr<ChapterSystem::Chapter> chapter = CurrentChapter();
    if (playBtn) playBtn->SetActive(chapter && chapter->Unlocked());
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Tap);
    VibrationManager::Haptic(VibrationManager::HapticTypes::RigidImpact);
}

void ChaptersWindow::OnPlayClick() {
    const std::shared_ptr<ChapterSystem::Chapter> chapter = CurrentChapter();
    // Checked again here, so a click that arrives without an unlocked chapter on show starts
    // nothing.
    if (!chapter || !chapter->Unlocked()) return;
    ChapterSystem::StartChapter(chapter);
}

void ChaptersWindow::ProcessBackRequest() {
    UIManager::Back();
}

} // namespace Game
