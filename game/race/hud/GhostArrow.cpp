/*
 * Points the HUD at one ghost behind the player. Each Update picks the ghost with
 * GetClosetBehindCar, lets Place turn positions into screen values and applies them to the arrow,
 * the label and the group's alpha. The race's start event enables the component and its game over
 * disables it, so Update runs only in between.
 */
#include "game/race/hud/GhostArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/garage/CarCustomizer.h"
#include "game/race/camera/CameraController.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Game {

namespace {

// Removes the part of `v` along `normal`, which has to be of unit length: (3, 4, 0) with normal
// (0, 1, 0) gives (3, 0, 0).
Engine::Vector3 Planar(const Engine::Vector3& v, const Engine::Vector3& normal) {
    return v - normal * Engine::Vector3::Dot(v, normal);
}

} // namespace

// Works on its arguments alone and touches no scene object. With a half width of 400 and paddings
// of 80 and 120, a ghost at 90 degrees gives arrowX 320, rotation 225 and labelX 280; one straight
// behind has a sine of 0, so the arrow sits in the middle at 180.
GhostArrow::Placement GhostArrow::Place(const Engine::Vector3& car, const Engine::Vector3& nose,
                                        const Engine::Vector3& up, const Engine::Vector3& ghost,
                                        int progressOffset, float halfWidth, float arrowPadding,
                                        float labelPadding) {
    Placement p;
    const Engine::Vector3 toGhost = ghost - car;
    p.distance = toGhost.magnitude();
    // Measured from the nose, so that a ghost to the car's right gives a positive angle and the arrow
    // goes to the right half of the screen, turned toward it.
    p.angle = PlayerCar::SignedAngle(Planar(nose, up), Planar(toGhost, up), up);
    const float s = std::sin(p.angle * Engine::Mathf::Deg2Rad);
    p.arrowX = s * (halfWidth - arrowPadding);
    p.rotation = 180.0f + s * 45.0f;
    p.labelX = s * (halfWidth - labelPadding);
    // One mark behind, a ghost 6.5 m away gets (6.5 - 5) / 3 = 0.5, and 8 m or more gives 1. An
    // offset of 0 or above keeps the default alpha of 0.
    if (progressOffset <= -2)
        p.alpha = 1.0f;
    else if (progressOffset == -1)
        p.alpha = std::fabs(p.angle) > 135.0f ? 0.0f : std::clamp((p.distance - 5.0f) / 3.0f, 0.0f, 1.0f);
    return p;
}

GhostCar* GhostArrow::GetClosetBehindCar() {
    GhostCar* best = nullptr;
    for (GhostCar* ghost : GhostCar::ActiveCars()) {
        // A parked ghost waits at its hiding point, not on the road: there is nothing to point at.
        if (!ghost || ghost->Parked() || ghost->ProgressOffset() >= 0 || ghost->FinishLineReached()) continue;
        if (!ghost->holder || !ghost->holder->activeInHierarchy()) continue;
        // Only ghosts behind the player get this far, so the highest progress index is the nearest
        // along the track.
        if (!best || ghost->ProgressIndex() > best->ProgressIndex()) best = ghost;
    }
    return best;
}

void GhostArrow::SetAlpha(float alpha) {
    if (canvasGroup && canvasGroup->alpha() != alpha) canvasGroup->SetAlpha(alpha);
}

void GhostArrow::Awake() {
    // Both handlers stay added while the component is disabled, since OnGameStart is what enables
    // it again.
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &GhostArrow::OnGameStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &GhostArrow::OnGameOver));
    SetAlpha(0.0f);
    // The arrow runs from a race's start to its game over.
    if (RaceFlow::CurrentState() != GameState::Gameplay) SetEnabled(false);
}

void GhostArrow::OnDestroy() {
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &GhostArrow::OnGameStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &GhostArrow::OnGameOver));
}

void GhostArrow::OnDisable() {
    // Nothing of the last race stays on screen until the next one starts.
    SetAlpha(0.0f);
}

void GhostArrow::OnGameStart() {
    SetAlpha(0.0f);
    SetEnabled(true);
}

void GhostArrow::OnGameOver() {
    SetEnabled(false);
}

void GhostArrow::ShowDistance(float distance) {
    if (!distanceLabel) return;
    // The cap of a million metres gives 100,000,000 centimetres, which still fits an int. 12.04 m
    // becomes 1204 and reads "12.04m".
    const int centimetres = static_cast<int>(std::lround(std::min(distance, 1.0e6f) * 100.0f));
    if (centimetres == _shownCentimetres) return;
    _shownCentimetres = centimetres;
    char text[24];
    std::snprintf(text, sizeof text, "%d.%02dm", centimetres / 100, centimetres % 100);
    distanceLabel->SetTextDirectly(text);
}

void GhostArrow::Update() {
    GhostCar* ghost = GetClosetBehindCar();
    PlayerCar* car = PlayerCar::Instance();
    CameraController* camera = CameraController::Instance();
    // Hiding by alpha alone keeps Update running, so the arrow comes back as soon as a ghost
    // qualifies again.
    if (!ghost || !car || (camera && camera->cameraType != CameraType::Gameplay)) {
        SetAlpha(0.0f);
        return;
    }
    // Retried each frame until the area has a width, then kept.
    if (_halfWidth <= 0.0f && hudTrans) _halfWidth = hudTrans->rect().width * 0.5f;
    Engine::Transform* carTrans = car->transform();
    // Place expects the direction of the nose, which is the opposite of this transform's forward.
    const Placement p =
        Place(carTrans->position(), -carTrans->forward(), carTrans->up(), ghost->Trans()->position(),
              ghost->ProgressOffset(), _halfWidth, arrowPadding, labelPadding);
    if (arrow) {
        Engine::Transform* arrowTrans = arrow->transform();
        arrowTrans->SetLocalPosition({p.arrowX, 0.0f, 0.0f});
        arrowTrans->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, p.rotation));
        if (Body* body = ghost->CurrentBody(); body && body->customizer) {
            const Engine::Color color = body->customizer->GetBodyColor();
            // The stored colour starts with channels of -1, outside the usual range, so the first
            // real colour counts as a change.
            if (color != _shownColor) {
                _shownColor = color;
                arrow->SetColor(color);
            }
        }
    }
    if (distanceLabel) distanceLabel->transform()->SetLocalPosition({p.labelX, 100.0f, 0.0f});
    ShowDistance(p.distance);
    SetAlpha(p.alpha);
}

ENGINE_REFLECT_BASES(GhostArrow, "Game.GhostArrow", BASES(Engine::Component), FIELD(arrow),
                     FIELD(distanceLabel), FIELD(hudTrans), FIELD(canvasGroup), FIELD(arrowPadding),
                     FIELD(labelPadding));

} // namespace Game
