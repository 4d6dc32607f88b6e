#pragma once
// An arrow on the HUD toward the nearest ghost car behind the player, with its distance in metres. It
// slides sideways toward the ghost's side and turns with it; a ghost two or more progress marks behind
// always shows it, one mark behind only once it is a few metres off and not behind the car's tail.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace Engine

namespace Vantrel::UI {
class Label;
}

namespace Game {

class GhostCar;

class GhostArrow final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> arrow;
    Engine::Ref<Vantrel::UI::Label> distanceLabel;
    // The area whose half width limits how far the arrow and its label travel sideways.
    Engine::Ref<Engine::RectTransform> hudTrans;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float arrowPadding = 80.0f;
    float labelPadding = 120.0f;

    // Where the arrow goes for a ghost at `ghost` seen from a car at `car` with its nose along `nose`.
    struct Placement {
        float distance = 0.0f; // metres
        float angle = 0.0f; // degrees from the nose to the ghost about the car's up axis; right is positive
        float alpha = 0.0f;
        float arrowX = 0.0f;     // the arrow's local x
        float rotation = 180.0f; // the arrow's turn about the screen's axis, degrees (180: pointing down)
        float labelX = 0.0f;     // the distance label's local x (it sits 100 above the arrow)
    };
    static Placement Place(const Engine::Vector3& car, const Engine::Vector3& nose, const Engine::Vector3& up,
                           const Engine::Vector3& ghost, int progressOffset, float halfWidth,
                           float arrowPadding, float labelPadding);
    // The active ghost behind the player (progress offset below 0, shown, on the road rather than
    // parked at its hiding point, not past the finish) that is furthest along; the first found keeps a
    // tie. Null when none qualifies.
    static GhostCar* GetClosetBehindCar();

    void SetAlpha(float alpha);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGameStart();
    void OnGameOver();
    void ShowDistance(float distance);

    float _halfWidth = 0.0f;
    int _shownCentimetres = -1; // the distance on the label, so it is rewritten only on change
    Engine::Color _shownColor{-1.0f, -1.0f, -1.0f, -1.0f};
};

} // namespace Game
