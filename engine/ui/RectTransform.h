#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle. Anchors (0..1 of the parent's
// rectangle, a corner each) say where the element's corners attach; the size delta is how much larger
// the rectangle is than the area between the anchors; the pivot (0..1 of the rectangle) is the point
// the anchored position places and the transform rotates and scales about.
//
// It sits beside the object's Transform and drives that transform's local position (x, y), so code may
// also move the element through the transform; the anchored position follows. The rectangle is kept
// up to date as values change: a new size is passed down to the children and reported to the UI
// components of the object (OnRectTransformDimensionsChange).
#include "engine/core/ReflectAccess.h"
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <string>

namespace Engine {

class Transform;

// Which values of a rect transform another component sets (layout groups, fitters, canvases).
enum class DrivenTransformProperties : unsigned {
    None = 0,
    AnchoredPositionX = 1u << 1,
    AnchoredPositionY = 1u << 2,
    AnchoredPositionZ = 1u << 3,
    Rotation = 1u << 4,
    ScaleX = 1u << 5,
    ScaleY = 1u << 6,
    ScaleZ = 1u << 7,
    AnchorMinX = 1u << 8,
    AnchorMinY = 1u << 9,
    AnchorMaxX = 1u << 10,
    AnchorMaxY = 1u << 11,
    SizeDeltaX = 1u << 12,
    SizeDeltaY = 1u << 13,
    PivotX = 1u << 14,
    PivotY = 1u << 15,
    AnchoredPosition = AnchoredPositionX | AnchoredPositionY,
    AnchoredPosition3D = AnchoredPosition | AnchoredPositionZ,
    Scale = ScaleX | ScaleY | ScaleZ,
    AnchorMin = AnchorMinX | AnchorMinY,
    AnchorMax = AnchorMaxX | AnchorMaxY,
    Anchors = AnchorMin | AnchorMax,
    SizeDelta = SizeDeltaX | SizeDeltaY,
    Pivot = PivotX | PivotY,
    All = 0xFFFFFFFFu,
};
constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr DrivenTransformProperties operator&(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool Any(DrivenTransformProperties p) { return static_cast<unsigned>(p) != 0; }

class RectTransform final : public Component {
    ENGINE_REFLECT_ACCESS(RectTransform);

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform();
    ~RectTransform() override;

    // A new object named `name` with a rect transform, under `parent` (local placement, the parent's
    // layer) or at the root.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    // The rect transform of an object, or null.
    static RectTransform* Of(const Transform* transform);

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& value);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& value);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(const Vector2& value);
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative to
    // the upper-right anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);
    // Anchors, pivot, position and size at once (one recalculation).
    void Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot, const Vector2& anchoredPosition,
             const Vector2& sizeDelta);

    // The rectangle in the object's local space (its origin at the pivot).
    const Rect& rect() const;

    // Corners clockwise from the lower left (lower left, upper left, upper right, lower right), in local
    // and in world space.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    // Gives the rectangle a size along an axis, keeping its anchors (the size delta changes).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent at `inset` from it, `size` long along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Re-reads the parent and the transform and brings the rectangle and its children up to date now.
    void ForceUpdateRectTransforms();

    // Puts the element on its anchors (anchored position zero), now or at its first layout. Elements
    // read from a file without a position are placed so once their fields are read.
    void PlaceAtAnchors();

    // Moves the object under another parent (through its Transform), telling the UI components of this
    // object and the ones below it before and after.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // The component driving some of these values, and which ones (set through DrivenRectTransformTracker).
    const Object* drivenByObject() const { return _drivenBy; }
    DrivenTransformProperties drivenProperties() const { return _driven; }

    // The rect transform of the parent object, or null.
    RectTransform* parentRect() const;

    // Internals of the UI system: brings a rectangle changed from outside (a new parent, a transform
    // moved by code, children added or shown) up to date, reporting what changed; and the driven-values
    // bookkeeping.
    void Refresh();
    void SetDriven(const Object* driver, DrivenTransformProperties properties);
    void ClearDriven(const Object* driver);

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    // Brings the cached rectangle up to date with the parent and the transform; a moved anchor
    // reference moves the transform so the anchored position stays.
    void UpdateRect() const;
    void SyncFromTransform() const;
    void ComputeRect(Rect& rect, Vector2& anchorReference) const;
    void WritePosition() const;
    // After a change of this rectangle's values: position, report, then the children.
    void Changed(bool positionChanged);
    void ReportIfChanged();
    void ChildrenChanged();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _anchoredPosition{0.0f, 0.0f};

    mutable Rect _rect;
    mutable Vector2 _anchorReference;
    mutable Vector3 _appliedLocal;   // the local position last written or seen
    mutable const Transform* _parentSeen = nullptr;
    mutable bool _computed = false;
    mutable bool _placeAtAnchors = false; // read from a file without a position: anchored position zero
    mutable Rect _reportedRect;
    const Transform* _parentNotified = nullptr;
    bool _parentKnown = false;
    unsigned long long _childSignature = 0;
    bool _childrenKnown = false;

    const Object* _drivenBy = nullptr;
    DrivenTransformProperties _driven = DrivenTransformProperties::None;
};

} // namespace Engine
