#pragma once
// The performance panel: a radar chart with its figures (net values that count, bonus labels and the
// axis tags). What it shows is set in its template.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
class Image;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class NumberAnimator;
class RadarChart;

class PerfChart final : public Engine::Component {
public:
    Engine::Ref<RadarChart> radarChart;
    std::vector<Engine::Ref<NumberAnimator>> netPerfLabels;
    std::vector<Engine::Ref<Vantrel::UI::Label>> bonusPerfLabels;
    std::vector<Engine::Ref<Engine::Image>> tags;

    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
