#pragma once
// The overlay's status line: the first label in the document's "statusBar" element (made, with the
// class "warning", when there is none). A message shows at once in a bright green that fades to white
// and to an opacity of 0.4 at 2 per second of scaled frame time (so it stands still while the game is
// paused); the text stays until the next message.
#include "engine/math/Color.h"
#include "framework/tester/VisualElement.h"

#include <memory>
#include <string_view>

namespace Vantrel::TesterGUI::Output {

class StatusDisplayer {
public:
    // `root` is the overlay document's root.
    explicit StatusDisplayer(VisualElement& root);
    ~StatusDisplayer();
    StatusDisplayer(const StatusDisplayer&) = delete;
    StatusDisplayer& operator=(const StatusDisplayer&) = delete;

    void DisplayStatus(std::string_view message);

    Label* statusLabel() const { return _statusLabel.get(); }
    float fadePhase() const { return _fadePhase; }
    bool fading() const { return _previousItem && _previousItem->isActive() && !_previousItem->isDetached(); }

    const float targetOpacity = 0.4f;
    const float fadeSpeed = 2.0f;
    // A green channel of 9: drawn at full intensity.
    const Engine::Color color{0.0f, 9.0f, 0.2f, 1.0f};

private:
    void Fade();
    void Apply();
    VisualElement* _statusBar = nullptr;
    std::shared_ptr<Label> _statusLabel;
    std::shared_ptr<Engine::UIElements::ScheduledItem> _previousItem;
    float _fadePhase = 0.0f;
};

} // namespace Vantrel::TesterGUI::Output
