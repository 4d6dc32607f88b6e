#pragma once
// Base of the canvas UI's components. Besides the usual callbacks they hear about their rectangle and
// hierarchy: a change of the rectangle's size, of the transform's parent, of an enclosing canvas group
// or canvas, and the end of an animation that changed their values. Most UI components need no frame
// callbacks; the ones that do (scroll views, event systems) say so.
#include "engine/core/Component.h"

namespace Engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    // Whether the component takes part in the UI now: alive, enabled and on an active object.
    virtual bool IsActive() const { return !IsDestroyed() && isActiveAndEnabled(); }

    // The rect transform on this object, or null.
    RectTransform* rectTransform() const;

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

    virtual void OnRectTransformDimensionsChange() {}
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDidApplyAnimationProperties() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnCanvasHierarchyChanged() {}
    // A child was added, removed, re-ordered, shown or hidden.
    virtual void OnTransformChildrenChanged() {}

private:
    friend class UICallbacks;
};

// Lets the UI's engine parts (rect transforms, canvases, canvas groups) raise the callbacks above.
class UICallbacks {
public:
    static void DimensionsChanged(UIBehaviour& b) { b.OnRectTransformDimensionsChange(); }
    static void BeforeParentChanged(UIBehaviour& b) { b.OnBeforeTransformParentChanged(); }
    static void ParentChanged(UIBehaviour& b) { b.OnTransformParentChanged(); }
    static void AnimationApplied(UIBehaviour& b) { b.OnDidApplyAnimationProperties(); }
    static void CanvasGroupChanged(UIBehaviour& b) { b.OnCanvasGroupChanged(); }
    static void CanvasHierarchyChanged(UIBehaviour& b) { b.OnCanvasHierarchyChanged(); }
    static void ChildrenChanged(UIBehaviour& b) { b.OnTransformChildrenChanged(); }

    // Raises a callback on every UI component of one object.
    static void OnObject(GameObject* object, void (*call)(UIBehaviour&));
    // The same on the object and every object below it, active or not.
    static void OnHierarchy(Transform* root, void (*call)(UIBehaviour&));
};

} // namespace Engine
