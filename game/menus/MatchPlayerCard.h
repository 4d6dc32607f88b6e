#pragma once
// One participant's card in the loading window's opponent search: searching, the player with the car in
// use, or an opponent's ghost. For now it shows the name and the car's potential; its car picture,
// stars and colours come with the match screens.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace Vantrel::UI {
class Label;
}
namespace Vantrel::Effects {
class Effect;
}

namespace Game {

class RaceGhost;

class MatchPlayerCard final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> playerCar;       // the car group
    Engine::Ref<Vantrel::UI::Label> playerLabel;
    Engine::Ref<Vantrel::UI::Label> potentialLabel;
    Engine::Ref<Vantrel::UI::Label> carLabel;
    Engine::Ref<Vantrel::Effects::Effect> showAnimation;

    // Searching: both labels say "MATCHING", no potential.
    void SetMatching();
    // The player with the car in use.
    void SetPlayer();
    // An opponent's ghost.
    void SetData(const RaceGhost& ghost);
    // Activates or deactivates the card.
    void Show();
    void Hide();
    // Shows or hides the car group, the player's name and the potential.
    void ShowData(bool animate);
    void HideData();

    // What the card shows: the searching state, or whose data it holds (tests and the matched intro).
    bool Matching() const { return _matching; }
    bool DataShown() const { return _dataShown; }
    const std::string& PlayerName() const { return _playerName; }

private:
    bool _matching = false;
    bool _dataShown = false;
    std::string _playerName;
};

} // namespace Game
