/*
 * Shows one chapter, held in a static member so that it can be chosen before the window is up.
 * Show stores it and asks the UI manager for the window; OnEnable and OnWillShow both lead to
 * Refresh, which updates the rewards, fills the cards and starts the routine that fades them in.
 * Cards are kept between chapters and reused by index. Once shown, the window hands out a grant
 * that is due and redraws the rewards.
 */
#include "game/menus/LicenseChapterWindow.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/menus/BoxAnimation.h"
#include "game/menus/LevelPopup.h"
#include "game/menus/LicenseGrantedPopup.h"
#include "game/menus/LicenseLevelCard.h"
#include "game/menus/UIManager.h"
#include "game/progression/LicenseSystem.h"
#include "game/race/sound/SoundManager.h"

#include <string>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(LicenseChapterWindow, "Game.LicenseChapterWindow", BASES(Vantrel::UI::StandardWindow),
                     FIELD(cardWidget), FIELD(licenseLockedButton), FIELD(licenseClaimedButton),
                     FIELD(boxLockedButton), FIELD(boxClaimedButton), FIELD(boxLockedImage), FIELD(boxOpenedImage),
                     FIELD(chapterName), FIELD(content), FIELD(scrollHelper), FIELD(playButton));

namespace {

constexpr std::string_view LevelCardsRoutine = "ShowCards";

void ShowRewardPart(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void LicenseChapterWindow::Show(std::shared_ptr<LevelSystem::Chapter> chapter) {
    // Stored before the window is requested, because Refresh reads _chapter: a window filled
    // during that call would otherwise show the previous chapter.
    _chapter = std::move(chapter);
    UIManager::ShowInterface(InterfaceType::LicenseChapter, true);
}

const std::shared_ptr<LevelSystem::Chapter>& LicenseChapterWindow::ShownChapter() {
    return _chapter;
}

// Goes by list order, not by id. With the first three of five levels passed it returns the fourth;
// with all five passed it returns the fifth, so the play button still has a level to offer.
std::shared_ptr<LevelSystem::Level> LicenseChapterWindow::NextLevel(const LevelSystem::Chapter& chapter) {
    for (const std::shared_ptr<LevelSystem::Level>& level : chapter.levels)
        if (level && !level->Finished()) return level;
    return chapter.levels.empty() ? nullptr : chapter.levels.back();
}

void LicenseChapterWindow::Awake() {
    StandardWindow::Awake();
    if (cardWidget) cardWidget->gameObject()->SetActive(false);
    if (playButton) playButton->onClick.Add(Engine::Delegate<void()>(this, &LicenseChapterWindow::OnPlayClick));
}

// Finds the first switched-on card whose level is not passed. Spare cards from a longer chapter
// are off and therefore skipped, and when every level is passed the scroll position stays as it
// is.
void LicenseChapterWindow::ScrollToNextLevel() {
    if (!scrollHelper) return;
    for (const Engine::Ref<LicenseLevelCard>& card : _cards) {
        if (!card || !card->gameObject()->activeSelf() || !card->Level() || card->Level()->Finished()) continue;
        if (auto* rect = Engine::RectTransform::Of(card->transform())) scrollHelper->JumpToItemIfOutside(rect, true);
        return;
    }
}

void LicenseChapterWindow::OnEnable() {
    StandardWindow::OnEnable();
    Refresh();
}

void LicenseChapterWindow::OnWillShow() {
    StandardWindow::OnWillShow();
    // A window still switched on from its last showing fills itself again here.
    Refresh();
}

void LicenseChapterWindow::Refresh() {
    // OnWillShow can arrive while the window is still switched off; nothing is filled then, and
    // OnEnable does it instead.
    if (!_chapter || !gameObject()->activeInHierarchy()) return;
    ScrollToNextLevel();
    UpdateRewards();
    const std::size_t count = _chapter->levels.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Cards are added only when the list is too short: after a chapter of 8 levels, one of 5
        // reuses the first five and the loop below switches off three, while one of 10 creates two
        // more.
        if (i >= _cards.size()) {
            if (!cardWidget || !content) break;
            LicenseLevelCard* card = Engine::Instantiate(cardWidget.get(), content->transform());
            card->gameObject()->SetName("Level" + std::to_string(i));
            _cards.emplace_back(card);
        }
        if (!_cards[i]) continue;
        // Switching a card on can make it refill itself with the level it held before. SetData
        // follows, so that the new chapter's level has the last word.
        _cards[i]->SetActive(true);
        _cards[i]->SetData(_chapter->levels[i]);
    }
    for (std::size_t i = count; i < _cards.size(); ++i)
        if (_cards[i]) _cards[i]->SetActive(false);
    if (chapterName) chapterName->SetText(LicenseSystem::GetLocaleString(_chapter->id));
    // One opening may reach Refresh twice, through OnEnable and OnWillShow. Stopping the earlier
    // run keeps two routines from hiding and showing the same cards against each other.
    StopRoutine(LevelCardsRoutine);
    StartRoutine(LevelCardsRoutine, ShowCards());
}

Engine::Routine LicenseChapterWindow::ShowCards() {
    co_yield Engine::Wait::EndOfFrame();
    // By now the cards hold the current chapter's levels, so this scroll goes by the data just
    // filled in.
    ScrollToNextLevel();
    // Every card is hidden before the first one fades in; the loop below then starts one each 0.02
    // real seconds, so ten cards take about 0.2 s.
    for (const Engine::Ref<LicenseLevelCard>& card : _cards)
        if (card && card->gameObject()->activeSelf() && card->transition)
            card->transition->SetActiveImmediately(false, false);
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        const Engine::Ref<LicenseLevelCard>& card = _cards[i];
        if (!card || !card->gameObject()->activeSelf() || !card->transition) continue;
        card->transition->SetActive(true, false);
        co_yield Engine::Wait::SecondsRealtime(ShowingDelay);
    }
}

