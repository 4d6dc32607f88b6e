/*
 * Makes one picture per enabling: Render() borrows _renderTexture from the pool, Capture()
 * supplies the source, Blur() writes the result into _renderTexture, and only then is the raw
 * image switched on. A failed capture, a failed blur or an exception ends in DropPicture(), so the
 * raw image appears only with a finished picture. For Gameplay the source is _renderTexture
 * itself, which is why it has to exist before Capture() runs. The capture camera is shared by all
 * instances and is placed and configured again at each capture.
 */
#include "game/menus/CapturedImage.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/race/camera/CameraController.h"
#include "game/race/camera/CameraShaders.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Game {

ENGINE_REFLECT_ENUM(CapturedImage::Type, "Game.CapturedImage+Type", VALUE(Gameplay), VALUE(Ui));
ENGINE_REFLECT_ENUM(CapturedImage::BlurType, "Game.CapturedImage+BlurType", VALUE(StandardGauss),
                    VALUE(SgxGauss));
ENGINE_REFLECT_BASES(CapturedImage, "Game.CapturedImage", BASES(Engine::Component), FIELD(type),
                     FIELD(downsample), FIELD(blurSize), FIELD(blurIterations), FIELD(blurType));

namespace {

// Reductions past this leave nothing of a phone screen.
constexpr int MaxDownsample = 10;

int ParameterId() {
    static const int id = Engine::Shader::PropertyToID("_Parameter");
    return id;
}

// One reference for all instances. It tests false before the first capture and again once the
// camera is destroyed, and Capture() then builds a new one.
Engine::Ref<Engine::Camera>& SharedCamera() {
    static Engine::Ref<Engine::Camera> camera;
    return camera;
}

// A texture lent by the pool, given back when it goes out of scope unless given back before.
class Lent {
public:
    explicit Lent(std::shared_ptr<Engine::RenderTexture> texture) : _texture(std::move(texture)) {}
    // With copies, two owners would each release the same texture to the pool.
    Lent(const Lent&) = delete;
    Lent& operator=(const Lent&) = delete;
    ~Lent() { GiveBack(); }
    Engine::RenderTexture* get() const { return _texture.get(); }
    // The pointer is cleared after the release, so a second call does nothing and the destructor
    // can follow an explicit GiveBack().
    void GiveBack() {
        if (!_texture) return;
        Engine::RenderTexture::ReleaseTemporary(_texture);
        _texture.reset();
    }
    void Take(std::shared_ptr<Engine::RenderTexture> texture) {
        GiveBack();
        _texture = std::move(texture);
    }

private:
    std::shared_ptr<Engine::RenderTexture> _texture;
};

} // namespace

Engine::Camera* CapturedImage::CaptureCamera() {
    return SharedCamera().get();
}

void CapturedImage::Awake() {
    _blurMaterial = std::make_shared<Engine::Material>(shader ? shader : CameraShaders::Blur());
    Engine::RawImage* image = gameObject()->GetComponent<Engine::RawImage>();
    if (!image) image = gameObject()->AddComponent<Engine::RawImage>();
    // The backdrop takes no pointer hits, and it stays disabled until Render() has a texture for
    // it.
    image->SetRaycastTarget(false);
    image->SetEnabled(false);
    _rawImage = image;
}

void CapturedImage::OnEnable() {
    // Stopping first keeps a single run per component; two would compete for _renderTexture.
    StopRoutine("Render");
    StartRoutine("Render", Render());
}

void CapturedImage::OnDisable() {
    // The routine goes first: a Ui capture still waiting for the end of the frame could otherwise
    // borrow and show a texture after DropPicture() had cleaned up.
    StopRoutine("Render");
    DropPicture();
}

void CapturedImage::OnDestroy() {
    DropPicture();
}

void CapturedImage::DropPicture() {
    if (_renderTexture) {
        Engine::RenderTexture::ReleaseTemporary(_renderTexture);
        _renderTexture.reset();
    }
    // The image has to let go of the texture as well, because the pool may lend it to another
    // user.
    if (Engine::RawImage* image = _rawImage.get()) {
        image->SetTexture(nullptr);
        image->SetEnabled(false);
    }
}

Engine::Routine CapturedImage::Render() {
    // The screen is complete only once the frame has been drawn.
    if (type == Type::Ui) co_yield Engine::Wait::EndOfFrame();
    // Returns a picture left from an earlier run; overwriting _renderTexture below would lose the
    // pointer without a release.
    DropPicture();
    bool shown = false;
    try {
        const float scale = EffectsManager::RenderTextureScale();
        // The casts cut fractions: a scale of 0.5 on a 1921 by 1080 screen gives 960 by 540.
        const int width = static_cast<int>(scale * static_cast<float>(Engine::Screen::width()));
        const int height = static_cast<int>(scale * static_cast<float>(Engine::Screen::height()));
        _renderTexture = Engine::RenderTexture::GetTemporary(width, height, 0);
        const std::shared_ptr<Engine::Texture> source = Capture();
        shown = source && Blur(source.get());
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("CapturedImage: the backdrop could not be made: ") +
                                error.what());
        shown = false;
    }
    if (!shown) {
        DropPicture();
        co_return;
    }
    if (Engine::RawImage* image = _rawImage.get()) {
        image->SetTexture(_renderTexture);
        image->SetEnabled(true);
    }
}

