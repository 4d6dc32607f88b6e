#pragma once
// The car face of an item card: name, picture, stars, the rarity's colours on frame, background and
// highlight, the potential, a cover over a locked car, the new-car badge and the blueprint bar. A
// blueprint bar at its next star's cost shows the full icon, plays its arrow and shines; a car whose
// blueprints grew shines its frame (never a Common one) and, with its progress shown, fills the bar
// from the old count to the new one. The car screens set `activeIcon`.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CarRarity.h"

#include <memory>
#include <vector>

namespace Engine {
class Animation;
class GameObject;
class Image;
class ShineEffect;
class Sprite;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class UIProgressBar;
struct CarModel;

class CarCard final : public Engine::Component {
public:
    // The cost of the next star of a car that has all its stars.
    static constexpr int NoCost = 2147483647;
    // Seconds before the bar fills from the old count to the new one.
    static constexpr float FillDelay = 0.2f;

    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::Image> frameImage;
    Engine::Ref<Engine::Image> bgImage;
    Engine::Ref<Engine::Image> highlightImage;
    std::vector<Engine::Ref<Engine::Image>> starImages;
    Engine::Ref<Engine::Image> cover; // over a locked car
    Engine::Ref<Engine::GameObject> potential;
    Engine::Ref<Vantrel::UI::Label> potentialLabel;
    Engine::Ref<Engine::GameObject> newBarge; // the new-car badge
    Engine::Ref<Engine::GameObject> partTip;
    Engine::Ref<Engine::Image> activeIcon; // set by the car screens
    Engine::Ref<Engine::ShineEffect> frameShiny;
    Engine::Ref<Engine::ShineEffect> shinyEffect; // the blueprint bar's
    Engine::Ref<UIProgressBar> progressBar;
    Engine::Ref<Vantrel::UI::Label> blueprints;
    Engine::Ref<Engine::Image> progressIcon;
    std::shared_ptr<Engine::Sprite> lockedSprite;
    std::shared_ptr<Engine::Sprite> lockedSpriteFull;
    std::shared_ptr<Engine::Sprite> arrowSprite;
    std::shared_ptr<Engine::Sprite> arrowSpriteFull;
    Engine::Ref<Engine::Animation> arrowAnimation;

    void SetData(const std::shared_ptr<CarModel>& car, int oldBpAmount, int newBpAmount);
    // The car's own blueprints; with tips the new badge shows for a car marked new.
    void SetData(const std::shared_ptr<CarModel>& car, bool showTips);
    // A placeholder car of a rarity.
    void SetData(CarRarity rarity);
    void UpdateStars(int count);
    void UpdateRarity(CarRarity rarity);
    void UpdateProgressBar(int bpAmount, int bpCost, bool unlocked);
    void ShowProgress(bool show);

    const std::shared_ptr<CarModel>& Car() const { return _car; }
    float OldBpFill() const { return _oldBpFill; }
    float NewBpFill() const { return _newBpFill; }

    bool ReceivesFrameCallbacks() const override { return false; }

private:
    std::shared_ptr<CarModel> _car;
    float _oldBpFill = 0.0f;
    float _newBpFill = 0.0f;
};

} // namespace Game
