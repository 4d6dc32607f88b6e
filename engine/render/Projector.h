#pragma once
// Projects its material onto the renderers inside its view volume (a blob shadow under a car): the
// material's shader receives "_ProjectorMatrix" (world to the projector's clip space) and draws
// over each receiver after the opaque scene. Receivers on ignored layers are left alone.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/Matrix4x4.h"

#include <memory>

namespace Engine {

class Material;

class Projector final : public Component {
public:
    Projector();
    ~Projector() override;

    float nearClipPlane() const { return _near; }
    void SetNearClipPlane(float value) { _near = value; }
    float farClipPlane() const { return _far; }
    void SetFarClipPlane(float value) { _far = value; }
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float value) { _fieldOfView = value; }
    float aspectRatio() const { return _aspectRatio; }
    void SetAspectRatio(float value) { _aspectRatio = value; }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool value) { _orthographic = value; }
    float orthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float value) { _orthographicSize = value; }
    int ignoreLayers() const { return _ignoreLayers; }
    void SetIgnoreLayers(int value) { _ignoreLayers = value; }
    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> value) { _material = std::move(value); }

    // World to the projector's clip space (-1..1 inside the volume).
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToProjectorMatrix() const;

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_REFLECT_ACCESS(Projector);
    float _near = 0.1f;
    float _far = 100.0f;
    float _fieldOfView = 60.0f;
    float _aspectRatio = 1.0f;
    bool _orthographic = false;
    float _orthographicSize = 10.0f;
    int _ignoreLayers = 0;
    std::shared_ptr<Material> _material;
};

} // namespace Engine
