/*
 * Ties an effect to the camera on its own object: enabling registers it and remembers that camera,
 * so disabling or destruction deregisters from the same one.
 */
#include "engine/render/ImageEffect.h"

#include "engine/render/Camera.h"

namespace Engine {

ImageEffect::~ImageEffect() {
    if (Camera* camera = _camera.get()) camera->RemoveImageEffect(this);
}

void ImageEffect::OnEnable() {
    if (Camera* camera = GetComponent<Camera>()) {
        camera->AddImageEffect(this);
        _camera = camera;
    }
}

void ImageEffect::OnDisable() {
    if (Camera* camera = _camera.get()) camera->RemoveImageEffect(this);
    _camera.Reset();
}

} // namespace Engine
