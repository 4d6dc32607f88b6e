/*
 * Forwards four events of the UI element on the same object to configured calls. Awake subscribes
 * a handler for each event that has actions and marks it in _subscribed, where 0 is will show, 1
 * will hide, 2 shown and 3 hidden. OnDestroy reads the same indexes to undo those subscriptions.
 */
#include "game/core/helpers/WindowActionCallbacks.h"

#include "engine/core/Reflect.h"
#include "framework/ui/UIElement.h"

namespace Game {

ENGINE_REFLECT_BASES(WindowActionCallbacks, "Game.WindowActionCallbacks", BASES(Engine::Component),
                     FIELD(onWillShow), FIELD(onWillHide), FIELD(onShown), FIELD(onHidden));

void WindowActionCallbacks::Awake() {
    _window = GetComponent<Vantrel::UI::UIElement>();
    Vantrel::UI::UIElement* window = _window.get();
    if (!window) return;
    // Whether an event has actions is decided once, here: actions added to an empty event after
    // waking are not run by the window, since no handler was attached.
    if (!onWillShow.actions.empty()) {
        // Initialised before the handler is attached, so that the window cannot execute the event
        // too early.
        onWillShow.Initialize();
        window->WillShow.Add(Engine::Delegate<void()>(this, &WindowActionCallbacks::WillShow));
        _subscribed[0] = true;
    }
    if (!onWillHide.actions.empty()) {
        onWillHide.Initialize();
        window->WillHide.Add(Engine::Delegate<void()>(this, &WindowActionCallbacks::WillHide));
        _subscribed[1] = true;
    }
    if (!onShown.actions.empty()) {
        onShown.Initialize();
        window->Shown.Add(Engine::Delegate<void()>(this, &WindowActionCallbacks::Shown));
        _subscribed[2] = true;
    }
    if (!onHidden.actions.empty()) {
        onHidden.Initialize();
        window->Hidden.Add(Engine::Delegate<void()>(this, &WindowActionCallbacks::Hidden));
        _subscribed[3] = true;
    }
}

void WindowActionCallbacks::OnDestroy() {
    Vantrel::UI::UIElement* window = _window.get();
    if (!window) return;
    // The flags decide what is removed, not the action lists, so a list that changed after waking
    // makes no difference.
    if (_subscribed[0])
        window->WillShow.Remove(Engine::Delegate<void()>(this, &WindowActionCallbacks::WillShow));
    if (_subscribed[1])
        window->WillHide.Remove(Engine::Delegate<void()>(this, &WindowActionCallbacks::WillHide));
    if (_subscribed[2]) window->Shown.Remove(Engine::Delegate<void()>(this, &WindowActionCallbacks::Shown));
    if (_subscribed[3]) window->Hidden.Remove(Engine::Delegate<void()>(this, &WindowActionCallbacks::Hidden));
}

} // namespace Game
