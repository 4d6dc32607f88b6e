#pragma once
// A component that processes a camera's finished image: put it on the camera's object and override
// OnRenderImage. The camera renders into `source`; the effect must draw its result into
// `destination` (null means the screen), usually with Graphics::Blit. Several effects run in the
// order they were enabled (by effectQueue first), each one's destination being the next one's source.
#include "engine/core/Component.h"

namespace Engine {

class Camera;
class RenderTexture;

class ImageEffect : public Component {
public:
    ~ImageEffect() override;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
    // Effects of a higher queue run after those of a lower one (post-processing runs last).
    virtual int effectQueue() const { return 0; }

protected:
    ImageEffect() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> _camera;
};

} // namespace Engine
