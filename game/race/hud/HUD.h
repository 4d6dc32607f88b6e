#pragma once
// The race HUD: one window laid over the race under the key "Hud". It draws the race clock, the speed
// gauge, the nitro bar, lap and position tips, the ranking cards of a match race and the text tips that
// other race code asks for (objective, tutorial, countdown, lap, race event, buff, seconds, wrong
// direction, new record). It owns the countdown's step images, the pause menu and the slot of the
// in-race tutorial overlay. Each frame it only reads the race clock, the player car and the nitro gauge.
//
// Every tip operation is static and safe at any time: with no HUD on screen it only keeps what it was
// asked (the race flow runs headless and in tests without one).
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "framework/ui/HudWindow.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class RawImage;
class RectTransform;
class ShineEffect;
} // namespace Engine

namespace Vantrel::UI {
class Label;
class Toggle;
} // namespace Vantrel::UI

namespace Game {

class RaceEvent;
class AlphaAnim;
class AlphaTip;
class ZoomTip;
class CarPositionCard;
class InGameGoal;
class InGameTutorial;
class PauseMenu;

// What the static tip operations were last asked.
struct LevelGoal;

struct HudAsked {
    int restSeconds = -1;
    int restSecondsShown = 0;
    int offsetSeconds = 0;
    int offsetSecondsShown = 0;
    int raceResultTips = 0;
    int objectivePriority = 0;
};

class HUD final : public Vantrel::UI::HudWindow {
public:
    static constexpr float SpeedBarMinVal = 0.33f;
    static constexpr float SpeedBarMaxVal = 1.0f;

    // The whole in-race layer; active from the countdown's start until HideGameplayHud.
    Engine::Ref<Engine::GameObject> gameplayHud;
    // The step images of the countdown, in display order.
    std::vector<Engine::Ref<Engine::Image>> countDownImages;
    Engine::Ref<PauseMenu> pauseMenu;
    // The in-race tutorial overlay; the overlay puts itself here when it lives in the HUD.
    Engine::Ref<InGameTutorial> inGameTutorial;
    // The race gauges: hidden at the countdown's start, shown at the start unless the first-run
    // tutorial runs.
    Engine::Ref<Engine::GameObject> elements;
    Engine::Ref<Engine::GameObject> pauseButton;
    Engine::Ref<Engine::GameObject> resetButton;
    Engine::Ref<Engine::GameObject> resetTip;
    Engine::Ref<Engine::Image> nitroBarFill;
    Engine::Ref<Engine::Image> nitroBarFull;
    Engine::Ref<Vantrel::UI::Label> minutesLabel;
    Engine::Ref<Vantrel::UI::Label> secondsLabel;
    Engine::Ref<Vantrel::UI::Label> millisecondsLabel;
    Engine::Ref<Vantrel::UI::Label> speed;
    Engine::Ref<Engine::Image> speedBar;
    Engine::Ref<Engine::RectTransform> carPositions;
    Engine::Ref<CarPositionCard> carPositionWidget;
    Engine::Ref<AlphaTip> countdownTip;
    Engine::Ref<AlphaTip> objectiveTip;
    Engine::Ref<AlphaTip> tutorialTip;
    Engine::Ref<AlphaTip> lapTip;
    Engine::Ref<AlphaTip> raceEventTip;
    Engine::Ref<AlphaTip> buffTip;
    Engine::Ref<AlphaTip> secondsTip;
    Engine::Ref<AlphaTip> wrongDirectionTip;
    Engine::Ref<Vantrel::UI::Label> objectiveTitle;
    // The race-event tip's backgrounds, one per tip level.
    Engine::Ref<Engine::Image> optimalTipBg;
    Engine::Ref<Engine::Image> positiveTipBg;
    Engine::Ref<Engine::Image> standardTipBg;
    Engine::Ref<Engine::Image> negativeTipBg;
    Engine::Ref<ZoomTip> raceResultTip;
    Engine::Ref<Vantrel::UI::Label> raceResultDesc;
    Engine::Ref<AlphaAnim> recoverGlow;
    Engine::Ref<AlphaAnim> damageGlow;
    // The buff tip's coloured tag and its stage or rarity and description lines.
    Engine::Ref<Engine::Image> buffRarityTag;
    Engine::Ref<Vantrel::UI::Label> buffRarity;
    Engine::Ref<Vantrel::UI::Label> buffDesc;
    // The slip-distance indicator: a bar beside the drifting car's tail as long as the distance the car
    // keeps from the wall, with the distance in metres.
    Engine::Ref<AlphaAnim> slipDistanceTip;
    Engine::Ref<Engine::RectTransform> slipDistanceIndicator;
    Engine::Ref<Engine::Image> slipDistanceImage;
    Engine::Ref<Vantrel::UI::Label> slipDistanceLabel;
    // The minimap camera's picture; off on maps without a minimap.
    Engine::Ref<Engine::RawImage> miniMap;
    // The shine sweep over the new-record banner.
    Engine::Ref<Engine::ShineEffect> raceResultShiny;
    // The licence goal widgets; widget i shows goal i of the level raced.
    std::vector<Engine::Ref<InGameGoal>> goalWidgets;
    // The replay's camera held on the car, and whether the ghost cars show.
    Engine::Ref<Vantrel::UI::Toggle> cameraToggle;
    Engine::Ref<Vantrel::UI::Toggle> ghostToggle;