std::shared_ptr<Engine::Texture> CapturedImage::Capture() {
    if (type == Type::Ui) {
        std::shared_ptr<Engine::Texture2D> screen = Engine::ScreenCapture::CaptureScreenshotAsTexture();
        if (screen) screen->Apply(false);
        return screen;
    }
    Engine::Camera* game = CameraController::GameCamera();
    if (!game) {
        // The flag limits the warning to one per component, however often it is enabled.
        if (!_missingCameraLogged)
            Engine::Debug::LogWarning("CapturedImage: there is no race camera to take the backdrop from");
        _missingCameraLogged = true;
        return nullptr;
    }
    Engine::Ref<Engine::Camera>& shared = SharedCamera();
    if (!shared) {
        Engine::GameObject* object = Engine::GameObject::Create("CaptureCamera");
        object->transform()->SetParent(game->transform(), false);
        Engine::Camera* camera = object->AddComponent<Engine::Camera>();
        // A disabled camera draws nothing by itself; it works only through the explicit Render()
        // call below.
        camera->SetEnabled(false);
        // Post-processing above the lowest quality, over the volumes of every layer.
        if (EffectsManager::QualityLevel() != Quality::Low)
            object->AddComponent<Engine::PostProcessLayer>()->SetVolumeLayer(-1);
        shared = camera;
    }
    Engine::Camera* camera = shared.get();
    Engine::Transform* trans = camera->transform();
    // The race camera may have changed since the last capture, so the parent is set each time.
    // Zero position, identity rotation and unit scale then give exactly its viewpoint.
    trans->SetParent(game->transform(), false);
    trans->SetLocalPosition(Engine::Vector3::zero());
    trans->SetLocalRotation(Engine::Quaternion::identity());
    trans->SetLocalScale(Engine::Vector3::one());
    camera->CopyFrom(*game);
    // The target is set after CopyFrom() so that no copied setting can replace it, and cleared
    // after rendering so that the shared camera does not hold on to a pooled texture.
    camera->SetTargetTexture(_renderTexture);
    camera->Render();
    camera->SetTargetTexture(nullptr);
    return _renderTexture;
}

bool CapturedImage::Blur(Engine::Texture* source) {
    if (!_blurMaterial || !_renderTexture || !source) return false;
    // The clamp keeps the shifts below defined for a negative or huge setting. A downsample of 1
    // gives w = 0.5 and halves both sides: 1920 by 1080 becomes 960 by 540.
    const int shift = std::clamp(downsample, 0, MaxDownsample);
    const float w = 1.0f / static_cast<float>(1 << shift);
    const int width = _renderTexture->width() >> shift;
    const int height = _renderTexture->height() >> shift;
    const auto lend = [&] {
        std::shared_ptr<Engine::RenderTexture> texture =
            Engine::RenderTexture::GetTemporary(width, height, 0);
        // Set on each loan, since a pooled texture may come with another filter mode. Bilinear
        // filtering blends neighbouring texels when the small copy is sampled between them.
        texture->SetFilterMode(Engine::FilterMode::Bilinear);
        return texture;
    };
    Engine::Material* material = _blurMaterial.get();
    Lent t(lend());
    material->SetVector(ParameterId(), Engine::Vector4{blurSize * w, -blurSize * w, 0.0f, 0.0f});
    Engine::Graphics::Blit(source, t.get(), material, DownsamplePass);
    // Each blur type owns two consecutive shader passes: 1 and 2 for StandardGauss, 3 and 4 for
    // SgxGauss. Pass 0 is the downsample.
    const int down = blurType == BlurType::StandardGauss ? 1 : 3;
    const int across = down + 1;
    // The taps move one unit further apart with each iteration. With blurSize 3 and downsample 1
    // the first uses 1.5 and the second 2.5. Each iteration starts and ends with the picture in t.
    for (int i = 0; i < blurIterations; ++i) {
        const float spread = static_cast<float>(i);
        material->SetVector(ParameterId(),
                            Engine::Vector4{blurSize * w + spread, -blurSize * w - spread, 0.0f, 0.0f});
        Lent u(lend());
        Engine::Graphics::Blit(t.get(), u.get(), material, down);
        // Released before lend() runs: the argument of Take() is evaluated before its body, so
        // otherwise a third texture would be borrowed while t and u are both out.
        t.GiveBack();
        t.Take(lend());
        Engine::Graphics::Blit(u.get(), t.get(), material, across);
    }
    // A blit without the blur material stretches the reduced copy to full size. For Gameplay this
    // is also the first write to the source, so no pass reads and writes the same texture.
    Engine::Graphics::Blit(t.get(), _renderTexture.get());
    return true;
}

} // namespace Game
