/*
 * Runs the mode selection screen around a card slider. Awake collects the card fades and
 * subscribes to the slider and buttons, and OnDestroy undoes the subscriptions. Each time the
 * window is enabled, a routine hides the cards and fades them in again, and a flag asks the next
 * Update to select the play button. After that, Update turns the cards with the arrow keys, while
 * the play button passes its click on to the card in front.
 */
#include "game/menus/ModesWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/core/helpers/ContentSliderItem.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/menus/RealtimeRoomPopup.h"
#include "game/menus/UIManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"

#include <cstdlib>
#include <vector>

namespace Game {

ENGINE_REFLECT_BASES(ModesWindow, "Game.ModesWindow", BASES(Vantrel::UI::StandardWindow), FIELD(slider),
                     FIELD(flyingCarLockedTip), FIELD(playButton), FIELD(realtimeButton));

namespace {
constexpr std::string_view ShowingRoutine = "PlayShowing";
} // namespace

ModesWindow* ModesWindow::Instance() {
    return FindWindow<ModesWindow>(WindowKey);
}

void ModesWindow::Awake() {
    StandardWindow::Awake();
    if (slider) {
        std::vector<AlphaAnim*> anims;
        slider->GetComponentsInChildren<AlphaAnim>(anims, true);
        for (AlphaAnim* anim : anims) _cardAnimations.emplace_back(anim);
        if (!_subscribed) {
            slider->OnItemWillShow.Add(Engine::Delegate<void(ContentSliderItem*)>(this, &ModesWindow::OnItemWillShow));
            _subscribed = true;
        }
    }
    if (playButton) playButton->onClick.Add(Engine::Delegate<void()>(this, &ModesWindow::OnPlayClick));
    if (realtimeButton) realtimeButton->onClick.Add(Engine::Delegate<void()>(this, &ModesWindow::OnRealtimeClick));
}

// Each delegate is rebuilt from the same object and method as in Awake, which is how Remove finds
// its match. One left behind would call into a destroyed window.
void ModesWindow::OnDestroy() {
    if (_subscribed && slider)
        slider->OnItemWillShow.Remove(Engine::Delegate<void(ContentSliderItem*)>(this, &ModesWindow::OnItemWillShow));
    _subscribed = false;
    if (playButton) playButton->onClick.Remove(Engine::Delegate<void()>(this, &ModesWindow::OnPlayClick));
    if (realtimeButton)
        realtimeButton->onClick.Remove(Engine::Delegate<void()>(this, &ModesWindow::OnRealtimeClick));
    StandardWindow::OnDestroy();
}

void ModesWindow::OnEnable() {
    StandardWindow::OnEnable();
    // Reopening the screen quickly could find the last fade-in still waiting between cards, so it
    // is stopped before a new one starts.
    StopRoutine(ShowingRoutine);
    StartRoutine(ShowingRoutine, PlayShowing());
    // The keyboard starts on play at the first frame (after the menu under the screen has picked its own
    // selection): Enter runs the current card, the arrows turn the cards.
    _selectPlay = true;
}

void ModesWindow::Update() {
    if (_selectPlay) {
        // Cleared before the checks, so the selection is tried once per opening and does not pull
        // the focus back on later frames.
        _selectPlay = false;
        if (playButton && playButton->gameObject()->activeInHierarchy())
            if (Engine::EventSystem* events = Engine::EventSystem::current())
                events->SetSelectedGameObject(playButton->gameObject());
    }
    // A popup over the screen (the qualifying offer, the room popup) keeps the arrows.
    if (!slider || !slider->interactable || UIManager::CurrentPopup() != PopupType::None) return;
    if (UIManager::CurrentInterface() != InterfaceType::Modes) return;
    const bool next = Engine::Input::GetKeyDown(Engine::KeyCode::RightArrow);
    const bool previous = Engine::Input::GetKeyDown(Engine::KeyCode::LeftArrow);
    // Equal flags mean that neither arrow or both went down this frame, and then nothing moves. A
    // negative index means that the slider has no current page to step from.
    if (next == previous || slider->CurrentIndex() < 0) return;
    slider->ShowItem(slider->CurrentIndex() + (next ? 1 : -1), true);
}

// Hides every card, then starts the fades from the highest index down. The wait follows a card's
// start: with 5 cards and current index 1, cards 4, 3 and 2 start together, card 1 follows 0.02 s
// later and card 0 another 0.02 s after that.
Engine::Routine ModesWindow::PlayShowing() {
    for (const Engine::Ref<AlphaAnim>& anim : _cardAnimations)
        if (anim) anim->SetActiveImmediately(false, false);
    // Before its first page the slider is about to open on its default one.
    const int current = !slider ? 0 : slider->CurrentIndex() >= 0 ? slider->CurrentIndex() : slider->defaultIndex;
    // From the last card to the first; only the cards beside the current one are spaced out in time.
    for (int i = static_cast<int>(_cardAnimations.size()) - 1; i >= 0; --i) {
        const Engine::Ref<AlphaAnim>& anim = _cardAnimations[static_cast<std::size_t>(i)];
        if (!anim) continue;
        anim->SetActive(true, false);
        if (std::abs(i - current) <= 1) co_yield Engine::Wait::SecondsRealtime(ShowingDelay);
    }
}

void ModesWindow::OnItemWillShow(ContentSliderItem*) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::Tap);
    VibrationManager::Haptic(VibrationManager::HapticTypes::RigidImpact);
}

// Executes the card's events directly, so each card decides what play does and this window needs
// no list of modes. Without a current card, or on a card without the button component, the click
// does nothing.
void ModesWindow::OnPlayClick() {
    ContentSliderItem* item = slider ? slider->CurrentItem() : nullptr;
    if (!item) return;
    if (auto* button = item->GetComponent<AnimatedEffectButton>()) button->events.Execute();
}

void ModesWindow::OnRealtimeClick() {
    if (RealtimeRoomPopup* popup = RealtimeRoomPopup::Instance()) popup->Show(popup->CurrentType());
}

void ModesWindow::ProcessBackRequest() {
    UIManager::Back();
}

} // namespace Game
