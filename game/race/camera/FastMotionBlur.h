#pragma once
// Camera motion blur during a race: each pixel's place in the previous frame is found from the depth
// texture and the previous frame's view-projection, and the image is sampled along the way between
// the two. Layers of `excludeLayers` are rendered into a mask and kept sharp. Outside Gameplay and
// while the car stands still the image passes unchanged, but the matrices keep following the camera.
#include "engine/core/Object.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/ImageEffect.h"

#include <memory>

namespace Engine {
class Camera;
class GameObject;
class Material;
class RenderTexture;
} // namespace Engine

namespace Game {

class FastMotionBlur final : public Engine::ImageEffect {
public:
    float distance = 0.05f;  // blur length control; the shader receives 1 - distance
    int numSamples = 10;     // samples along each pixel's way
    float maxDepth = 1.0f;   // pixels deeper than this share of the far plane stay sharp
    float maskQuality = 1.0f; // mask size as a share of the camera's pixel size
    int excludeLayers = 0;   // layers rendered into the mask and kept sharp
    std::shared_ptr<Engine::Material> motionBlurMaterial; // the game's blur material when none is set

    // Forgets the previous frame, so a teleport or a new race does not smear the next one.
    void ResetMatrix();
    std::shared_ptr<Engine::RenderTexture> GetRenderTexture();
    Engine::Camera* GetTmpCam();
    void LerpMatrixRow(int index);

    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) override;

    const Engine::Matrix4x4& CurrentMatrix() const { return _matrix; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Camera> _cam;
    Engine::Ref<Engine::GameObject> _tmpCam;
    std::shared_ptr<Engine::RenderTexture> _rt;
    Engine::Matrix4x4 _previousViewProjection = Engine::Matrix4x4::zero();
    Engine::Matrix4x4 _viewProj = Engine::Matrix4x4::zero();
    Engine::Matrix4x4 _matrix = Engine::Matrix4x4::zero();
    Engine::Matrix4x4 _previousMatrix = Engine::Matrix4x4::zero();
    bool _subscribed = false;
};

} // namespace Game
