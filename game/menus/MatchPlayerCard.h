#pragma once
// One participant's card in the loading window's opponent search (and the realtime room): searching,
// the player with the car in use, or an opponent's ghost: the name, the car's name, picture and
// potential, its stars, and the card's pictures in the car's rarity colour. Names show as typed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace Vantrel::UI {
class Label;
}
namespace Engine {
class Animation;
class Image;
} // namespace Engine

namespace Game {

class RaceGhost;

class MatchPlayerCard final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> playerCar;       // the car group
    Engine::Ref<Vantrel::UI::Label> playerLabel;
    Engine::Ref<Vantrel::UI::Label> potentialLabel;
    Engine::Ref<Vantrel::UI::Label> carLabel;
    Engine::Ref<Engine::Image> carImage;
    std::vector<Engine::Ref<Engine::Image>> starImages; // in order
    Engine::Ref<Engine::Image> frameImage;
    Engine::Ref<Engine::Image> bgImage;
    Engine::Ref<Engine::Image> highlightImage;
    Engine::Ref<Engine::Animation> showAnimation; // the clip played as the data shows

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
    // The car picture, the rarity colour of the three pictures and the first `stars` stars lit.
    void ShowCar(int carId, int rarity, int stars);

    bool _matching = false;
    bool _dataShown = false;
    std::string _playerName;
};

} // namespace Game
