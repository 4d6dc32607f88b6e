/*
 * Effector contributions are gathered in parallel key and value vectors, one pair each for
 * position, scale and rotation, and folded into the transform in one late step. The posting
 * methods store a value under an id and raise a dirty flag; ApplyTransform() rebuilds the flagged
 * parts from the cached resting pose, so offsets do not pile up from frame to frame. Initialize()
 * has to run first, as the late step does nothing without a transform.
 */
#include "framework/effects/internal/TransformationsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/effectors/TransformEffector.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <cmath>

namespace Vantrel::Effects::Internal {

namespace {

// Replaces the value of a known id in its old slot, or appends key and value together, so that one
// index in both vectors belongs to one id. Posting offset 2 and then 3 under the same id leaves 3,
// not 5.
template <class V> void Store(std::vector<int>& keys, std::vector<V>& values, int id, const V& value) {
    auto it = std::find(keys.begin(), keys.end(), id);
    if (it != keys.end()) {
        values[static_cast<size_t>(it - keys.begin())] = value;
        return;
    }
    keys.push_back(id);
    values.push_back(value);
}

template <class V> bool Forget(std::vector<int>& keys, std::vector<V>& values, int id) {
    auto it = std::find(keys.begin(), keys.end(), id);
    if (it == keys.end()) return false;
    // The value goes first because its index is worked out from the iterator, which keys.erase()
    // would invalidate.
    values.erase(values.begin() + (it - keys.begin()));
    keys.erase(it);
    return true;
}

} // namespace

// After every other late update, so that whatever moved the object this frame is seen first.
ENGINE_EXECUTION_ORDER(TransformationsController, 30000);

void TransformationsController::Initialize() {
    _rectTransform = GetComponent<Engine::RectTransform>();
    _isRectTransform = _rectTransform != nullptr;
    _transform = transform();
    FullRecache();
}

int TransformationsController::Register(const TransformEffector& effector) {
    const int current = effector.TransformationId();
    if (std::find(positionDeltaKey.begin(), positionDeltaKey.end(), current) != positionDeltaKey.end()) {
        Log::Error("The transform effect is already registered. This may be a bug");
        return current;
    }
    return ++nextId;
}

void TransformationsController::Unregister(const TransformEffector& effector) {
    const int id = effector.TransformationId();
    if (Forget(positionDeltaKey, positionDeltaValue, id)) positionDirty = true;
    if (Forget(relativeScaleKey, relativeScaleValue, id)) scaleDirty = true;
    if (Forget(rotationDeltaKey, rotationDeltaValue, id)) rotationDirty = true;
    // -1 stands for no absolute scale, so an effector with a non-positive id cannot match it.
    // Afterwards the resting scale is the base again, not the value of an earlier writer.
    if (absoluteScaleId == id && id > 0) {
        absoluteScaleId = -1;
        scaleDirty = true;
    }
}

void TransformationsController::UpdatePosition(int id, const Engine::Vector3& position) {
    Store(positionDeltaKey, positionDeltaValue, id, position);
    positionDirty = true;
}

void TransformationsController::UpdateRelativeScale(int id, const Engine::Vector3& scale) {
    Store(relativeScaleKey, relativeScaleValue, id, scale);
    scaleDirty = true;
}

void TransformationsController::SetAbsoluteScale(int id, const Engine::Vector3& scale) {
    absoluteScaleId = id;
    absoluteScale = scale;
    scaleDirty = true;
}

void TransformationsController::UpdateRotation(int id, const Engine::Quaternion& rotation) {
    Store(rotationDeltaKey, rotationDeltaValue, id, rotation);
    rotationDirty = true;
}

Engine::Vector3 TransformationsController::LocalPosition() const {
    if (_isRectTransform && _rectTransform) return _rectTransform->anchoredPosition3D();
    return _transform ? _transform->localPosition() : Engine::Vector3{};
}

void TransformationsController::SetLocalPosition(const Engine::Vector3& value) {
    if (_isRectTransform && _rectTransform)
        _rectTransform->SetAnchoredPosition3D(value);
    else if (_transform)
        _transform->SetLocalPosition(value);
}

void TransformationsController::RecachePosition() {
    lastAssignedPosition = LocalPosition();
    _defaultLocalPosition = lastAssignedPosition;
    if (_transform) _defaultPosition = _transform->position();
}

void TransformationsController::RecachceRotation() {
    if (_transform) _defaultRotation = _transform->localRotation();
}

void TransformationsController::RecacheScale() {
    if (_transform) _defaultScale = _transform->localScale();
}

void TransformationsController::FullRecache() {
    RecachePosition();
    RecachceRotation();
    RecacheScale();
}

void TransformationsController::LateUpdate() {
    if (!_transform) return;
    // With rest x = 10 and offset 2 the object was written at 12; if other code puts it at 20, the
    // rest becomes 20 and the next posted offset of 2 gives 22. A shift below 0.05 on every axis
    // is not taken over.
    if (!IsNear(lastAssignedPosition, LocalPosition(), 0.05f)) RecachePosition();
    ApplyTransform();
}

void TransformationsController::ApplyTransform() {
    if (!_transform) return;
    if (positionDirty) {
        deltaPosition = _defaultLocalPosition;
        for (const Engine::Vector3& offset : positionDeltaValue)
            deltaPosition += offset;
        SetLocalPosition(deltaPosition);
        // Read back rather than copied from deltaPosition, so LateUpdate() compares with what the
        // transform itself reports.
        lastAssignedPosition = LocalPosition();
        positionDirty = false;
    }
    if (scaleDirty) {
        deltaScale = absoluteScaleId >= 0 ? absoluteScale : _defaultScale;
        for (const Engine::Vector3& factor : relativeScaleValue)
            deltaScale = Engine::Vector3::Scale(deltaScale, factor);
        _transform->SetLocalScale(deltaScale);
        scaleDirty = false;
    }
    if (rotationDirty) {
        // Quaternion products depend on their order: deltas are applied in vector order, which
        // replacing or erasing an entry keeps for the others.
        deltaRotation = Engine::Quaternion::identity();
        for (const Engine::Quaternion& delta : rotationDeltaValue)
            deltaRotation = deltaRotation * delta;
        _transform->SetLocalRotation(_defaultRotation * deltaRotation);
        rotationDirty = false;
    }
}

void TransformationsController::Reparent(Engine::Transform* newParent) {
    if (!_transform) return;
    // Position offsets and rotation deltas come off before the recache; otherwise they would
    // become part of the resting pose and be applied a second time.
    SetLocalPosition(_defaultLocalPosition);
    _transform->SetLocalRotation(_defaultRotation);
    _transform->SetParent(newParent, true);
    FullRecache();
    ApplyTransform();
    positionDirty = true;
    rotationDirty = true;
}

// The comparison is strict, so a difference equal to distance is not near.
bool TransformationsController::IsNear(const Engine::Vector3& first, const Engine::Vector3& second,
                                       float distance) {
    return std::fabs(first.x - second.x) < distance && std::fabs(first.y - second.y) < distance &&
           std::fabs(first.z - second.z) < distance;
}

ENGINE_REFLECT_BASES(TransformationsController, "Vantrel.Effects.Internal.TransformationsController",
                     BASES(Engine::Component));

} // namespace Vantrel::Effects::Internal
