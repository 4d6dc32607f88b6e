#pragma once
// The race's controls window, laid over the race: the nitro button with its gauge, the left and right
// press feedback, the start button at the end of the countdown, the speed buttons of the full autopilot
// and the buff picker. Passing a buff-selection gate holds the race at a crawl while the picker's
// buttons spin like a slot-machine reel (in real time) before settling on the offers; picking one
// applies it and lets the race go on. It also switches the player car's joystick steering on and off.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "framework/ui/HudWindow.h"
#include "game/vehicles/BuffSystem.h"

#include <memory>
#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Sprite;
} // namespace Engine

namespace Vantrel::Effects {
class Effect;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaAnim;
class AnimatedEffectButton;

class GameControls final : public Vantrel::UI::HudWindow {
public:
    // One button of the buff picker.
    struct BuffButton {
        Engine::Ref<Vantrel::UI::Label> label;
        Engine::Ref<Engine::Image> bg;       // tinted with the stage's rarity colour
        Engine::Ref<Engine::Image> icon;     // the buff's picture
        Engine::Ref<Engine::Image> animIcon; // the reel's second picture
        Engine::Ref<Engine::GameObject> grayStars;
        Engine::Ref<Engine::GameObject> stars;
        std::vector<Engine::Ref<Engine::Image>> starIcons; // one per stage
        Engine::Ref<AnimatedEffectButton> button;
    };
    // A speed button of the full autopilot and the time scale it asks for.
    struct TimeScaleButton {
        Engine::Ref<Engine::Button> button;
        float scale = 1.0f;
    };

    static constexpr float BuffTimeScale = 0.02f;

    Engine::Ref<Engine::RectTransform> winTrans;
    Engine::Ref<Engine::RectTransform> tapHelperTrans;
    Engine::Ref<AlphaAnim> tapHelper;
    Engine::Ref<AlphaAnim> driftHelper;
    Engine::Ref<Engine::GameObject> leftButton;
    Engine::Ref<Engine::GameObject> rightButton;
    Engine::Ref<Vantrel::Effects::Effect> leftButtonEffect;
    Engine::Ref<Vantrel::Effects::Effect> rightButtonEffect;
    Engine::Ref<Engine::GameObject> nitroButton;
    Engine::Ref<Engine::Image> inactiveNitroIcon;
    Engine::Ref<Engine::Image> activeNitroIcon;
    std::vector<Engine::Ref<Engine::Image>> inactiveNitroImages;
    std::vector<Engine::Ref<Engine::Image>> activeNitroImages;
    std::vector<Engine::Ref<Engine::Image>> fullNitroImages;
    Engine::Ref<Engine::Graphic> nitroLeftArea;
    Engine::Ref<Engine::Graphic> nitroRightArea;
    Engine::Ref<Engine::GameObject> startButton;
    Engine::Ref<AlphaAnim> buffSelection;
    Engine::Ref<Engine::CanvasGroup> buffCanvasGroup;
    std::vector<BuffButton> buffButtons;
    Engine::Ref<Engine::GameObject> timeScales;
    std::vector<TimeScaleButton> timeScaleButtons;

    // The race's controls window, looked up on first use and cached; null when there is none.
    static GameControls* Instance();

    // Opens the picker with `buffs` (at most as many as there are buttons) and holds the race.
    void ShowBuffs(std::vector<Buff> buffs);
    // Takes the offered buff at `index` (none out of range), lets the race go on and closes the picker.
    void OnBuffClick(int index);
    // Fires the nitro, except in a replay.
    void OnNitroTouch();
    // A press of the on-screen nitro from the keyboard: the tutorial's nitro area when a lesson lays it
    // over the button (so the lesson goes on), else the button's own press.
    static void PressNitro();
    // A speed button: the time scale, within the game manager's pause and hold rules.
    void OnTimeScaleClick(float scale);
    // Hides the race controls' start button when it shows (the nitro judged the start).
    static void HideStartButton();
    // The start has not been judged yet in this race (the nitro's countdown start).
    static void ShowStartButton() { _startButtonHidden = false; }
    static bool StartButtonHidden() { return _startButtonHidden; }
    void HideControlButtons();
    void ShowControlButtons();

    const std::vector<Buff>& OfferedBuffs() const { return _buffs; }
    // The picker holds the race until a buff is taken.
    bool Picking() const { return _picking; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    void OnCountdownStart();
    void OnCountdown();
    void OnGameStart();
    void OnTouchDown(Engine::Vector2 position);
    void OnTouchUp();
    void UpdateNitroGauge();
    void ShowStars(BuffButton& button, bool show);
    Engine::Routine PlayBuffShow(int index, float gap);

    bool _leftDown = false;
    bool _rightDown = false;
    std::vector<Buff> _buffs;
    bool _picking = false;
    static inline bool _startButtonHidden = false;
};

} // namespace Game
