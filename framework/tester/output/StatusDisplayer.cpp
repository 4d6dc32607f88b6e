/*
 * Shows a status text that starts in the highlight colour and fades over successive ticks.
 * DisplayStatus resets the phase and sees that one scheduled item is running; that item calls
 * Fade, which advances the phase, and Apply turns the phase into colour and opacity. The item is
 * paused at phase 1 and resumed for the next message, so repeated messages don't pile up timers.
 */
#include "framework/tester/output/StatusDisplayer.h"

#include "engine/core/Time.h"
#include "framework/tester/styles/UIStyles.h"

#include <algorithm>

namespace Vantrel::TesterGUI::Output {

using Styles::UIObjectNames;
using Styles::UIStyles;
using Engine::UIElements::StyleProperty;

StatusDisplayer::StatusDisplayer(VisualElement& root) {
    _statusBar = root.Q(UIObjectNames::StatusBar);
    // Without a status bar the label stays null, and DisplayStatus then returns before touching
    // anything.
    if (!_statusBar) return;
    if (Label* found = _statusBar->Q<Label>()) {
        _statusLabel = std::static_pointer_cast<Label>(found->shared_from_this());
        return;
    }
    _statusLabel = std::make_shared<Label>();
    _statusLabel->AddToClassList(UIStyles::statusText);
    _statusBar->Add(_statusLabel);
}

StatusDisplayer::~StatusDisplayer() {
    // The fade refers to this object: it never runs again.
    if (_previousItem) _previousItem->Pause();
}

void StatusDisplayer::DisplayStatus(std::string_view message) {
    if (!_statusLabel) return;
    _statusLabel->SetText(message);
    _fadePhase = 0.0f;
    Apply();
    // A fade under way goes on from the start.
    if (fading()) return;
    if (_previousItem && !_previousItem->isDetached()) _previousItem->Resume();
    else _previousItem = _statusLabel->Schedule([this] { Fade(); });
}

void StatusDisplayer::Fade() {
    if (!_statusLabel) return;
    // With fadeSpeed 2 a frame of 0.1 s adds 0.2, so a full fade takes half a second; the cap
    // keeps a long frame from overshooting the end colour.
    _fadePhase = std::min(1.0f, _fadePhase + Engine::Time::deltaTime() * fadeSpeed);
    Apply();
    if (_fadePhase >= 1.0f && _previousItem) _previousItem->Pause();
}

void StatusDisplayer::Apply() {
    const Engine::Color white{1, 1, 1, 1};
    // At phase 0.5 green is 9 + 0.5 * (1 - 9) = 5, and the opacity below is 1 + 0.5 * (0.4 - 1) =
    // 0.7.
    const Engine::Color c{color.r + _fadePhase * (white.r - color.r), color.g + _fadePhase * (white.g - color.g),
                          color.b + _fadePhase * (white.b - color.b), color.a + _fadePhase * (white.a - color.a)};
    _statusLabel->style().SetColor(StyleProperty::Color, c);
    _statusLabel->style().SetFloat(StyleProperty::Opacity, 1.0f + _fadePhase * (targetOpacity - 1.0f));
}

} // namespace Vantrel::TesterGUI::Output
