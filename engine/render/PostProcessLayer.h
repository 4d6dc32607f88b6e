#pragma once
// Post-processing of a camera: put it on the camera's object. It blends the profiles of the enabled
// volumes on its volume layers (by priority and weight) and applies bloom, colour grading and
// vignette to the camera's image, after the camera's other image effects. Quality levels without
// post-processing turn it off.
#include "engine/core/ReflectAccess.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/PostProcessProfile.h"

#include <memory>
#include <vector>

namespace Engine {

class Material;
class RenderTexture;

class PostProcessLayer final : public ImageEffect {
public:
    PostProcessLayer();
    ~PostProcessLayer() override;

    // Layers whose volumes apply (a mask of layer bits; all layers by default).
    int volumeLayer() const { return _volumeLayer; }
    void SetVolumeLayer(int mask) { _volumeLayer = mask; }

    // The settings of the volumes blended as they apply now.
    PostProcessProfile BlendedSettings() const;

    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;
    int effectQueue() const override { return 1000; }

private:
    ENGINE_REFLECT_ACCESS(PostProcessLayer);
    int _volumeLayer = -1;
    std::shared_ptr<Material> _bloom;
    std::shared_ptr<Material> _uber;
    std::vector<std::shared_ptr<RenderTexture>> _levels;
    mutable std::vector<class PostProcessVolume*> _sorted; // scratch of BlendedSettings
};

} // namespace Engine
