/*
 * Holds a camera's settings and turns them into the pixel rectangle, matrices and point
 * conversions that rendering and picking use. Enabled cameras sit in the world's WorldRenderer
 * list, which they join in OnEnable and leave in OnDisable; main() and allCameras() pick from that
 * list. The conversions build on each other: pixelRect() feeds aspect(), aspect() feeds
 * projectionMatrix(), and the viewport functions combine that with the view matrix. The screen
 * functions go through viewport coordinates first. Nothing is cached, so a changed setting shows
 * in the next call.
 */
#include "engine/render/Camera.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/WorldRenderer.h"

#include <algorithm>

namespace Engine {
namespace {
// Counts constructed cameras over the whole process. It is incremented before use, so the first
// camera gets 1 and a lower number means an older camera.
long long s_nextSequence = 0;
} // namespace

Camera::Camera() : _sequence(++s_nextSequence) {
    SetName("Camera");
}

Camera::~Camera() {
    // Find() may give null, and then there is no list to leave; otherwise the renderer must drop
    // its raw pointer before the camera's memory goes.
    if (WorldRenderer* renderer = WorldRenderer::Find()) renderer->RemoveCamera(this);
}

void Camera::OnEnable() {
    WorldRenderer::Current().AddCamera(this);
}

void Camera::OnDisable() {
    WorldRenderer::Current().RemoveCamera(this);
}

// Among the matching cameras the lowest sequence wins, so the one constructed first is returned
// whatever its depth or place in the renderer's list.
Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* found = nullptr;
    for (Camera* camera : WorldRenderer::Current().cameras()) {
        if (camera->IsDestroyed() || !camera->isActiveAndEnabled() || !camera->CompareTag("MainCamera"))
            continue;
        if (!found || camera->sequence() < found->sequence()) found = camera;
    }
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!World::HasCurrent()) return out;
    for (Camera* camera : WorldRenderer::Current().cameras())
        if (!camera->IsDestroyed() && camera->isActiveAndEnabled()) out.push_back(camera);
    // Equal depths fall back to the unique sequence. std::sort does not keep the order of equal
    // elements, so without this the order of such cameras could vary.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return a->sequence() < b->sequence();
    });
    return out;
}

int Camera::allCamerasCount() {
    return static_cast<int>(allCameras().size());
}

Camera* Camera::current() {
    return World::HasCurrent() ? WorldRenderer::Current().currentCamera() : nullptr;
}

