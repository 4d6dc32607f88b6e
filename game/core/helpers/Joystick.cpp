/*
 * Turns pointer positions into a 2D input and places the handle to match. Press and drag both run
 * DragStep, which measures the finger from the background's centre, drops an unused axis, passes
 * the result through the virtual HandleInput, places the handle and raises OnDragAction. `input`
 * is the shared state: Horizontal and Vertical derive their values from it on demand, and release,
 * enabling and disabling clear it. The variable kind shows, moves or hides the background around
 * these base steps.
 */
#include "game/core/helpers/Joystick.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace Game {

using Engine::Vector2;

namespace {

const Vector2 kCentre{0.5f, 0.5f};

// Zero would give -1, so callers return early when the axis is 0.
float SignOf(float value) {
    return value > 0.0f ? 1.0f : -1.0f;
}

} // namespace

// ---- reading ---------------------------------------------------------------------------------------

float Joystick::Horizontal() const {
    if (!snapX || input.x == 0.0f) return input.x;
    if (axisOptions != AxisOptions::Both) return SignOf(input.x);
    // The angle from straight up picks the sector, and within 22.5 degrees of the vertical the
    // horizontal part counts as none. Input (0.3, 0.9) lies about 18 degrees from up, so this
    // gives 0 while a snapped Vertical gives 1; (0.7, 0.7) at 45 degrees gives 1 on both. With
    // both snaps on, that makes eight directions.
    const float angle = Vector2::Angle(input, Vector2{0.0f, 1.0f});
    return angle < 22.5f || angle > 157.5f ? 0.0f : SignOf(input.x);
}

float Joystick::Vertical() const {
    if (!snapY || input.y == 0.0f) return input.y;
    if (axisOptions != AxisOptions::Both) return SignOf(input.y);
    const float angle = Vector2::Angle(input, Vector2{0.0f, 1.0f});
    return angle > 67.5f && angle < 112.5f ? 0.0f : SignOf(input.y);
}

void Joystick::SetHandleRange(float value) {
    handleRange = std::fabs(value);
}

void Joystick::SetDeadZone(float value) {
    deadZone = std::fabs(value);
}

// ---- state -----------------------------------------------------------------------------------------

void Joystick::Start() {
    // Passing the fields through their own setters turns negative authored values positive.
    SetHandleRange(handleRange);
    SetDeadZone(deadZone);
    if (!baseRect) baseRect = GetComponent<Engine::RectTransform>();
    if (!canvas) canvas = GetComponentInParent<Engine::Canvas>(true);
    // Only logged: DragStep then works with a scale of 1 and no camera.
    if (!canvas) Engine::Debug::LogError("The Joystick is not placed inside a canvas");
    if (background) background->SetPivot(kCentre);
    if (handle) {
        // Anchors and pivot at the centre make the anchored position (0, 0) the middle of the
        // parent, which Reset and PlaceHandle count on.
        handle->SetAnchorMin(kCentre);
        handle->SetAnchorMax(kCentre);
        handle->SetPivot(kCentre);
        handle->SetAnchoredPosition(Vector2{0.0f, 0.0f});
    }
    // Invisible for the whole race; it still takes touches once its image is on.
    SetAlpha(0.0f, 0.0f);
}

void Joystick::Reset() {
    input = Vector2{0.0f, 0.0f};
    if (handle) handle->SetAnchoredPosition(Vector2{0.0f, 0.0f});
}

void Joystick::OpenImage() {
    if (Engine::Image* image = GetComponent<Engine::Image>()) image->SetEnabled(true);
}

Engine::CanvasGroup* Joystick::GetCanvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetComponent<Engine::CanvasGroup>();
    return _canvasGroup.get();
}

void Joystick::SetAlpha(float alpha, float duration) {
    Engine::CanvasGroup* group = GetCanvasGroup();
    if (!group) return;
    // An older fade must stop first, or two routines would write different alphas in the same
    // frames.
    StopRoutine("Fade");
    // A duration of 0 has to be handled here, because Fade's loop would not run once and the alpha
    // would never be set.
    if (duration <= 0.0f || !gameObject()->activeInHierarchy()) {
        group->SetAlpha(alpha);
        return;
    }
    StartRoutine("Fade", Fade(alpha, duration));
}

