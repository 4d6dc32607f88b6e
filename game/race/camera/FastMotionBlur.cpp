/*
 * Blurs the camera image along the path each pixel has moved since the previous frame.
 * OnRenderImage builds a matrix from this frame's clip space to the last one's, smooths it,
 * optionally renders a mask with a helper camera, and hands all of it to the material. The two
 * previous matrices carry state between frames, so they are stored at the end of each frame that
 * gets past the camera and source check. The reset events clear them.
 */
#include "game/race/camera/FastMotionBlur.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "game/core/RaceFlow.h"
#include "game/core/GameState.h"
#include "game/race/camera/CameraShaders.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <string>

namespace Game {

namespace {

struct Ids {
    int matrix = Engine::Shader::PropertyToID("_CurrentToPreviousViewProjectionMatrix");
    int distance = Engine::Shader::PropertyToID("_Distance");
    int numSamples = Engine::Shader::PropertyToID("_NumSamples");
    int maxDepth = Engine::Shader::PropertyToID("_MaxDepth");
    int maskTex = Engine::Shader::PropertyToID("_MaskTex");
};

// The ids are looked up on first use rather than during static initialisation, and then shared by
// all instances.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

// The comparison is exact, without a tolerance, so a matrix that differs only by rounding doesn't
// count as identity.
bool IsIdentity(const Engine::Matrix4x4& m) {
    const Engine::Matrix4x4 identity = Engine::Matrix4x4::identity();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m(r, c) != identity(r, c)) return false;
    return true;
}

} // namespace

void FastMotionBlur::Start() {
    _cam = GetComponent<Engine::Camera>();
    // The shader rebuilds each pixel's clip position from _CameraDepthTexture, so the camera has
    // to be told to produce it.
    if (_cam) _cam->SetDepthTextureMode(Engine::DepthTextureMode::Depth);
    if (!motionBlurMaterial) motionBlurMaterial = std::make_shared<Engine::Material>(CameraShaders::MotionBlur());
    // Black means unmasked, so the whole picture can blur until a mask has been rendered.
    motionBlurMaterial->SetTexture(Id().maskTex, Engine::Texture2D::blackTexture());
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &FastMotionBlur::ResetMatrix));
    PlayerCar::OnReset.Add(Engine::Delegate<void()>(this, &FastMotionBlur::ResetMatrix));
    _subscribed = true;
}

void FastMotionBlur::OnDestroy() {
    // Start may not have run before the object is destroyed; the flag limits removal to handlers
    // that were added.
    if (!_subscribed) return;
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &FastMotionBlur::ResetMatrix));
    PlayerCar::OnReset.Remove(Engine::Delegate<void()>(this, &FastMotionBlur::ResetMatrix));
    _subscribed = false;
}

void FastMotionBlur::ResetMatrix() {
    // With a zero history the next matrix is zero as well, the shader gets w = 0 for every pixel,
    // and that one frame passes through sharp.
    _previousMatrix = Engine::Matrix4x4::zero();
    _previousViewProjection = Engine::Matrix4x4::zero();
}

std::shared_ptr<Engine::RenderTexture> FastMotionBlur::GetRenderTexture() {
    if (!_rt && _cam) {
        // The size is cut to whole pixels, so 0.5 of 1919 gives 959. The lower bound of 1 keeps a
        // tiny quality value from asking for an empty texture.
        const int width = std::max(1, static_cast<int>(maskQuality * static_cast<float>(_cam->pixelWidth())));
        const int height = std::max(1, static_cast<int>(maskQuality * static_cast<float>(_cam->pixelHeight())));
        _rt = Engine::RenderTexture::GetTemporary(width, height, 0);
    }
    return _rt;
}

