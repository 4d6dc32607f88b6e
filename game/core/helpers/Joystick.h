#pragma once
// The on-screen touch joystick: a circular background with a handle that follows the finger inside it,
// giving a 2D input of length at most 1. `VariableJoystick` adds the placement kinds: fixed, floating
// (the background appears where the finger presses) and dynamic (it also trails a finger that leaves it).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystemHandlers.h"

namespace Engine {
class Camera;
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace Game {

enum class AxisOptions { Both = 0, Horizontal = 1, Vertical = 2 };

class Joystick : public Engine::Component,
                 public Engine::IPointerDownHandler,
                 public Engine::IDragHandler,
                 public Engine::IPointerUpHandler {
public:
    float handleRange = 1.0f; // handle travel, as a fraction of the background's radius
    float deadZone = 0.0f;    // input lengths up to this give no input
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false; // report the axis as -1, 0 or +1
    bool snapY = false;
    Engine::Ref<Engine::RectTransform> background;
    Engine::Ref<Engine::RectTransform> handle;
    Engine::Ref<Engine::RectTransform> baseRect;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Camera> cam;
    Engine::Vector2 input{0.0f, 0.0f};

    Engine::Event<> OnDragDown;
    Engine::Event<Engine::Vector2> OnDragAction;
    Engine::Event<> OnDragUp;

    float Horizontal() const;
    float Vertical() const;
    Engine::Vector2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    void SetHandleRange(float value);
    float DeadZone() const { return deadZone; }
    void SetDeadZone(float value);
    AxisOptions GetAxisOptions() const { return axisOptions; }
    void SetAxisOptions(AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool value) { snapY = value; }

    // Input (0, 0) and the handle back at the centre.
    void Reset();
    // Enables the joystick's image, which is what receives the touches.
    void OpenImage();
    // Fades the joystick's canvas group to `alpha` over `duration` seconds of real time.
    void SetAlpha(float alpha, float duration);
    // Moves the handle as a finger would, to `value` (the desktop keyboard steers through it).
    void Drive(const Engine::Vector2& value);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnEnable() override { Reset(); }
    void OnDisable() override { Reset(); }

    // Dead zone and normalisation of the raw input; `radius` is the background's half size.
    virtual void HandleInput(float magnitude, const Engine::Vector2& normalised, const Engine::Vector2& radius);
    // The canvas-local screen point as a position of the background inside the joystick's own rect.
    Engine::Vector2 ScreenPointToAnchoredPosition(const Engine::Vector2& screenPosition) const;
    Engine::CanvasGroup* GetCanvasGroup();

private:
    void DragStep(const Engine::Vector2& screenPosition);
    void PlaceHandle();
    Engine::Routine Fade(float alpha, float duration);

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

class VariableJoystick final : public Joystick {
public:
    JoystickType joystickType = JoystickType::Fixed;
    float moveThreshold = 1.0f; // input length past which a dynamic background trails the finger

    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);
    void SetMode(JoystickType type);

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Start() override;
    void HandleInput(float magnitude, const Engine::Vector2& normalised, const Engine::Vector2& radius) override;

private:
    Engine::Vector2 _fixedPosition{0.0f, 0.0f};
};

} // namespace Game