Engine::Routine Joystick::Fade(float alpha, float duration) {
    const float from = GetCanvasGroup()->alpha();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        co_yield Engine::Wait::NextFrame();
        // Unscaled time lets the fade run on while game time is slowed or paused. Going from 0 to
        // 1 over 0.5 s, the alpha is 0.5 after 0.25 s.
        elapsed += Engine::Time::unscaledDeltaTime();
        if (Engine::CanvasGroup* group = GetCanvasGroup())
            group->SetAlpha(Engine::Mathf::Lerp(from, alpha, elapsed / duration));
    }
}

// Skips the dead zone and raises no drag events, so a caller has to read the input itself. The
// value stays until the next call, drag or reset. A diagonal (1, 1) has length 1.41 and is
// shortened to about (0.71, 0.71).
void Joystick::Drive(const Vector2& value) {
    input = value;
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
    if (input.magnitude() > 1.0f) input = input.normalized();
    PlaceHandle();
}

// ---- pointer ---------------------------------------------------------------------------------------

void Joystick::OnPointerDown(Engine::PointerEventData& eventData) {
    // The step comes first, so on a press OnDragAction is raised before OnDragDown, and listeners
    // of the latter already find the new input.
    DragStep(eventData.position());
    OnDragDown.Invoke();
}

void Joystick::OnDrag(Engine::PointerEventData& eventData) {
    DragStep(eventData.position());
}

void Joystick::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    // Cleared before the event, so OnDragUp listeners read an input of (0, 0).
    Reset();
    OnDragUp.Invoke();
}

void Joystick::DragStep(const Vector2& screenPosition) {
    cam = Engine::Ref<Engine::Camera>();
    if (canvas && canvas->renderMode() == Engine::RenderMode::ScreenSpaceCamera) cam = canvas->worldCamera();
    if (!background) return;
    const Vector2 centre = Engine::RectTransformUtility::WorldToScreenPoint(cam.get(), background->transform()->position());
    const Vector2 radius = background->sizeDelta() / 2.0f;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // The radius is in canvas units and the finger in screen pixels, so the scale factor converts
    // between them. A background 200 wide at scale 2 reaches 200 pixels; a finger 100 pixels right
    // of the centre gives x = 0.5, and the handle then moves 50 canvas units, which is 100 pixels
    // again.
    const Vector2 reach = radius * scale;
    input = Vector2{reach.x != 0.0f ? (screenPosition.x - centre.x) / reach.x : 0.0f,
                    reach.y != 0.0f ? (screenPosition.y - centre.y) / reach.y : 0.0f};
    // Dropped before the length is taken, so the dead zone and the limit of 1 apply to the
    // remaining axis alone.
    if (axisOptions == AxisOptions::Horizontal) input.y = 0.0f;
    if (axisOptions == AxisOptions::Vertical) input.x = 0.0f;
    HandleInput(input.magnitude(), input.normalized(), radius);
    PlaceHandle();
    OnDragAction.Invoke(Direction());
}

// Works on the member `input`, which DragStep has just set; the arguments are its length and
// direction. Lengths between the dead zone and 1 pass unchanged, without rescaling: with a dead
// zone of 0.2, a length of 0.2 gives nothing and 0.3 stays 0.3.
void Joystick::HandleInput(float magnitude, const Vector2& normalised, const Vector2& /*radius*/) {
    if (magnitude <= deadZone)
        input = Vector2{0.0f, 0.0f};
    else if (magnitude > 1.0f)
        input = normalised;
}

void Joystick::PlaceHandle() {
    if (!handle || !background) return;
    const Vector2 radius = background->sizeDelta() / 2.0f;
    handle->SetAnchoredPosition(Vector2::Scale(input, radius) * handleRange);
}