// The licence follows Finished and the box buttons follow Completed, but the box picture follows
// the grant itself. A box that is earned and not yet handed out therefore still shows its closed
// picture.
void LicenseChapterWindow::UpdateRewards() {
    if (!_chapter) return;
    const bool finished = _chapter->Finished();
    const bool completed = _chapter->Completed();
    const bool boxGranted = LicenseSystem::CheckLicenseBoxGranted(_chapter->id);
    ShowRewardPart(licenseLockedButton, !finished);
    ShowRewardPart(licenseClaimedButton, finished);
    ShowRewardPart(boxLockedButton, !completed);
    ShowRewardPart(boxClaimedButton, completed);
    ShowRewardPart(boxLockedImage, !boxGranted);
    ShowRewardPart(boxOpenedImage, boxGranted);
}

void LicenseChapterWindow::OnShown() {
    StandardWindow::OnShown();
    if (!_chapter) return;
    // At most one grant a showing: the licence first, the box on a later one.
    if (!LicenseSystem::CheckLicenseLevelGranted(_chapter->id) && _chapter->Finished())
        GiveLicense();
    else if (_chapter->Completed() && !LicenseSystem::CheckLicenseBoxGranted(_chapter->id))
        GiveBox();
}

void LicenseChapterWindow::GiveLicense() {
    if (!_chapter) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Achievement);
    // Sound and popup are both optional; the licence is granted below even when neither exists.
    if (LicenseGrantedPopup* popup = LicenseGrantedPopup::Instance()) popup->Show(_chapter->id, nullptr);
    LicenseSystem::GiveLicenseLevel(_chapter->id);
    UpdateRewards();
}

void LicenseChapterWindow::GiveBox() {
    if (!_chapter) return;
    LicenseSystem::GiveLicenseBox(_chapter->id);
    Engine::RectTransform* from = boxLockedImage ? Engine::RectTransform::Of(boxLockedImage->transform()) : nullptr;
    // The flight is started while the closed box is still showing; UpdateRewards afterwards swaps
    // it for the opened one.
    BoxAnimation::Play(BoxType::Advanced, from, nullptr);
    UpdateRewards();
}

void LicenseChapterWindow::OnPlayClick() {
    if (!_chapter) return;
    const std::shared_ptr<LevelSystem::Level> level = NextLevel(*_chapter);
    if (!level) return;
    // The callback holds its own pointer to the level, so it starts the level that was offered
    // even if the window has moved on to another chapter.
    if (LevelPopup* popup = LevelPopup::Instance()) popup->Show(level, [level] { LicenseSystem::StartLevel(level, true); });
}

void LicenseChapterWindow::ProcessBackRequest() {
    UIManager::Back();
}

} // namespace Game
