#pragma once
// The mode selection screen (interface Modes): a paged slider of mode cards that fade in one after
// another when the screen opens, nearest the current card last, and a play button that runs the current
// card's designer events (each card's events open its mode: the chapters, the licences, the qualifying
// offer, the tournament, the realtime rooms), and a button that asks for a realtime room's id. The left
// and right arrows turn the cards. Registered under the key "Modes".
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"

#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
} // namespace Engine

namespace Game {

class AlphaAnim;
class ContentSlider;
class ContentSliderItem;

class ModesWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "Modes";
    // Real seconds between two cards near the current one fading in.
    static constexpr float ShowingDelay = 0.02f;

    Engine::Ref<ContentSlider> slider;
    Engine::Ref<Engine::GameObject> flyingCarLockedTip;
    Engine::Ref<Engine::Button> playButton;
    Engine::Ref<Engine::Button> realtimeButton;

    // The window "Modes" of the UI service; null when there is none.
    static ModesWindow* Instance();

    // A card is about to show: a tap sound and a light haptic.
    void OnItemWillShow(ContentSliderItem* item);
    // Runs the designer events of the current card's button.
    void OnPlayClick();
    // The realtime room popup, in the type it showed last (joining at first).
    void OnRealtimeClick();
    // Escape: back one screen through the UI manager.
    void ProcessBackRequest() override;

    // Every card fade under the slider, in child order.
    const std::vector<Engine::Ref<AlphaAnim>>& CardAnimations() const { return _cardAnimations; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    Engine::Routine PlayShowing();

    std::vector<Engine::Ref<AlphaAnim>> _cardAnimations;
    bool _subscribed = false;
    bool _selectPlay = false;
};

} // namespace Game