Vector2 Joystick::ScreenPointToAnchoredPosition(const Vector2& screenPosition) const {
    Vector2 local{0.0f, 0.0f};
    if (!baseRect || !Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(baseRect.get(), screenPosition,
                                                                                       cam.get(), local))
        return Vector2{0.0f, 0.0f};
    // The point is relative to the joystick's pivot; the background's position is relative to its anchor.
    const Vector2 size = baseRect->rect().size();
    const Vector2 anchor = background ? background->anchorMin() : kCentre;
    // Moves the origin from the pivot to the background's anchor. For a 400 by 200 rectangle with
    // a central pivot and an anchor of (0, 0), the shift is (-200, -100), so the local point (50,
    // 20) becomes (250, 120).
    return local - Vector2::Scale(anchor - baseRect->pivot(), size);
}

// ---- the placement kinds ---------------------------------------------------------------------------

void VariableJoystick::SetMoveThreshold(float value) {
    moveThreshold = std::fabs(value);
}

void VariableJoystick::Start() {
    Joystick::Start();
    SetMoveThreshold(moveThreshold);
    // Must be stored before SetMode, whose fixed branch puts the background back at this position.
    if (background) _fixedPosition = background->anchoredPosition();
    SetMode(joystickType);
}

void VariableJoystick::SetMode(JoystickType type) {
    joystickType = type;
    if (!background) return;
    if (type == JoystickType::Fixed) {
        background->SetAnchoredPosition(_fixedPosition);
        background->gameObject()->SetActive(true);
    } else {
        // The other kinds stay hidden until a press places them.
        background->gameObject()->SetActive(false);
    }
}

void VariableJoystick::OnPointerDown(Engine::PointerEventData& eventData) {
    if (joystickType != JoystickType::Fixed && background) {
        // Placed before the base call, because DragStep measures the finger from the background's
        // current position.
        background->SetAnchoredPosition(ScreenPointToAnchoredPosition(eventData.position()));
        background->gameObject()->SetActive(true);
    }
    Joystick::OnPointerDown(eventData);
}

void VariableJoystick::OnPointerUp(Engine::PointerEventData& eventData) {
    if (joystickType != JoystickType::Fixed && background) background->gameObject()->SetActive(false);
    Joystick::OnPointerUp(eventData);
}

void VariableJoystick::HandleInput(float magnitude, const Vector2& normalised, const Vector2& radius) {
    if (joystickType == JoystickType::Dynamic && magnitude > moveThreshold && background) {
        // Moves the background by just the excess over the threshold. With a threshold of 1, a
        // length of 1.5 and a radius of 100, it shifts 50 units towards the finger. The current
        // `input` was measured before the shift, so the base call still has to shorten it to 1;
        // the next drag measures from the new centre.
        const Vector2 difference = Vector2::Scale(normalised * (magnitude - moveThreshold), radius);
        background->SetAnchoredPosition(background->anchoredPosition() + difference);
    }
    Joystick::HandleInput(magnitude, normalised, radius);
}

ENGINE_REFLECT_ENUM(AxisOptions, "Game.AxisOptions", VALUE(Both), VALUE(Horizontal), VALUE(Vertical));
ENGINE_REFLECT_ENUM(JoystickType, "Game.JoystickType", VALUE(Fixed), VALUE(Floating), VALUE(Dynamic));
ENGINE_REFLECT_BASES(Joystick, "Game.Joystick", BASES(Engine::Component), FIELD(handleRange), FIELD(deadZone),
                     FIELD(axisOptions), FIELD(snapX), FIELD(snapY), FIELD(background), FIELD(handle),
                     FIELD(baseRect), FIELD(canvas), FIELD(cam));
// `_fixedPosition` is not listed, since Start takes it from the background.
ENGINE_REFLECT_BASES(VariableJoystick, "Game.VariableJoystick", BASES(Game::Joystick), FIELD(joystickType),
                     FIELD(moveThreshold));

} // namespace Game
