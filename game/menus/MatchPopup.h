#pragma once
// The match preparation popup: one match offer (its map and theme pictures, rule, what it requires and
// the potential it aims at), a strip of the player's suitable cars to pick from, the autopilot switch,
// and the accept, which is refused with a reason while the map's licence is missing or the car in use
// is of another class. Shown with a countdown, it runs its time-out action once when the time is up.
#include "engine/core/Object.h"
#include "game/core/Hook.h"
#include "game/menus/PopupWindow.h"
#include "game/track/Match.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
class Toggle;
} // namespace Vantrel::UI

namespace Game {

class CarCard;
class CarSelection;
enum class CarStatusSource;
struct CarModel;

class MatchPopup final : public PopupWindow {
public:
    static constexpr std::string_view Key = "MatchPopup";

    Engine::Ref<Vantrel::UI::Label> titleLabel;
    Engine::Ref<Engine::Image> mapImage;
    Engine::Ref<Engine::Image> themeImage;
    Engine::Ref<Vantrel::UI::Label> countdownLabel;
    Engine::Ref<Vantrel::UI::Label> requireLabel;
    Engine::Ref<Vantrel::UI::Label> potentialLabel;
    Engine::Ref<Vantrel::UI::Label> typeLabel;
    Engine::Ref<CarSelection> carSelection;
    Engine::Ref<Engine::GameObject> moreButton;
    Engine::Ref<CarCard> carCard;
    Engine::Ref<Engine::CanvasGroup> autopilot; // around the toggle
    Engine::Ref<Vantrel::UI::Toggle> autoPilotToggle;
    std::vector<Engine::Ref<Engine::GameObject>> featureEffects; // shine effects
    Engine::Ref<Engine::GameObject> okButton;
    Engine::Ref<Engine::GameObject> chooseCarButton;
    Engine::Ref<Engine::Button> backdropBtn; // a tap beside the panel (click-away)

    // The popup "MatchPopup" of the UI service, fetched once; null when there is none.
    static MatchPopup* Instance();

    void Show(const Match& match, std::function<void()> onAccept);
    // With a countdown of `expiration` seconds when `onTimeout` is given; it runs once, at -1 s.
    void Show(const Match& match, float expiration, std::function<void()> onAccept, std::function<void()> onTimeout);
    using PopupWindow::Show;
    void UpdateCars();
    void UpdateCarInfo(bool animate);

    void OnOkClick();
    void OnChooseCarClick();
    void OnAutopilotChange(bool on);
    void GoToLicense();

    const Match& CurrentMatch() const { return _match; }
    // The seconds left; the whole second last shown (-1 before the first).
    float Expiration() const { return _expiration; }
    int RestSeconds() const { return _restSeconds; }
    // The cars the strip offers, the car in use first.
    const std::vector<std::shared_ptr<CarModel>>& Candidates() const { return _candidates; }

    // Bounces the countdown label (the UI manager's bounce; tests watch it).
    static inline constinit Hook<void(Engine::Transform*)> BounceCountdown;
    // The toast of a refused accept (the generic tip's formatted form).
    static inline constinit Hook<void(const std::string&, float, const std::vector<std::string>&)> ShowTip;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnWillHide() override;
    void Update() override;
    bool ReceivesFrameCallbacks() const override { return true; }

private:
    void OnCarStatusChange(const CarModel& car, int amount, CarStatusSource source);
    int MapLicense() const;

    Match _match;
    int _mapId = -1; // the match's map when it is known and enabled
    std::function<void()> _onTimeout;
    float _expiration = 0.0f;
    int _restSeconds = -1;
    bool _timedOut = false;
    std::vector<std::shared_ptr<CarModel>> _candidates;
    bool _listening = false;
};

} // namespace Game