    // The HUD on screen; null when none is registered.
    static HUD* Instance();

    using HudWindow::Disable;
    using HudWindow::Enable;
    void Enable(const Vantrel::UI::Internal::EnableArgs& args) override;
    void Disable(const Vantrel::UI::Internal::DisableArgs& args) override;

    // ---- tips other race code asks for ----
    // The objective tip: `text` (shown as it stands) under the title `titleKey`, in `color` (white when none),
    // for `duration` seconds (0: until hidden). Ignored while a tip of a higher priority shows.
    static void ShowObjectiveTip(const std::string& text, const std::string& titleKey,
                                 std::optional<Engine::Color> color, float duration, int priority);
    // Hides the objective tip (at once when asked, else faded) and lets any priority show again.
    static void HideObjectiveTip(bool immediately);
    // The tutorial tip shows the key for `duration` seconds (0: until hidden).
    static void ShowTutorialTip(const std::string& localeKey, float duration);
    static void HideTutorialTip(bool immediately);
    // The countdown tip shows the key until hidden; the start hides it.
    static void ShowCountdownTip(const std::string& tip);
    // The new-record banner, when the race clock reports a new best time.
    static void ShowRaceResultTip();
    // The in-race layer: hidden by the intro tutorial, shown again at the next countdown or on request.
    static void HideGameplayHud();
    static void ShowGameplayHud();
    // Shows the remaining seconds of a time limit (in the danger colour below 11).
    static void ShowRestSeconds(int seconds);
    // Shows the seconds a buff or a checkpoint added to the time limit ("+5"); 0 changes nothing.
    static void ShowOffsetSeconds(int seconds);
    static void HideSecondsTip();
    static void ShowPauseButton();
    static void HidePauseButton();

    // The background of the race-event tip.
    enum class TipLevel { Optimal = 0, Positive = 1, Standard = 2, Negative = 3 };
    // The driving events' tips: start judgements, stunts, combos ("Loop X 2"), laps, buffs.
    void OnRaceEvent(const RaceEvent& event);
    // The race-event tip: the key (with the combo count after it above one) for a second.
    void ShowRaceEventTip(const std::string& tip, TipLevel level, int combos);
    // A licence goal changed: its widget follows its state and a tip shows its count.
    void OnGoalUpdate(int index, const LevelGoal& goal);
    // The text of a goal's tip: "<description> <value>/<target><unit>".
    static std::string GoalTipText(const LevelGoal& goal);

    // ---- buttons and toggles ----
    // Ranking card `i`, created from the template under carPositions when there is none yet.
    CarPositionCard* GetCarPositionCard(int i);
    // The reset button: back to the last checkpoint, unless the game is paused or held by a tutorial.
    void OnResetClick();
    // The pause button.
    void OnPauseClick();
    // The ghost toggle: every active ghost car shows or hides.
    void OnGhostToggleChange(bool value);
    // The camera toggle: the replay's camera stays fixed or changes by itself.
    void OnCameraToggleChange(bool value);
    // The record time under the new-record banner.
    static std::string RecordTimeText(float seconds);

    // What the static tip operations were last asked (also with no HUD on screen).
    static int LastRestSeconds() { return s.restSeconds; }
    static int RestSecondsShown() { return s.restSecondsShown; }
    static int LastOffsetSeconds() { return s.offsetSeconds; }
    static int OffsetSecondsShown() { return s.offsetSecondsShown; }
    static int RaceResultTips() { return s.raceResultTips; }
    static int ObjectivePriority() { return s.objectivePriority; }
    // Forgets what was asked (tests).
    static void Reset() { s = {}; }

    // The clock's text for `seconds` of race time: "MM", "SS" and "mmm".
    struct ClockText {
        std::string minutes;
        std::string seconds;
        std::string milliseconds;
    };
    static ClockText FormatClock(float seconds);
    // The speed gauge's fill for a speed and a top speed.
    static float SpeedBarFill(float currentSpeed, float topSpeed);
    // The slip-distance indicator's colour: danger up to the car's thrilling threshold, then the
    // warning colour turning white toward 10 m.
    static Engine::Color SlipDistanceColor(float slipDistance, float thrillingThreshold);

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    static inline HudAsked s;

    void OnCountdownStart();
    void OnGameStart();
    void OnGamePause();
    void OnGameResume();
    void OnRaceEnd();
    void OnReset();
    void OnHpChange(float value);
    void OnOrientationChange();
    void OnRaceEventReport(const std::shared_ptr<RaceEvent>& event);
    void SetTipLevel(TipLevel level);
    void ShowContinuousEventTip(const std::string& tip, const std::string& param, TipLevel level);
    void ShowBuffTip();
    void SetupGoalWidgets();
    void UpdateRaceTime();
    void UpdateGauges();
    void UpdateSlipDistance();
    void CheckBackKey();
    void OnGhostToggleValue(const bool& value) { OnGhostToggleChange(value); }
    void OnCameraToggleValue(const bool& value) { OnCameraToggleChange(value); }

    int _minutes = 0;
    int _seconds = 0;
    int _slipCentimetres = -1; // the slip distance on its label, rewritten only on change
    // Set while a popup over the race disables the window, or its closing enables it again: the pause
    // menu under a confirmation stays where it is.
    bool _lockChange = false;
    std::vector<Engine::Ref<CarPositionCard>> _carPositionCards;
};

} // namespace Game
