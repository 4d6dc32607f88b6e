#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine

namespace Vantrel::Effects {
class TransformEffector;
}

namespace Vantrel::Effects::Internal {

// Combines what several transform effectors post for one object (position offsets, scale factors,
// rotation deltas) with the object's resting pose and writes the result once a frame, after every
// per-frame update. Effectors never write the transform themselves. When something else moves the
// object, the new place becomes its resting position.
class TransformationsController final : public Engine::Component {
public:
    // Finds the object's UI rectangle, keeps its transform and caches the resting pose.
    void Initialize();

    // A new id for the effector (ids start at 2 and are never reused); an effector already known
    // keeps its id.
    int Register(const TransformEffector& effector);
    // Forgets the effector's contributions, its absolute scale included, so nothing of it stays on
    // the object; the parts it touched are written again at the next late step.
    void Unregister(const TransformEffector& effector);

    void UpdatePosition(int id, const Engine::Vector3& position);
    void UpdateRelativeScale(int id, const Engine::Vector3& scale);
    // One absolute scale per object: the last writer wins.
    void SetAbsoluteScale(int id, const Engine::Vector3& scale);
    void UpdateRotation(int id, const Engine::Quaternion& rotation);

    void FullRecache();
    void ApplyTransform();
    // Moves the object under a new parent at its resting pose, keeping the world pose.
    void Reparent(Engine::Transform* newParent);
    // True when every axis differs by less than distance.
    static bool IsNear(const Engine::Vector3& first, const Engine::Vector3& second, float distance);

    // For a UI rectangle its anchored 3-D position, otherwise the local position.
    Engine::Vector3 LocalPosition() const;
    void SetLocalPosition(const Engine::Vector3& value);

    const Engine::Quaternion& DeltaRotation() const { return deltaRotation; }
    const Engine::Vector3& DefaultPosition() const { return _defaultPosition; }
    void SetDefaultPosition(const Engine::Vector3& value) { _defaultPosition = value; }
    const Engine::Vector3& DefaultLocalPosition() const { return _defaultLocalPosition; }
    void SetDefaultLocalPosition(const Engine::Vector3& value) { _defaultLocalPosition = value; }
    const Engine::Quaternion& DefaultRotation() const { return _defaultRotation; }
    void SetDefaultRotation(const Engine::Quaternion& value) { _defaultRotation = value; }
    const Engine::Vector3& DefaultScale() const { return _defaultScale; }
    void SetDefaultScale(const Engine::Vector3& value) { _defaultScale = value; }
    bool IsRectTransform() const { return _isRectTransform; }
    Engine::RectTransform* RectTransform() const { return _rectTransform; }

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void LateUpdate() override;

private:
    void RecachePosition();
    void RecachceRotation();
    void RecacheScale();

    int nextId = 1;
    Engine::Vector3 _defaultPosition{};
    Engine::Vector3 _defaultLocalPosition{};
    Engine::Quaternion _defaultRotation = Engine::Quaternion::identity();
    Engine::Vector3 _defaultScale = Engine::Vector3::one();
    bool _isRectTransform = false;
    Engine::Transform* _transform = nullptr;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Vector3 lastAssignedPosition{};
    bool positionDirty = false;
    bool rotationDirty = false;
    bool scaleDirty = false;
    Engine::Vector3 deltaPosition{};
    Engine::Vector3 deltaScale{};
    int absoluteScaleId = -1;
    Engine::Vector3 absoluteScale{};
    Engine::Quaternion deltaRotation = Engine::Quaternion::identity();
    // One contribution per id, in the order in which the ids first posted.
    std::vector<int> positionDeltaKey;
    std::vector<Engine::Vector3> positionDeltaValue;
    std::vector<int> relativeScaleKey;
    std::vector<Engine::Vector3> relativeScaleValue;
    std::vector<int> rotationDeltaKey;
    std::vector<Engine::Quaternion> rotationDeltaValue;
};

} // namespace Vantrel::Effects::Internal
