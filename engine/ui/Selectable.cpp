/*
 * Tracks whether a control is hovered, pressed, selected and allowed to interact, and reduces
 * these flags to one state that picks its tint, sprite or animation trigger. Event handlers change
 * a flag first and then ask for a transition, so the look follows from the flags. Enabled controls
 * are registered with the UISystem, and directional navigation searches that list for the best
 * neighbour. Subclasses can override the four neighbour lookups, and OnMove then uses their
 * answers.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

Selectable::Selectable() = default;
Selectable::~Selectable() = default;

// Controls join this list in OnEnable and leave it in OnDisable, so disabled ones are not
// candidates for navigation.
const std::vector<Selectable*>& Selectable::allSelectablesArray() {
    return UISystem::Current().selectables();
}

void Selectable::Awake() {
    // A graphic that was already assigned is kept.
    if (!_targetGraphic) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UISystem::Current().AddSelectable(this);
    // Group permission and selection are read afresh, since both may have changed while the
    // control was disabled.
    _groupsAllowInteraction = CanvasGroup::AllowsInteraction(transform());
    const EventSystem* es = EventSystem::current();
    _hasSelection = es && es->currentSelectedGameObject() == gameObject();
    _pointerDown = false;
    // Instant, so the control appears in its proper state without a fade.
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    // Find can give null, and then there is no list to leave.
    if (UISystem* ui = UISystem::Find()) ui->RemoveSelectable(this);
    InstantClearState();
}

void Selectable::OnCanvasGroupChanged() {
    const bool allowed = CanvasGroup::AllowsInteraction(transform());
    // Only a real change in permission goes on to refresh the control.
    if (allowed == _groupsAllowInteraction) return;
    _groupsAllowInteraction = allowed;
    OnSetProperty();
}

// A new parent can bring different canvas groups above the control, so permission is worked out
// again.
void Selectable::OnTransformParentChanged() {
    OnCanvasGroupChanged();
}

void Selectable::SetNavigation(const Navigation& value) {
    _navigation = value;
    OnSetProperty();
}

void Selectable::SetTransition(Transition value) {
    if (_transition == value) return;
    _transition = value;
    OnSetProperty();
}

void Selectable::SetColors(const ColorBlock& value) {
    if (_colors == value) return;
    _colors = value;
    OnSetProperty();
}

void Selectable::SetSpriteState(const SpriteState& value) {
    if (_spriteState == value) return;
    _spriteState = value;
    OnSetProperty();
}

void Selectable::SetAnimationTriggers(const AnimationTriggers& value) {
    if (_animationTriggers == value) return;
    _animationTriggers = value;
    OnSetProperty();
}

void Selectable::SetTargetGraphic(Graphic* value) {
    if (_targetGraphic.get() == value) return;
    _targetGraphic = value;
    OnSetProperty();
}

Image* Selectable::image() const {
    return CachedCast<Image>(_targetGraphic.get());
}

void Selectable::SetImage(Image* value) {
    SetTargetGraphic(value);
}

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    // Stored before the selection is dropped, so a state computed during the deselection is
    // already Disabled.
    _interactable = value;
    if (!value) {
        // A control that can no longer be used gives up the selection.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    OnSetProperty();
}

bool Selectable::IsInteractable() const {
    return _groupsAllowInteraction && _interactable;
}

// The order of the checks is the priority. A selected control shows Pressed while held and
// Selected after release, even with the pointer still over it; Highlighted needs hover alone.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_hasSelection) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

// True just when an active control's state would be Highlighted, so a selected control doesn't
// count even under the pointer.
bool Selectable::IsHighlighted() const {
    return IsActive() && IsInteractable() && _pointerInside && !_pointerDown && !_hasSelection;
}

bool Selectable::IsPressed() const {
    return IsActive() && IsInteractable() && _pointerDown;
}

void Selectable::StartColorTween(const Color& color, bool instant) {
    if (Graphic* g = _targetGraphic.get()) g->CrossFadeColor(color, instant ? 0.0f : _colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(const std::shared_ptr<Sprite>& sprite) {
    // A null sprite removes the override. Without an Image as target graphic nothing happens.
    if (Image* i = image()) i->SetOverrideSprite(sprite);
}

// Applies the neutral look directly, because DoStateTransition returns early once the object is
// inactive in the hierarchy, as it can be when OnDisable runs.
void Selectable::InstantClearState() {
    switch (_transition) {
    case Transition::ColorTint: StartColorTween(Color::white(), true); break;
    case Transition::SpriteSwap: DoSpriteSwap(nullptr); break;
    case Transition::Animation: TriggerAnimation(_animationTriggers.normalTrigger); break;
    case Transition::None: break;
    }
    // Dropped last, so a control enabled again doesn't start out hovered or pressed; OnEnable
    // reads the selection back from the event system.
    _pointerInside = false;
    _pointerDown = false;
    _hasSelection = false;
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) return;
    Color tint;
    // Stays null for Normal, which makes a sprite swap fall back to the image's own sprite.
    std::shared_ptr<Sprite> sprite;
    // Points into _animationTriggers to avoid copying a string; it is used only within this call.
    const std::string* trigger = &_animationTriggers.normalTrigger;
    switch (state) {
    case SelectionState::Normal: tint = _colors.normalColor; break;
    case SelectionState::Highlighted:
        tint = _colors.highlightedColor;
        sprite = _spriteState.highlightedSprite;
        trigger = &_animationTriggers.highlightedTrigger;
        break;
    case SelectionState::Pressed:
        tint = _colors.pressedColor;
        sprite = _spriteState.pressedSprite;
        trigger = &_animationTriggers.pressedTrigger;
        break;
    case SelectionState::Selected:
        tint = _colors.selectedColor;
        sprite = _spriteState.selectedSprite;
        trigger = &_animationTriggers.selectedTrigger;
        break;
    case SelectionState::Disabled:
        tint = _colors.disabledColor;
        sprite = _spriteState.disabledSprite;
        trigger = &_animationTriggers.disabledTrigger;
        break;
    }
    switch (_transition) {
    case Transition::ColorTint: StartColorTween(tint * _colors.colorMultiplier, instant); break;
    case Transition::SpriteSwap: DoSpriteSwap(sprite); break;
    case Transition::Animation: TriggerAnimation(*trigger); break;
    case Transition::None: break;
    }
}

namespace {
// Finds where a ray from the rectangle's centre meets its edge, in local space. Dividing by the
// larger component puts the direction on the unit square: (3, 4) becomes (0.75, 1), and a 100 by
// 40 rectangle centred on the origin gives (37.5, 20), on the top edge. A zero direction is not
// divided and yields the centre.
Vector3 PointOnRectEdge(const RectTransform* rect, Vector2 direction) {
    if (!rect) return Vector3::zero();
    if (!(direction == Vector2::zero())) direction /= std::max(std::fabs(direction.x), std::fabs(direction.y));
    const Rect& r = rect->rect();
    const Vector2 p = r.center() + Vector2::Scale(r.size(), direction * 0.5f);
    return {p.x, p.y, 0.0f};
}
} // namespace

// Picks the best control in a world space direction by scoring each candidate's centre against a
// start point on this control's edge. Starting at the edge keeps this control's own size out of
// the distances. Returns null if nothing qualifies.
Selectable* Selectable::FindSelectable(const Vector3& direction) const {
    const Vector3 dir = direction.normalized();
    // The edge point is computed in local space, so the world direction is turned back by this
    // control's rotation first.
    const Vector3 localDir = Quaternion::Inverse(transform()->rotation()) * dir;
    const Vector3 position = transform()->TransformPoint(PointOnRectEdge(rectTransform(), {localDir.x, localDir.y}));
    float bestScore = -std::numeric_limits<float>::infinity();
    float bestFurthest = -std::numeric_limits<float>::infinity();
    // Wrapping is limited to the two single-axis modes; in Automatic the flag has no effect.
    const bool wrapAround = _navigation.wrapAround &&
                            (_navigation.mode == Navigation::Mode::Vertical || _navigation.mode == Navigation::Mode::Horizontal);
    Selectable* best = nullptr;
    Selectable* furthest = nullptr;
    for (Selectable* s : allSelectablesArray()) {
        // Skips itself and whatever can't take the selection, including controls that opted out of
        // navigation with mode None.
        if (s == this || !s->IsActive() || !s->IsInteractable() || s->navigation().mode == Navigation::Mode::None) continue;
        const RectTransform* rect = s->rectTransform();
        const Vector2 c = rect ? rect->rect().center() : Vector2::zero();
        const Vector3 toward = s->transform()->TransformPoint({c.x, c.y, 0.0f}) - position;
        const float dot = Vector3::Dot(dir, toward);
        if (wrapAround && dot < 0.0f) {
            // Candidates behind score higher the farther back they are: 100 units straight behind
            // gives 1,000,000 and 200 units gives 8,000,000. The winner is the far end of the row,
            // used only if nothing lies ahead.
            const float score = -dot * toward.sqrMagnitude();
            if (score > bestFurthest) bestFurthest = score, furthest = s;
            continue;
        }
        // Drops what lies behind or exactly sideways. A candidate centred on the start point has a
        // dot of zero too, so the division below never sees a zero length.
        if (dot <= 0.0f) continue;
        // Nearer and straighter ahead scores higher.
        const float score = dot / toward.sqrMagnitude();
        // Moving right, a centre at (100, 0) scores 100 / 10000 = 0.01 and one at (50, 50) scores
        // 50 / 5000 = 0.01, so being closer can make up for being off line. On a tie the earlier
        // one in the list stays.
        if (score > bestScore) bestScore = score, best = s;
    }
    if (wrapAround && !best) return furthest;
    return best;
}

Selectable* Selectable::FindSelectableOnLeft() const {
    // An explicit link is returned as it is, even if null or inactive; Navigate checks it before
    // moving the selection.
    if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnLeft.get();
    // A bit test, so a mode holding both axis bits passes here and in the vertical lookups. The
    // direction is turned by the control's rotation, so left means its own left.
    if ((static_cast<int>(_navigation.mode) & static_cast<int>(Navigation::Mode::Horizontal)) != 0)
        return FindSelectable(transform()->rotation() * Vector3::left());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnRight.get();
    if ((static_cast<int>(_navigation.mode) & static_cast<int>(Navigation::Mode::Horizontal)) != 0)
        return FindSelectable(transform()->rotation() * Vector3::right());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
    if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnUp.get();
    // Tests the vertical bit, so a control in Horizontal mode finds nothing above or below and
    // keeps the selection.
    if ((static_cast<int>(_navigation.mode) & static_cast<int>(Navigation::Mode::Vertical)) != 0)
        return FindSelectable(transform()->rotation() * Vector3::up());
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (_navigation.mode == Navigation::Mode::Explicit) return _navigation.selectOnDown.get();
    if ((static_cast<int>(_navigation.mode) & static_cast<int>(Navigation::Mode::Vertical)) != 0)
        return FindSelectable(transform()->rotation() * Vector3::down());
    return nullptr;
}

// With no active target the selection stays where it is.
void Selectable::Navigate(AxisEventData& eventData, Selectable* target) {
    if (target && target->IsActive()) eventData.SetSelectedObject(target->gameObject());
}

void Selectable::OnMove(AxisEventData& eventData) {
    switch (eventData.moveDir()) {
    case MoveDirection::Right: Navigate(eventData, FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(eventData, FindSelectableOnUp()); break;
    case MoveDirection::Left: Navigate(eventData, FindSelectableOnLeft()); break;
    case MoveDirection::Down: Navigate(eventData, FindSelectableOnDown()); break;
    case MoveDirection::None: break;
    }
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Refuses while a selection change is under way, so a call from a select or deselect handler
    // doesn't start another inside it.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    // Mode None keeps a click from taking the selection, yet the control still shows as pressed.
    if (IsInteractable() && _navigation.mode != Navigation::Mode::None)
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject(), &eventData);
    // Set after the selection, so the final transition is to Pressed, which outranks Selected.
    _pointerDown = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Releasing another button must not end a press made with the left one.
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    _pointerDown = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // Leaving while the button is held doesn't change the look, since Pressed outranks hover; the
    // flag matters once the button is released.
    _pointerInside = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    // Kept as a flag from the event, so working out the state needs no query to the event system.
    _hasSelection = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    _hasSelection = false;
    EvaluateAndTransitionToSelectionState();
}

ENGINE_REFLECT(ColorBlock, "Engine.ColorBlock", FIELD(normalColor), FIELD(highlightedColor), FIELD(pressedColor),
               FIELD(selectedColor), FIELD(disabledColor), FIELD(colorMultiplier), FIELD(fadeDuration));
ENGINE_REFLECT(SpriteState, "Engine.SpriteState", FIELD(highlightedSprite), FIELD(pressedSprite), FIELD(selectedSprite),
               FIELD(disabledSprite));
ENGINE_REFLECT(AnimationTriggers, "Engine.AnimationTriggers", FIELD(normalTrigger), FIELD(highlightedTrigger),
               FIELD(pressedTrigger), FIELD(selectedTrigger), FIELD(disabledTrigger));
ENGINE_REFLECT_ENUM(Navigation::Mode, "Engine.Navigation.Mode", VALUE(None), VALUE(Horizontal), VALUE(Vertical),
                    VALUE(Automatic), VALUE(Explicit));
ENGINE_REFLECT(Navigation, "Engine.Navigation", FIELD(mode), FIELD(wrapAround), FIELD(selectOnUp), FIELD(selectOnDown),
               FIELD(selectOnLeft), FIELD(selectOnRight));
ENGINE_REFLECT_ENUM(Selectable::Transition, "Engine.Selectable.Transition", VALUE(None), VALUE(ColorTint),
                    VALUE(SpriteSwap), VALUE(Animation));
// The hover, press, selection and group flags are not listed, since they describe the running
// session and are set again by OnEnable, InstantClearState and the event handlers.
ENGINE_REFLECT_BASES(Selectable, "Engine.Selectable", BASES(UIBehaviour), SERIALIZED_FIELD(_navigation),
                     SERIALIZED_FIELD(_transition), SERIALIZED_FIELD(_colors), SERIALIZED_FIELD(_spriteState),
                     SERIALIZED_FIELD(_animationTriggers), SERIALIZED_FIELD(_targetGraphic),
                     SERIALIZED_FIELD(_interactable));

} // namespace Engine
