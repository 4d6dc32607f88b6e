#pragma once
// One row of the match summary's ranking: place, name, car and potential of a racer, and the finish
// time once the race clock has reached it (until then the row says the racer has not finished). The
// player's own row is highlighted. Names are other players' text and show exactly as typed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace Engine {
class CanvasGroup;
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}
namespace Vantrel::Effects {
class Effect;
}

namespace Game {

class RaceGhost;

class SummaryRankingCard final : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Vantrel::UI::Label> rankingLabel;
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Engine::Image> carIcon;
    Engine::Ref<Vantrel::UI::Label> potentialLabel;
    Engine::Ref<Engine::GameObject> timeIcon;
    Engine::Ref<Vantrel::UI::Label> timeLabel;
    Engine::Ref<Engine::GameObject> unfinishedLabel;
    Engine::Ref<Engine::Image> highlighter;
    Engine::Ref<Vantrel::Effects::Effect> effect; // the row's reveal

    // The racer of the row; null once forgotten.
    const std::shared_ptr<RaceGhost>& Ghost() const { return _ghost; }

    // Fills the row and starts watching for its finish time.
    void SetData(std::shared_ptr<RaceGhost> ghost, int ranking, bool highlight);
    // Shows the place and moves the row to that place in its list.
    void SetRanking(int ranking);
    void ClearData() { _ghost.reset(); }
    void ResetEffect();
    void PlayEffect();
    // Shows the row's car in the full car preview.
    void OnClick();
    // Shows the finish time once the race clock has reached it, and then stops watching.
    void UpdateStep();

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<RaceGhost> _ghost;
    bool _listening = false;
};

} // namespace Game
