/*
 * Derives an element's rectangle and local position from its anchors, pivot, size delta and
 * anchored position, and adopts moves made directly on the Transform. Getters bring the values up
 * to date on demand through UpdateRect, without callbacks. Most setters call SyncFromTransform
 * first, then change their fields and end in Changed, which recomputes, writes the position,
 * reports a new size and passes the change to the children. Refresh does the same for changes made
 * elsewhere and also notices a new parent or a changed set of children.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

namespace {

// Elements read from a file without a position sit at their anchors.
[[maybe_unused]] const bool kPlacesReadElements = [] {
    // Set by the initialiser of a namespace-scope constant, so no other code has to install the
    // hooks.
    SceneFile::SetUnposedObjectHook([](GameObject& object) {
        if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->PlaceAtAnchors();
    });
    // An element of a template that never showed still waits to be placed at its anchors: the look
    // at its rectangle places it before its position is copied.
    SceneFile::SetCopiedObjectHook([](const GameObject& object) {
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) static_cast<void>(rect->rect());
    });
    return true;
}();

} // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name));
    if (parent) {
        // Parented before the RectTransform is added, so its first computation already sees the
        // parent's rectangle.
        go->transform()->SetParent(parent, false);
        go->SetLayer(parent->gameObject()->layer());
    }
    RectTransform* rt = go->AddComponent<RectTransform>();
    // The first sync reads the anchored position off the transform; setting it to zero then moves
    // the element onto its anchors.
    rt->SetAnchoredPosition(Vector2::zero());
    return rt;
}

RectTransform* RectTransform::Of(const Transform* transform) {
    // Accepts null, so parentRect can pass on the missing parent of a root.
    if (!transform || transform->IsDestroyed()) return nullptr;
    return transform->gameObject()->GetComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    return Of(transform()->parent());
}

void RectTransform::ComputeRect(Rect& rect, Vector2& anchorReference) const {
    Rect parent;
    // Asking the parent for its rectangle updates it too, and so on up the chain.
    if (const RectTransform* p = parentRect()) parent = p->rect();
    const Vector2 parentSize = parent.size();
    // The anchors' share of the parent plus the size delta. In a 200x100 parent, anchors (0, 0) to
    // (1, 1) with a delta of (-20, -10) give 180x90; a centred pivot then puts the rectangle's
    // minimum at (-90, -45).
    const Vector2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    const Vector2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    anchorReference = parent.min() + parentSize * anchor;
}

void RectTransform::SyncFromTransform() const {
    const Transform* t = transform();
    const Vector3 local = t->localPosition();
    if (!_computed || t->parent() != _parentSeen) {
        // A new element, or one moved under another parent: its place stays where the transform put it.
        ComputeRect(_rect, _anchorReference);
        _parentSeen = t->parent();
        _appliedLocal = local;
        if (!_computed && _placeAtAnchors) {
            _placeAtAnchors = false;
            _anchoredPosition = {0.0f, 0.0f};
            WritePosition();
        } else {
            _anchoredPosition = Vector2{local.x, local.y} - _anchorReference;
        }
        // The first rectangle is the baseline, so it is not reported as a change.
        if (!_computed) _reportedRect = _rect;
        _computed = true;
        return;
    }
    // A position other than the last one applied means that someone moved the transform directly.
    // The anchored position follows it: local x 30 with the reference at -100 becomes 130.
    if (!(local == _appliedLocal)) {
        _anchoredPosition = Vector2{local.x, local.y} - _anchorReference;
        _appliedLocal = local;
    }
}

void RectTransform::WritePosition() const {
    const Vector3 local{_anchorReference.x + _anchoredPosition.x, _anchorReference.y + _anchoredPosition.y,
                        _appliedLocal.z};
    // Noted before the transform is touched, so the next sync does not take this write for an
    // outside move. z passes through unchanged.
    _appliedLocal = local;
    if (!(transform()->localPosition() == local)) const_cast<Transform*>(transform())->SetLocalPosition(local);
}

void RectTransform::PlaceAtAnchors() {
    _anchoredPosition = {0.0f, 0.0f};
    if (_computed)
        WritePosition(); // a look at the rectangle during the read placed it already
    else
        _placeAtAnchors = true; // the first computation puts it there
}

void RectTransform::UpdateRect() const {
    // Must come before the reference changes: an outside move is measured against the old
    // reference. If the parent then grows and the reference goes from 100 to 150, an anchored x of
    // -10 moves the element from 90 to 140.
    SyncFromTransform();
    Vector2 reference;
    ComputeRect(_rect, reference);
    if (!(reference == _anchorReference)) {
        _anchorReference = reference;
        WritePosition();
    }
}

const Rect& RectTransform::rect() const {
    UpdateRect();
    return _rect;
}

Vector2 RectTransform::anchoredPosition() const {
    UpdateRect();
    return _anchoredPosition;
}

Vector3 RectTransform::anchoredPosition3D() const {
    UpdateRect();
    return {_anchoredPosition.x, _anchoredPosition.y, _appliedLocal.z};
}

void RectTransform::ReportIfChanged() {
    // Compared with the last reported rectangle rather than the previous one, because a getter may
    // have updated _rect silently in between.
    if (_rect == _reportedRect) return;
    _reportedRect = _rect;
    UICallbacks::OnObject(gameObject(), &UICallbacks::DimensionsChanged);
}

void RectTransform::ChildrenChanged() {
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (RectTransform* child = Of(t->GetChild(i))) child->Changed(false);
}

void RectTransform::Changed(bool positionChanged) {
    const Rect before = _rect;
    Vector2 reference;
    ComputeRect(_rect, reference);
    // A setter that changed the anchored position passes true, since the reference may be the same
    // and the transform would otherwise not be written.
    if (positionChanged || !(reference == _anchorReference)) {
        _anchorReference = reference;
        WritePosition();
    }
    const bool rectChanged = !(before == _rect);
    ReportIfChanged();
    if (rectChanged) ChildrenChanged();
}

void RectTransform::Refresh() {
    Transform* t = transform();
    // Kept apart from _parentSeen, which a mere getter can update through SyncFromTransform before
    // anyone has been notified. The first run only records the parent.
    const bool newParent = _parentKnown && t->parent() != _parentNotified;
    _parentNotified = t->parent();
    _parentKnown = true;
    SyncFromTransform();
    Changed(false);
    if (newParent) {
        UICallbacks::OnHierarchy(t, &UICallbacks::ParentChanged);
        UICallbacks::OnHierarchy(t, &UICallbacks::CanvasHierarchyChanged);
    }
    // Which children there are, in which order and whether they show.
    unsigned long long signature = static_cast<unsigned long long>(t->childCount());
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* child = t->GetChild(i)->gameObject();
        const auto id = static_cast<unsigned long long>(static_cast<unsigned>(child->GetInstanceID()));
        // Multiplying at each step makes the order count, and the lowest bit added holds the
        // active flag. One active child with id 5 gives 1000003 + 11 = 1000014, an inactive one
        // 1000013. Overflow wraps, as the type is unsigned.
        signature = signature * 1000003ull + id * 2ull + (child->activeSelf() ? 1ull : 0ull);
    }
    const bool childrenChanged = _childrenKnown && signature != _childSignature;
    _childSignature = signature;
    _childrenKnown = true;
    if (childrenChanged) UICallbacks::OnObject(gameObject(), &UICallbacks::ChildrenChanged);
}

void RectTransform::ForceUpdateRectTransforms() {
    Refresh();
    // Changed reaches the children only when this rectangle changed; here they are recomputed
    // regardless.
    ChildrenChanged();
}

// Like the setters of the other anchor, the pivot and the size delta, keeps the anchored position,
// so the element moves if its reference point does.
void RectTransform::SetAnchorMin(const Vector2& value) {
    SyncFromTransform();
    if (_anchorMin == value) return;
    _anchorMin = value;
    Changed(false);
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    SyncFromTransform();
    if (_anchorMax == value) return;
    _anchorMax = value;
    Changed(false);
}

void RectTransform::SetPivot(const Vector2& value) {
    SyncFromTransform();
    if (_pivot == value) return;
    _pivot = value;
    Changed(false);
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    SyncFromTransform();
    if (_sizeDelta == value) return;
    _sizeDelta = value;
    Changed(false);
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    SyncFromTransform();
    if (_anchoredPosition == value) return;
    _anchoredPosition = value;
    Changed(true);
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    SyncFromTransform();
    _anchoredPosition = {value.x, value.y};
    // WritePosition takes z from here, so this is how the new depth reaches the transform.
    _appliedLocal.z = value.z;
    Changed(true);
}

Vector2 RectTransform::offsetMin() const {
    UpdateRect();
    return _anchoredPosition - _sizeDelta * _pivot;
}

Vector2 RectTransform::offsetMax() const {
    UpdateRect();
    return _anchoredPosition + _sizeDelta * (Vector2::one() - _pivot);
}

void RectTransform::SetOffsetMin(const Vector2& value) {
    SyncFromTransform();
    // Moves the lower left corner and leaves the upper right in place. With anchored x 10, size
    // delta 100 and pivot 0.5, the offsets are -40 and 60; setting the minimum to -30 gives delta
    // 90 and anchored x 15, so the maximum is still 60.
    const Vector2 offset = value - (_anchoredPosition - _sizeDelta * _pivot);
    _sizeDelta -= offset;
    _anchoredPosition += offset * (Vector2::one() - _pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    SyncFromTransform();
    const Vector2 offset = value - (_anchoredPosition + _sizeDelta * (Vector2::one() - _pivot));
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    Changed(true);
}

void RectTransform::Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                        const Vector2& anchoredPosition, const Vector2& sizeDelta) {
    SyncFromTransform();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _pivot = pivot;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    Changed(true);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    const Rect& r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    // Comes before the matrix is read, since updating the rectangle can move the transform.
    GetLocalCorners(corners);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncFromTransform();
    const int i = static_cast<int>(axis);
    Vector2 parentSize;
    if (const RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 delta = _sizeDelta;
    // Takes off what the anchors contribute: a width of 150 under a 200 wide parent, stretched
    // from 0 to 1, needs a delta of -50.
    delta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    SyncFromTransform();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // Inset 10, size 50 and pivot 0.5 give 35 from the left edge and -35 from the right. The other
    // axis keeps its values.
    _anchoredPosition[axis] = end ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    Changed(true);
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    Transform* t = transform();
    if (t->parent() == parent) return;
    // Sent while the old parent is still in place.
    UICallbacks::OnHierarchy(t, &UICallbacks::BeforeParentChanged);
    t->SetParent(parent, worldPositionStays);
    // Marks the new parent as announced, so Refresh does not send the same callbacks a second
    // time.
    _parentNotified = t->parent();
    _parentKnown = true;
    if (!worldPositionStays) {
        // A local placement keeps the anchored values rather than the place.
        _parentSeen = t->parent();
        Changed(true);
    } else {
        Refresh();
    }
    ChildrenChanged();
    UICallbacks::OnHierarchy(t, &UICallbacks::ParentChanged);
    UICallbacks::OnHierarchy(t, &UICallbacks::CanvasHierarchyChanged);
}

void RectTransform::SetDriven(const Object* driver, DrivenTransformProperties properties) {
    _drivenBy = driver;
    _driven = properties;
}

void RectTransform::ClearDriven(const Object* driver) {
    // A driver that has since been replaced cannot clear its successor's claim.
    if (_drivenBy != driver) return;
    _drivenBy = nullptr;
    _driven = DrivenTransformProperties::None;
}

// The anchored position is not among the serialized fields; after a read it comes from the
// transform's local position, or is zero when PlaceAtAnchors was called.
ENGINE_REFLECT_BASES(RectTransform, "Engine.RectTransform", BASES(Component), SERIALIZED_FIELD(_anchorMin),
                     SERIALIZED_FIELD(_anchorMax), SERIALIZED_FIELD(_pivot), SERIALIZED_FIELD(_sizeDelta));

} // namespace Engine
