#pragma once
// A camera: renders the layers of its culling mask, seen through a perspective (field of view) or
// orthographic (size) projection, into its target texture or the screen. Enabled cameras render
// every frame in order of depth; Render() renders one on demand. Image effects on the camera's
// object process its finished image (see ImageEffect).
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace Engine {

class RenderTexture;
class ImageEffect;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Extra textures a camera renders for its effects. Depth (and MotionVectors, which needs it) gives the
// camera's transparent passes and image effects _CameraDepthTexture and _ZBufferParams; normals and
// motion vectors themselves are not rendered.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };

// A clear view of what a camera follows: while a camera has one, the solid renderers (opaque queues)
// on `layers` that stand in the way are left out of its image: those whose bounds, grown by `radius`,
// meet the line from the camera to `target`, or come within `nearRadius` of the camera. Renderers
// wider than `maxSize` (roads, terrain, buildings) are never left out. Other cameras and the shadows
// still have them.
struct SightLine {
    Vector3 target;
    float radius = 1.0f;
    float nearRadius = 0.0f;
    float maxSize = 15.0f;
    int layers = -1;
};

class Camera final : public Component {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera of the current world, in the order they render.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();
    // The camera rendering right now, or null outside a camera's rendering.
    static Camera* current();

    float fieldOfView() const { return _fieldOfView; } // vertical, degrees
    void SetFieldOfView(float value) { _fieldOfView = value; }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    float orthographicSize() const { return _orthographicSize; } // half the view height
    void SetOrthographicSize(float value) { _orthographicSize = value; }
    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float value) { _near = value; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float value) { _far = value; }
    float depth() const { return _depth; }
    void SetDepth(float value) { _depth = value; }
    CameraClearFlags clearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags value) { _clearFlags = value; }
    Color backgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& value) { _backgroundColor = value; }
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int value) { _cullingMask = value; }
    bool allowMSAA() const { return _allowMSAA; }
    void SetAllowMSAA(bool value) { _allowMSAA = value; }
    bool allowHDR() const { return _allowHDR; }
    void SetAllowHDR(bool value) { _allowHDR = value; }
    DepthTextureMode depthTextureMode() const { return _depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode value) { _depthTextureMode = value; }

    const std::shared_ptr<RenderTexture>& targetTexture() const { return _targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> value) { _targetTexture = std::move(value); }

    // The part of the target drawn into, in 0..1 of its size, and the same in pixels.
    const Rect& rect() const { return _rect; }
    void SetRect(const Rect& value) { _rect = value; }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the view; follows the pixel size unless set.
    float aspect() const;
    void SetAspect(float value) { _aspect = value; }
    void ResetAspect() { _aspect = 0.0f; }

    // OpenGL projection of the camera, and the view matrix (camera space looks down -Z).
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

    // Screen points are in pixels from the bottom-left of the target, z in world units in front of
    // the camera; viewport points are the same in 0..1 of the camera's rectangle.
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    // Renders the camera now (even when disabled), into its target.
    void Render();
    // Takes every setting of another camera (not its transform or enabled state).
    void CopyFrom(const Camera& other);

    // The view kept clear toward a followed point; null while none is set.
    const SightLine* sightLine() const { return _hasSightLine ? &_sightLine : nullptr; }
    void SetSightLine(const SightLine& value) {
        _sightLine = value;
        _hasSightLine = true;
    }
    void ClearSightLine() { _hasSightLine = false; }

    // Image effects on this camera's object, in the order they were enabled.
    const std::vector<ImageEffect*>& imageEffects() const { return _imageEffects; }
    void AddImageEffect(ImageEffect* effect);
    void RemoveImageEffect(ImageEffect* effect);

    long long sequence() const { return _sequence; }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_REFLECT_ACCESS(Camera);
    float _fieldOfView = 60.0f;
    bool _orthographic = false;
    float _orthographicSize = 5.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    float _depth = 0.0f;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    Color _backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    int _cullingMask = -1;
    bool _allowMSAA = true;
    bool _allowHDR = false;
    DepthTextureMode _depthTextureMode = DepthTextureMode::None;
    std::shared_ptr<RenderTexture> _targetTexture;
    Rect _rect{0, 0, 1, 1};
    float _aspect = 0.0f;
    std::vector<ImageEffect*> _imageEffects;
    long long _sequence = 0;
    SightLine _sightLine;
    bool _hasSightLine = false;
};

} // namespace Engine
