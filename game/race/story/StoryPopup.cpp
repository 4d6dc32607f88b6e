/*
 * Shows story lines one after another. Show presents a line or queues it while `_showing` is set;
 * Present fills the labels and starts the fade, and OnShown starts the timer and the typing. A tap
 * or the timer leads to Close, after which OnWillHide ends the routines and runs the hide
 * callback, and OnHidden presents the next line in the queue. `_showing` stays set until OnHidden,
 * so a line asked for by a hide callback is queued instead of replacing the one fading out.
 */
#include "game/race/story/StoryPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"

#include <utility>

namespace Game {

namespace {

Engine::Ref<StoryPopup>& Cached() {
    static Engine::Ref<StoryPopup> instance;
    return instance;
}

std::string Localized(const std::string& key) {
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    std::string text = localization ? localization->GetString(key) : std::string();
    return text.empty() ? key : text;
}

// The byte length of the UTF-8 letter that starts at `at`: a letter is never split while typing.
std::size_t LetterLength(const std::string& text, std::size_t at) {
    std::size_t length = 1;
    // Bytes after the first of a UTF-8 letter have 10 as their top bits. For "é", 0xC3 0xA9, the
    // second byte masked with 0xC0 is 0x80, so the length is 2. The length is at least 1, so the
    // typing always advances.
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

void Run(std::function<void()>& callback) {
    // Each callback runs once: it is forgotten before it runs, so one that shows the next line is safe.
    std::function<void()> call = std::exchange(callback, nullptr);
    if (call) call();
}

} // namespace

StoryPopup* StoryPopup::Instance() {
    Engine::Ref<StoryPopup>& instance = Cached();
    if (!instance)
        if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>())
            instance = dynamic_cast<StoryPopup*>(ui->GetWindow(Key));
    return instance.get();
}

void StoryPopup::Awake() {
    ModalWindow::Awake();
    if (!Cached()) Cached() = this;
}

void StoryPopup::OnDestroy() {
    if (Cached().get() == this) Cached() = nullptr;
    ModalWindow::OnDestroy();
}

void StoryPopup::Tell(Type type, const std::string& localeKey, float duration, std::function<void()> onShow,
                      std::function<void()> onHide) {
    if (StoryPopup* popup = Instance()) {
        popup->Show(type, localeKey, duration, std::move(onShow), std::move(onHide));
        return;
    }
    // Keeps the order a shown line would have: the show callback, then the hide callback.
    Run(onShow);
    Run(onHide);
}

void StoryPopup::ShowNarration(const std::string& localeKey, float duration, std::function<void()> onShow,
                               std::function<void()> onHide) {
    Show(Type::Narration, localeKey, duration, std::move(onShow), std::move(onHide));
}

void StoryPopup::ShowDialogue(const std::string& localeKey, float duration, std::function<void()> onShow,
                              std::function<void()> onHide) {
    Show(Type::Dialogue, localeKey, duration, std::move(onShow), std::move(onHide));
}

void StoryPopup::Show(Type type, const std::string& localeKey, float duration, std::function<void()> onShow,
                      std::function<void()> onHide) {
    Item item{type, localeKey, duration, std::move(onShow), std::move(onHide)};
    if (_showing) {
        s_queue.push_back(std::move(item));
        return;
    }
    Present(std::move(item));
}

void StoryPopup::Present(Item item) {
    _text = Localized(item.localeKey);
    const bool narrated = item.type == Type::Narration;
    if (narrated) {
        // A null label is what keeps OnShown from starting the typing, so a narration has its
        // whole text from the start.
        _printingLabel = nullptr;
        if (narrationLabel) narrationLabel->SetTextDirectly(_text);
    } else {
        _printingLabel = dialogueLabel;
    }
    if (narration) narration->SetActive(narrated);
    if (dialogue) dialogue->SetActive(!narrated);
    // Set before Show(), so that the fade of this line already uses them: 0.5 seconds for a
    // narration, 0.1 for a dialogue.
    showTransitionTime = narrated ? NarrationTransition : DialogueTransition;
    hideTransitionTime = showTransitionTime;
    _onShow = std::move(item.onShow);
    _onHide = std::move(item.onHide);
    _duration = item.duration;
    _printed = 0;
    _printing = false;
    // Emptied before the fade-in, so that the dialogue before does not show through until the
    // typing starts.
    if (_printingLabel) _printingLabel->SetTextDirectly(std::string());
    // A timer left from an earlier line would close this one too soon.
    if (gameObject()->activeInHierarchy()) StopRoutine("HideAfter");
    _showing = true;
    // The overload without arguments is the base window's, brought in by the using-declaration; it
    // is not the Show that queues lines.
    Show();
    UIRequests::SetCurrentPopup(PopupType::Story);
}

void StoryPopup::OnShown() {
    ModalWindow::OnShown();
    Run(_onShow);
    if (canvasGroup) {
        canvasGroup->SetInteractable(true);
        canvasGroup->SetBlocksRaycasts(true);
    }
    // The time counts from the end of the fade-in and includes a dialogue's typing. It is real
    // time, so a race frozen through its time scale does not hold the line up.
    if (_duration > 0.0f) StartRoutine("HideAfter", HideAfter(_duration));
    if (_printingLabel) {
        StopRoutine("Print");
        // Set before the routine starts, because PrintCoroutine clears it at its end.
        _printing = true;
        StartRoutine("Print", PrintCoroutine());
    }
}

Engine::Routine StoryPopup::HideAfter(float seconds) {
    co_yield Engine::Wait::SecondsRealtime(seconds);
    Close();
}

Engine::Routine StoryPopup::PrintCoroutine() {
    while (_printingLabel && _printed < _text.size()) {
        // Counts bytes but stops only between letters: "aé" goes from 0 to 1 to 3. At 0.01 seconds
        // a letter, a hundred letters take at least one second.
        _printed += LetterLength(_text, _printed);
        _printingLabel->SetTextDirectly(_text.substr(0, _printed));
        co_yield Engine::Wait::SecondsRealtime(PrintInterval);
    }
    _printing = false;
}

void StoryPopup::Tap() {
    // A line still fading in takes no tap: its show callback has not run yet.
    if (!_showing || !IsVisible()) return;
    if (_printing) {
        // Stopped before the full text is set, or the next step of the routine would put a shorter
        // piece back.
        StopRoutine("Print");
        _printed = _text.size();
        if (_printingLabel) _printingLabel->SetTextDirectly(_text);
        _printing = false;
        return;
    }
    Close();
}

void StoryPopup::OnPointerClick(Engine::PointerEventData& /*eventData*/) {
    Tap();
}

void StoryPopup::Close() {
    // Reported before Hide(), so that a popup opened by the hide callback is not overwritten with
    // None afterwards.
    UIRequests::SetCurrentPopup(PopupType::None);
    Hide();
}

void StoryPopup::OnWillHide() {
    ModalWindow::OnWillHide();
    StopRoutine("HideAfter");
    StopRoutine("Print");
    _printing = false;
    Run(_onHide);
}

void StoryPopup::OnHidden() {
    ModalWindow::OnHidden();
    // Cleared even when the queue is empty, so that the next Show presents its line at once; with
    // a line waiting, Present sets it again.
    _showing = false;
    if (s_queue.empty()) return;
    Item next = std::move(s_queue.front());
    s_queue.pop_front();
    Present(std::move(next));
}

ENGINE_REFLECT_ENUM(StoryPopup::Type, "Game.StoryPopup+Type", VALUE(Narration), VALUE(Dialogue));
ENGINE_REFLECT_BASES(StoryPopup, "Game.StoryPopup", BASES(Vantrel::UI::ModalWindow), FIELD(canvasGroup),
                     FIELD(narration), FIELD(narrationLabel), FIELD(dialogue), FIELD(dialogueLabel));

} // namespace Game
