#pragma once
// One member row of the league page: place, name, car potential and best time, highlighted on the
// player's own row; a tap shows the member's car (the player's own while the member has no time).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
} // namespace Vantrel::UI

namespace Game {

class RaceGhost;

class LeaguePlayer final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> highlighter;
    Engine::Ref<Engine::Image> rankingIcon;
    Engine::Ref<Vantrel::UI::Label> rankingLabel;
    Engine::Ref<Vantrel::UI::Label> nameLabel; // rich text off: names are shown as typed
    Engine::Ref<Vantrel::UI::Label> potentialLabel;
    Engine::Ref<Vantrel::UI::Label> timeLabel;
    Engine::Ref<Engine::Image> timeIcon;
    // One per reward band, then one for members without a time.
    std::vector<Engine::Color> rankingColors;

    // The icon's colour of that band (clamped to the list) and the 1-based place.
    void SetIndex(int rewardIndex, int playerIndex);
    void SetData(const std::shared_ptr<RaceGhost>& ghost);
    void OnClick();

    const std::shared_ptr<RaceGhost>& Ghost() const { return _ghost; }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<RaceGhost> _ghost;
};

} // namespace Game
