/*
 * Keeps a tree of poses consistent: every pose setter ends by changing local values and marking
 * the node and its descendants stale, and the matrix getter rebuilds on demand from the nearest
 * fresh ancestor down. World setters first convert their value through the parent. Reparenting
 * runs as detach, attach, invalidate, because the first two change only links and leave the cached
 * matrix alone. A node without a parent is listed in the current World instead of in a child list.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

namespace Engine {

Transform::Transform() { SetName("Transform"); }

// Computing a child's matrix first refreshes its parents, so a child cannot turn fresh under a
// stale parent; that is what lets the walk stop early. Both flags are tested because a matrix read
// clears only _dirty.
void Transform::Invalidate() {
    if (_dirty && _hasChanged) return; // the whole subtree is already marked
    _dirty = true;
    _hasChanged = true;
    for (Transform* child : _children) child->Invalidate();
}

// The parent's matrix stands on the left, so a point goes through the local pose first and then
// through each ancestor's. The result refers to the cache, whose contents change at a later
// rebuild; copy it to keep an old pose.
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
        _dirty = false;
    }
    return _localToWorld;
}

// Needs only the parent's matrix, so this transform's own one is not rebuilt for a position read.
Vector3 Transform::position() const {
    return _parent ? _parent->localToWorldMatrix().MultiplyPoint3x4(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(value) : value);
}

// Multiplies local rotations up the whole chain on each call; nothing is cached and scale plays no
// part.
Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

// World rotation is parent * local, so the local value is inverse(parent) * world.
void Transform::SetRotation(const Quaternion& value) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// A per-axis product that ignores rotation between levels: a scale of 2 under a parent of 3 gives
// 6. With a rotated, unevenly scaled parent it only approximates what the matrix does.
Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent) {
        s.x *= p->_localScale.x;
        s.y *= p->_localScale.y;
        s.z *= p->_localScale.z;
    }
    return s;
}

void Transform::SetLocalPosition(const Vector3& value) {
    _localPosition = value;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    // SetRotation and both Rotate overloads end here, so rounding errors in the length do not
    // build up over many small turns.
    _localRotation = value.normalized();
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& value) {
    _localScale = value;
    Invalidate();
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return localToWorldMatrix().inverse().MultiplyPoint3x4(point);
}

// Undoes rotation alone and so keeps the length, while InverseTransformVector also undoes scale.
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return localToWorldMatrix().inverse().MultiplyVector(vector);
}

// The Self case turns the vector by the rotation but does not scale it: moving by (1, 0, 0) covers
// one world unit even when the scale is 2.
void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + translation);
    else
        SetPosition(position() + TransformDirection(translation));
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
    if (relativeTo)
        SetPosition(position() + relativeTo->TransformDirection(translation));
    else
        SetPosition(position() + translation);
}

// The right-hand factor of a quaternion product applies first. Self therefore puts the turn on the
// right, about the object's own axes, and World puts it on the left, about the world's axes.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

// Turns the offset from the pivot, then the object itself by the same amount. With the pivot at
// (1, 0, 0), a position of (3, 0, 0) and half a turn about Y, the offset (2, 0, 0) becomes (-2, 0,
// 0) and the position (-1, 0, 0).
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Takes one path part per round: "A/B" looks for A among the children, then for B among A's. Only
// the first child with a matching name is followed, without backtracking to a later namesake.
// Without a slash, substr gets npos and takes the whole rest.
Transform* Transform::Find(std::string_view name) const {
    const Transform* current = this;
    while (current) {
        size_t slash = name.find('/');
        std::string_view part = name.substr(0, slash);
        Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next || slash == std::string_view::npos) return next;
        current = next;
        name.remove_prefix(slash + 1);
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == parent) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    return World::Current().RootSiblingIndex(gameObject());
}

// The index counts positions after this transform has been taken out, hence the clamp after the
// erase. Moving A to 2 in A, B, C leaves B, C and then gives B, C, A. Parent chains stay the same,
// so the hierarchy version does not change.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        World::Current().SetRootSiblingIndex(gameObject(), index);
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The child count is one too high once this is removed, and the clamp corrects it. Roots pass
    // a very large index instead.
    SetSiblingIndex(_parent ? _parent->childCount() : 1 << 30);
}

void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr);
}

// Relies on a transform being in its parent's child list exactly once; the erase does not check
// the search result.
void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else {
        World::Current().RemoveRoot(gameObject());
    }
}

namespace {
std::atomic<std::uint64_t> g_hierarchyVersion{0};
} // namespace

std::uint64_t Transform::HierarchyVersion() {
    return g_hierarchyVersion.load(std::memory_order_relaxed);
}

// Only links the node, so it must already be detached. A negative or too large index appends.
void Transform::AttachTo(Transform* parent, int index) {
    g_hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
    _parent = parent;
    if (parent) {
        auto& siblings = parent->_children;
        if (index < 0 || index > static_cast<int>(siblings.size()))
            siblings.push_back(this);
        else
            siblings.insert(siblings.begin() + index, this);
    } else {
        World::Current().AddRoot(gameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return; // would make a cycle
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // Read before the links change, since these values depend on the old parent chain.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    // Into the parent's scene first, while this is still a root where it was one: the scene change
    // then carries the root entry along and the detach below removes it from the right scene.
    if (parent) World::Current().MoveToScene(gameObject(), parent->gameObject()->scene());
    DetachFromParent();
    AttachTo(parent, -1);
    if (worldPositionStays) {
        // The fields are written directly so that the subtree is invalidated once, below, and not
        // by each setter.
        _localPosition = _parent ? _parent->InverseTransformPoint(worldPos) : worldPos;
        _localRotation = _parent ? (Quaternion::Inverse(_parent->rotation()) * worldRot).normalized() : worldRot;
        Vector3 parentScale = _parent ? _parent->lossyScale() : Vector3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 becomes 3 locally. A parent axis of zero
        // cannot be divided out, so the world value is kept as it is.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                       div(worldScale.z, parentScale.z)};
    }
    Invalidate();
    // The new parent may be inactive, so the active state is worked out again; a root has nothing
    // above it to switch it off.
    gameObject()->RecomputeActive(_parent ? _parent->gameObject()->activeInHierarchy() : true);
}

} // namespace Engine
