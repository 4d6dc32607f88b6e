#pragma once
// A stats panel for a car: its potential, class and rarity, and four stat counters and bars that are
// only ever cleared. Its parameterless operations can be bound to controls in a template.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class NumberAnimator;
class UIProgressBar;
struct CarModel;

class CarStatsView final : public Engine::Component {
public:
    Engine::Ref<NumberAnimator> potentialCounter;
    Engine::Ref<NumberAnimator> straightCounter;
    Engine::Ref<NumberAnimator> driftCounter;
    Engine::Ref<NumberAnimator> startCounter;
    Engine::Ref<NumberAnimator> nitroCounter;
    Engine::Ref<UIProgressBar> straightBar;
    Engine::Ref<UIProgressBar> driftBar;
    Engine::Ref<UIProgressBar> startBar;
    Engine::Ref<UIProgressBar> nitroBar;
    Engine::Ref<Vantrel::UI::Label> carTypeLabel;
    Engine::Ref<Vantrel::UI::Label> rarityLabel;
    Engine::Ref<Engine::Image> rarityImg;

    void ShowStats(const CarModel& car);
    void ShowCurrentStats();
    void ClearStats();
    // Seconds from standing to 100 km/h through the gears of the player's engine (its shift time).
    static float GetAccelerationTo100(float accFactor, float maxSpeed, int gears);
    // The same with a given shift time.
    static float GetAccelerationTo100(float accFactor, float maxSpeed, int gears, float shiftDuration);

    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
