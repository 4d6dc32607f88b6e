#pragma once
// Base of the controls that can be used and selected (buttons, scrollbars, drop-downs, and the
// framework's own controls): whether it is interactable (also through the canvas groups above it), its
// state (normal, highlighted, pressed, selected, disabled) as pointers and selection come and go, the
// look of each state (a colour tint faded over time, a sprite swap, or an animation trigger), and
// keyboard and controller navigation to neighbouring selectables.
#include "engine/core/ReflectAccess.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/AnimationTriggers.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/SpriteState.h"
#include "engine/ui/UIBehaviour.h"

#include <string>
#include <vector>

namespace Engine {

class Graphic;
class Image;

class Selectable : public UIBehaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    ENGINE_REFLECT_ACCESS(Selectable);

public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    Selectable();
    ~Selectable() override;

    // The enabled selectables of the current world.
    static const std::vector<Selectable*>& allSelectablesArray();
    static int allSelectableCount() { return static_cast<int>(allSelectablesArray().size()); }

    const Navigation& navigation() const { return _navigation; }
    void SetNavigation(const Navigation& value);
    Transition transition() const { return _transition; }
    void SetTransition(Transition value);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& value);
    const SpriteState& spriteState() const { return _spriteState; }
    void SetSpriteState(const SpriteState& value);
    const AnimationTriggers& animationTriggers() const { return _animationTriggers; }
    void SetAnimationTriggers(const AnimationTriggers& value);
    // The graphic the transitions act on (the object's own graphic unless set).
    Graphic* targetGraphic() const { return _targetGraphic.get(); }
    void SetTargetGraphic(Graphic* value);
    Image* image() const;
    void SetImage(Image* value);

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, and allowed by the canvas groups above.
    virtual bool IsInteractable() const;

    bool IsHighlighted() const;
    bool IsPressed() const;
    SelectionState currentSelectionState() const;
    // The trigger the last animation transition sent (the engine plays no animations itself).
    const std::string& lastAnimationTrigger() const { return _lastTrigger; }

    // Neighbours by direction: explicit ones, the nearest in that direction, or null.
    Selectable* FindSelectable(const Vector3& direction) const;
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;

    // Selects this object in the current event system.
    virtual void Select();

    void OnMove(AxisEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override;
    void OnDidApplyAnimationProperties() override { OnSetProperty(); }

    // Shows a state: tint, sprite or trigger by the transition; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Back to the plain look with no pointer or selection state.
    virtual void InstantClearState();
    void EvaluateAndTransitionToSelectionState() { DoStateTransition(currentSelectionState(), false); }
    void OnSetProperty() { DoStateTransition(currentSelectionState(), false); }
    void Navigate(AxisEventData& eventData, Selectable* target);

    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }
    bool hasSelection() const { return _hasSelection; }

private:
    void StartColorTween(const Color& color, bool instant);
    void DoSpriteSwap(const std::shared_ptr<Sprite>& sprite);
    void TriggerAnimation(const std::string& trigger) { _lastTrigger = trigger; }

    Navigation _navigation;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    SpriteState _spriteState;
    AnimationTriggers _animationTriggers;
    Ref<Graphic> _targetGraphic;
    bool _interactable = true;
    bool _groupsAllowInteraction = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
    bool _hasSelection = false;
    std::string _lastTrigger;
};

} // namespace Engine
