#pragma once
// One slot of the tournament board: a playable tour (its map and theme pictures, its rule, the licence or
// class it asks for, its potential and its stars, with the play button) or a locked slot showing the
// experience level that opens it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/Tournament.h"

#include <vector>

namespace Engine {
class Animation;
class GameObject;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AlphaAnim;

class TourCard final : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> matchPanel;  // shown for a playable tour
    Engine::Ref<Engine::GameObject> lockedPanel; // shown for a locked slot
    Engine::Ref<Vantrel::UI::Label> levelLabel;  // the level that opens a locked slot
    Engine::Ref<Engine::Image> mapImage;
    Engine::Ref<Engine::Image> themeImage;
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Vantrel::UI::Label> requireLabel;
    Engine::Ref<Vantrel::UI::Label> potentialLabel;
    std::vector<Engine::Ref<Engine::Image>> stars;             // in order
    std::vector<Engine::Ref<Engine::Animation>> starAnimations; // one per star image
    Engine::Ref<AlphaAnim> tutorialTip;
    Engine::Ref<Engine::GameObject> playButton; // its click is the card's play

    void SetData(const Tournament::Tour& tour);
    // A locked slot, opened by experience level index `level`.
    void SetLocked(int level);
    void ShowPlayTutorial(bool highlight);
    void OnPlayClick();

    const Tournament::Tour& CurrentTour() const { return _tour; }
    bool Locked() const { return _locked; }

protected:
    void Awake() override;

private:
    Tournament::Tour _tour;
    bool _locked = true;
    bool _listening = false;
};

} // namespace Game
