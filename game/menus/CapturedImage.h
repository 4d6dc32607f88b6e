#pragma once
// A blurred, still backdrop for a popup or a menu: when enabled it takes one picture of the race
// camera's view (Gameplay) or of the finished screen, UI included (Ui), blurs it on a downsampled copy
// and shows it in a raw image on its own object; when disabled the picture goes back to the texture
// pool. Templates place it; no code calls it. Once taken, the picture costs nothing per frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Camera;
class Material;
class RawImage;
class RenderTexture;
class Shader;
class Texture;
} // namespace Engine

namespace Game {

class CapturedImage final : public Engine::Component {
public:
    enum class Type : std::int32_t { Gameplay = 0, Ui = 1 };
    enum class BlurType : std::int32_t { StandardGauss = 0, SgxGauss = 1 };

    static constexpr int DownsamplePass = 0;

    Type type = Type::Gameplay;
    int downsample = 1;     // the blur works at the picture's size / 2^downsample
    float blurSize = 3.0f;  // tap step of the blur, in texels of the reduced copy
    int blurIterations = 2; // Gaussian passes (each down and across); 0 keeps the downsampled copy
    BlurType blurType = BlurType::StandardGauss;
    std::shared_ptr<Engine::Shader> shader; // the game's blur when none is set

    // The picture shown; null while none is.
    const std::shared_ptr<Engine::RenderTexture>& RenderTexture() const { return _renderTexture; }
    Engine::RawImage* RawImage() const { return _rawImage.get(); }
    // The capture camera all captured images share; null until the first Gameplay capture.
    static Engine::Camera* CaptureCamera();

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine Render();
    // The picture to blur: the screen's pixels, or the race camera's view rendered into
    // _renderTexture; null when there is nothing to take.
    std::shared_ptr<Engine::Texture> Capture();
    // Blurs `source` into _renderTexture; false when it cannot.
    bool Blur(Engine::Texture* source);
    // Gives the picture back to the pool (once) and hides the raw image.
    void DropPicture();

    Engine::Ref<Engine::RawImage> _rawImage;
    std::shared_ptr<Engine::Material> _blurMaterial;
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    bool _missingCameraLogged = false;
};

} // namespace Game
