#include "engine/core/Application.h"

#include "engine/core/World.h"

namespace Engine {

void Application::RaisePause(bool paused) {
    if (World::HasCurrent()) World::Current().PostPause(paused);
}
void Application::RaiseFocus(bool focused) {
    if (World::HasCurrent()) World::Current().PostFocus(focused);
}
void Application::RaiseBack() {
    if (World::HasCurrent()) World::Current().PostBack();
}
void Application::Quit() {
    if (World::HasCurrent()) World::Current().PostQuit();
}
bool Application::isFocused() { return !World::HasCurrent() || World::Current().focused(); }
bool Application::isPaused() { return World::HasCurrent() && World::Current().paused(); }
bool Application::isQuitting() { return World::HasCurrent() && World::Current().quitRequested(); }

} // namespace Engine
