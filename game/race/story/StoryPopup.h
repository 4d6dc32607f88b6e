#pragma once
// The story popup: a modal window under the key "StoryPopup" that shows one line of the story at a time,
// either a narration (plain text, slow fade) or a dialogue (typed out letter by letter, quick fade). A line
// closes itself after its duration (0: only when tapped or hidden by its owner); tapping a dialogue while
// it is typed shows the whole text, the next tap closes it. Lines asked for while one is on screen wait in
// a queue and follow one after another. Each line's show callback runs once it is on screen and its hide
// callback once it starts to close.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystemHandlers.h"
#include "framework/ui/ModalWindow.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace Engine {
class CanvasGroup;
class GameObject;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class StoryPopup final : public Vantrel::UI::ModalWindow, public Engine::IPointerClickHandler {
public:
    static constexpr const char* Key = "StoryPopup";
    // Seconds of a narration's fades and of a dialogue's.
    static constexpr float NarrationTransition = 0.5f;
    static constexpr float DialogueTransition = 0.1f;
    // Real seconds between two typed letters.
    static constexpr float PrintInterval = 0.01f;

    enum class Type { Narration = 0, Dialogue = 1 };
    struct Item {
        Type type = Type::Narration;
        std::string localeKey;
        float duration = 0.0f;
        std::function<void()> onShow;
        std::function<void()> onHide;
    };

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> narration;
    Engine::Ref<Vantrel::UI::Label> narrationLabel;
    Engine::Ref<Engine::GameObject> dialogue;
    Engine::Ref<Vantrel::UI::Label> dialogueLabel;

    // The window "StoryPopup" of the UI service, fetched once and kept (or, without one, the popup that
    // woke last); null when there is none.
    static StoryPopup* Instance();

    // Shows the line of `localeKey` (its text, or the key itself when it has none), or queues it behind
    // the line on screen.
    void Show(Type type, const std::string& localeKey, float duration, std::function<void()> onShow,
              std::function<void()> onHide);
    void ShowNarration(const std::string& localeKey, float duration, std::function<void()> onShow,
                       std::function<void()> onHide);
    void ShowDialogue(const std::string& localeKey, float duration, std::function<void()> onShow,
                      std::function<void()> onHide);
    // Shows the line on the popup; with no popup to show it, both callbacks run at once, so that nothing
    // waits for a line that will never be on screen.
    static void Tell(Type type, const std::string& localeKey, float duration, std::function<void()> onShow,
                     std::function<void()> onHide);
    // Forgets the lines waiting.
    static void ClearQueue() { s_queue.clear(); }
    static std::size_t Queued() { return s_queue.size(); }

    // A tap on the popup: completes a dialogue being typed, otherwise closes the line.
    void Tap();
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    // A line is on screen or in transition.
    bool Showing() const { return _showing; }
    bool Visible() const { return IsVisible(); }
    // A dialogue is being typed out.
    bool Printing() const { return _printing; }
    // The full text of the line on screen.
    const std::string& Text() const { return _text; }

    using Vantrel::UI::ModalWindow::Show;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnShown() override;
    void OnWillHide() override;
    void OnHidden() override;

private:
    void Present(Item item);
    void Close();
    Engine::Routine HideAfter(float seconds);
    Engine::Routine PrintCoroutine();

    std::function<void()> _onShow;
    std::function<void()> _onHide;
    std::string _text;
    float _duration = 0.0f;
    Engine::Ref<Vantrel::UI::Label> _printingLabel;
    std::size_t _printed = 0; // bytes of _text typed so far
    bool _printing = false;
    bool _showing = false;

    static inline std::deque<Item> s_queue;
};

} // namespace Game