Engine::Camera* FastMotionBlur::GetTmpCam() {
    if (!_cam) _cam = GetComponent<Engine::Camera>();
    if (!_cam) return nullptr;
    if (!_tmpCam) {
        // The name is built from the camera's own, so an existing helper object is found and
        // reused before a new one is created.
        const std::string name = "_" + _cam->gameObject()->name() + "_TmpCam";
        _tmpCam = Engine::GameObject::Find(name);
        if (!_tmpCam) {
            _tmpCam = Engine::GameObject::Create(name);
            _tmpCam->AddComponent<Engine::Camera>();
        }
        Engine::Object::DontDestroyOnLoad(_tmpCam.get());
    }
    Engine::Camera* camera = _tmpCam->GetComponent<Engine::Camera>();
    if (!camera) camera = _tmpCam->AddComponent<Engine::Camera>();
    Engine::Transform* trans = _tmpCam->transform();
    const Engine::Transform* source = _cam->transform();
    trans->SetPositionAndRotation(source->position(), source->rotation());
    trans->SetLocalScale(source->localScale());
    // CopyFrom has to come before the settings below, since it would overwrite them. The helper
    // stays disabled and draws only when OnRenderImage calls Render on it.
    camera->CopyFrom(*_cam);
    camera->SetEnabled(false);
    camera->SetDepthTextureMode(Engine::DepthTextureMode::None);
    camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Engine::Color::black()); // unmasked
    camera->SetAllowHDR(false);
    return camera;
}

void FastMotionBlur::LerpMatrixRow(int index) {
    // The share grows with frame time: about 0.17 at 60 frames per second, and the full new matrix
    // at 10 or fewer. After a reset the row is mixed with zeros, which only scales the whole
    // matrix, and the shader's division by w cancels that.
    const float t = Engine::Mathf::Clamp01(10.0f * Engine::Time::deltaTime());
    _matrix.SetRow(index, Engine::Vector4::Lerp(_previousMatrix.GetRow(index), _matrix.GetRow(index), t));
}

void FastMotionBlur::OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) {
    if (!_cam) _cam = GetComponent<Engine::Camera>();
    // Without a camera or source no matrix can be worked out, but the image still has to reach the
    // destination.
    if (!_cam || !source) {
        Engine::Graphics::Blit(source, destination);
        return;
    }
    _viewProj = _cam->projectionMatrix() * _cam->worldToCameraMatrix();
    // Read from right to left: the inverse takes a clip position back to the world, and the
    // previous view-projection takes it to where it was on screen a frame ago.
    _matrix = _previousViewProjection * _viewProj.inverse();
    const PlayerCar* car = PlayerCar::Instance();
    if (RaceFlow::CurrentState() != GameState::Gameplay || !car || !(car->CurrentSpeed() > 0.0f) ||
        !motionBlurMaterial) {
        Engine::Graphics::Blit(source, destination);
    } else {
        // An identity history means the view had not moved, so the new matrix is taken as it is
        // instead of being held back by smoothing.
        if (!IsIdentity(_previousMatrix))
            for (int row = 0; row < 4; ++row)
                LerpMatrixRow(row);
        if (excludeLayers != 0) {
            const std::shared_ptr<Engine::RenderTexture> mask = GetRenderTexture();
            if (Engine::Camera* maskCamera = GetTmpCam(); maskCamera && mask) {
                maskCamera->SetTargetTexture(mask);
                maskCamera->SetCullingMask(excludeLayers);
                maskCamera->Render();
                motionBlurMaterial->SetTexture(Id().maskTex, mask);
            }
        }
        const Ids& id = Id();
        motionBlurMaterial->SetMatrix(id.matrix, _matrix);
        // The value is inverted, so a larger distance gives a shorter blur: 0.05 covers 95% of the
        // way and 1 none of it.
        motionBlurMaterial->SetFloat(id.distance, 1.0f - distance);
        motionBlurMaterial->SetFloat(id.numSamples, static_cast<float>(numSamples));
        motionBlurMaterial->SetFloat(id.maxDepth, maxDepth);
        Engine::Graphics::Blit(source, destination, motionBlurMaterial.get(), 0);
    }
    // Both branches reach this, so when blurring starts again it compares with the frame just
    // before and not with an old view. _matrix is stored after smoothing, which makes the
    // smoothing build up over frames.
    _previousViewProjection = _viewProj;
    _previousMatrix = _matrix;
}

ENGINE_REFLECT_BASES(FastMotionBlur, "Game.FastMotionBlur", BASES(Engine::Component), FIELD(distance),
                     FIELD(numSamples), FIELD(maxDepth), FIELD(maskQuality), FIELD(excludeLayers));

} // namespace Game
