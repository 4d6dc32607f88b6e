#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy. Local values are
// stored; world values and matrices are derived lazily and cached until the transform or one of its
// parents changes.
#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
public:
    Transform();

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& value) { SetRotation(Quaternion::Euler(value)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 lossyScale() const;

    // Pose relative to the parent.
    const Vector3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& value);
    const Quaternion& localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& value);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& value) { SetLocalRotation(Quaternion::Euler(value)); }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& value);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetRight(const Vector3& value) { SetRotation(Quaternion::FromToRotation(Vector3::right(), value)); }
    void SetUp(const Vector3& value) { SetRotation(Quaternion::FromToRotation(Vector3::up(), value)); }
    void SetForward(const Vector3& value) { SetRotation(Quaternion::LookRotation(value)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(const Vector3& translation, const Transform* relativeTo);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Grows whenever a transform of any world gets a new parent (or none): what was worked out from
    // the parent chains stays right while it stands.
    static std::uint64_t HierarchyVersion();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();

    // Set whenever the transform or a parent changes; cleared only by the user.
    bool hasChanged() const { return _hasChanged; }
    void SetHasChanged(bool value) { _hasChanged = value; }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    friend class World;
    friend class GameObject;
    void Invalidate();
    void AttachTo(Transform* parent, int index);
    void DetachFromParent();

    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation{0, 0, 0, 1};
    Vector3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _localToWorld;
    mutable bool _dirty = true;
    bool _hasChanged = true;
};

} // namespace Engine
