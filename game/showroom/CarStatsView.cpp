/*
 * Fills the panel's labels, counters and bars from a car, and estimates the time to 100 km/h. The
 * estimate is static and uses nothing of the panel: the shorter overload finds the shift time and
 * passes it to the longer one, which adds up the gears.
 */
#include "game/showroom/CarStatsView.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/menus/NumberAnimator.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/UIProgressBar.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

void CarStatsView::ShowStats(const CarModel& car) {
    if (potentialCounter) potentialCounter->SetValue(static_cast<float>(car.Potential()), true, 0.0f, false);
    // A missing locale key or config leaves the label or colour as it was, so the text of an
    // earlier car can remain.
    if (const char* key = car.TypeLocaleKey(); carTypeLabel && key) carTypeLabel->SetText(key);
    if (const char* key = car.RarityLocaleKey(); rarityLabel && key) rarityLabel->SetText(key);
    if (rarityImg)
        if (const CarConfig* config = car.Config()) rarityImg->SetColor(GraphicManager::GetRarityColor(config->rarity));
}

void CarStatsView::ShowCurrentStats() {
    if (const auto car = CarSystem::CurrentCarModel()) ShowStats(*car);
}

void CarStatsView::ClearStats() {
    for (NumberAnimator* counter :
         {straightCounter.get(), driftCounter.get(), startCounter.get(), nitroCounter.get(), potentialCounter.get()})
        if (counter) counter->SetValue(0.0f, false);
    for (UIProgressBar* bar : {straightBar.get(), driftBar.get(), startBar.get(), nitroBar.get()})
        if (bar) bar->UpdateFill(0.0f, false, 0.0f);
}

float CarStatsView::GetAccelerationTo100(float accFactor, float maxSpeed, int gears) {
    float shift = 0.1f; // an engine's own shift time, without a player car
    if (PlayerCar* car = PlayerCar::Instance())
        if (CarEngine* engine = car->GetEngine()) shift = engine->shiftDuration;
    return GetAccelerationTo100(accFactor, maxSpeed, gears, shift);
}

// Adds, gear by gear, the time to reach that gear's limit and one shift. With limits of 60 and
// 110, gains of 20 and 10 km/h a second and a shift of 0.1, the first gear takes 60 / 20 + 0.1 =
// 3.1 and the second (100 - 60) / 10 = 4, together 7.1 seconds. If no limit reaches 100, the
// result is the time through all gears; with no gears it is 0.
float CarStatsView::GetAccelerationTo100(float accFactor, float maxSpeed, int gears, float shiftDuration) {
    const std::vector<float> limits = CarEngine::CalculateSpeedLimits(maxSpeed, gears);
    float time = 0.0f;
    float previous = 0.0f;
    for (size_t i = 0; i < limits.size(); ++i) {
        // The speed gained in one physics step, divided by the step's length, gives the gain per
        // second.
        const float gain = PlayerCar::GetAccelerationForGear(static_cast<int>(i), accFactor) / Engine::Time::fixedDeltaTime();
        if (limits[i] >= 100.0f) return time + (100.0f - previous) / gain;
        time += (limits[i] - previous) / gain + shiftDuration;
        previous = limits[i];
    }
    return time;
}

ENGINE_REFLECT_BASES(CarStatsView, "Game.CarStatsView", BASES(Engine::Component), FIELD(potentialCounter),
                     FIELD(straightCounter), FIELD(driftCounter), FIELD(startCounter), FIELD(nitroCounter),
                     FIELD(straightBar), FIELD(driftBar), FIELD(startBar), FIELD(nitroBar), FIELD(carTypeLabel),
                     FIELD(rarityLabel), FIELD(rarityImg));

} // namespace Game