// Clamps the two edges, not the size, so a rectangle hanging over the target is cut off rather
// than moved. With x = -0.25 and width = 0.5 on an 800 pixel wide target, the edges become 0 and
// 0.25, giving 200 pixels from x = 0.
Rect Camera::pixelRect() const {
    const float w = static_cast<float>(_targetTexture ? _targetTexture->width() : Screen::width());
    const float h = static_cast<float>(_targetTexture ? _targetTexture->height() : Screen::height());
    const float x0 = std::clamp(_rect.x, 0.0f, 1.0f), y0 = std::clamp(_rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(_rect.x + _rect.width, 0.0f, 1.0f),
                y1 = std::clamp(_rect.y + _rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}

int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

// Zero or less in `_aspect` means "follow the pixels"; a rectangle without height gives 1 instead
// of a division by zero.
float Camera::aspect() const {
    if (_aspect > 0.0f) return _aspect;
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// The quality setting can only shorten the far plane: with `_far` 1000, a limit of 400 gives 400,
// while a limit of 0 or of 2000 leaves 1000.
Matrix4x4 Camera::projectionMatrix() const {
    float farPlane = _far;
    const float limit = QualitySettings::current().farClipLimit;
    if (limit > 0.0f) farPlane = std::min(farPlane, limit);
    const float a = aspect();
    if (_orthographic)
        return Matrix4x4::Ortho(-_orthographicSize * a, _orthographicSize * a, -_orthographicSize,
                                _orthographicSize, _near, farPlane);
    return Matrix4x4::Perspective(_fieldOfView, a, _near, farPlane);
}

// The transform looks along +Z but camera space looks down -Z, so z is negated after the inverse:
// a point 5 units ahead gets z = -5. The scale passed is one, which keeps the object's own scale
// out of the view.
Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::Scale({1, 1, -1}) *
           Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

// Clip coordinates divided by w run -1..1 across the view and are mapped to 0..1, so the centre is
// 0.5. The returned z is the distance along the view direction, negative behind the camera, not a
// depth buffer value.
Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Matrix4x4 view = worldToCameraMatrix();
    const Vector3 viewPoint = view.MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4{viewPoint.x, viewPoint.y, viewPoint.z, 1.0f};
    const float w = clip.w != 0.0f ? clip.w : 1e-6f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -viewPoint.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    // The point on the view ray through the viewport point, `position.z` in front of the camera.
    const Matrix4x4 inverseProjection = projectionMatrix().inverse();
    const float nx = position.x * 2.0f - 1.0f, ny = position.y * 2.0f - 1.0f;
    const Vector3 nearPoint = inverseProjection.MultiplyPoint({nx, ny, -1.0f});
    const Vector3 farPoint = inverseProjection.MultiplyPoint({nx, ny, 1.0f});
    const float dz = farPoint.z - nearPoint.z;
    // Finds where the near-to-far line reaches the wanted depth. With planes at 0.3 and 1000, z =
    // 0.3 gives t = 0 and z = 1000 gives t = 1; a depth outside the planes extends the same line.
    const float t = dz != 0.0f ? (-position.z - nearPoint.z) / dz : 0.0f;
    const Vector3 viewPoint = nearPoint + (farPoint - nearPoint) * t;
    return cameraToWorldMatrix().MultiplyPoint3x4(viewPoint);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (position.x - r.x) / r.width : 0.0f,
            r.height > 0 ? (position.y - r.y) / r.height : 0.0f, position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

// The ray starts on the near plane, not at the camera's position. `_far` may lie beyond the
// shortened far plane of the projection, which only extends the line and keeps its direction.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Vector3 origin = ViewportToWorldPoint({position.x, position.y, _near});
    const Vector3 end = ViewportToWorldPoint({position.x, position.y, _far});
    return Ray(origin, end - origin);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::Render() {
    WorldRenderer::Current().RenderCamera(*this);
}

// The target texture is shared, so both cameras then draw into the same one. Sequence, image
// effects and sight line keep this camera's values.
void Camera::CopyFrom(const Camera& other) {
    _fieldOfView = other._fieldOfView;
    _orthographic = other._orthographic;
    _orthographicSize = other._orthographicSize;
    _near = other._near;
    _far = other._far;
    _depth = other._depth;
    _clearFlags = other._clearFlags;
    _backgroundColor = other._backgroundColor;
    _cullingMask = other._cullingMask;
    _allowMSAA = other._allowMSAA;
    _allowHDR = other._allowHDR;
    _depthTextureMode = other._depthTextureMode;
    _targetTexture = other._targetTexture;
    _rect = other._rect;
    _aspect = other._aspect;
}

// Adding an effect twice keeps its first place. The list holds plain pointers and owns nothing, so
// an effect has to be removed before it is destroyed.
void Camera::AddImageEffect(ImageEffect* effect) {
    if (std::find(_imageEffects.begin(), _imageEffects.end(), effect) == _imageEffects.end())
        _imageEffects.push_back(effect);
}

void Camera::RemoveImageEffect(ImageEffect* effect) {
    std::erase(_imageEffects, effect);
}

ENGINE_REFLECT_ENUM(CameraClearFlags, "Engine.CameraClearFlags", VALUE(Skybox), VALUE(SolidColor),
                    VALUE(Depth), VALUE(Nothing));
ENGINE_REFLECT_BASES(Camera, "Engine.Camera", BASES(Component), SERIALIZED_FIELD(_fieldOfView),
                     SERIALIZED_FIELD(_orthographic), SERIALIZED_FIELD(_orthographicSize),
                     SERIALIZED_FIELD(_near), SERIALIZED_FIELD(_far), SERIALIZED_FIELD(_depth),
                     SERIALIZED_FIELD(_clearFlags), SERIALIZED_FIELD(_backgroundColor),
                     SERIALIZED_FIELD(_cullingMask), SERIALIZED_FIELD(_allowMSAA),
                     SERIALIZED_FIELD(_allowHDR), SERIALIZED_FIELD(_targetTexture), SERIALIZED_FIELD(_rect));

} // namespace Engine
