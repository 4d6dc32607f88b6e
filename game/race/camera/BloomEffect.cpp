/*
 * Draws a bloom effect over the camera image. A prefilter pass shrinks the source to half size,
 * further passes halve it into a chain of temporary textures, and the chain is then walked back up
 * from the smallest to the largest. The result is either combined with the source or, in debug
 * mode, drawn by itself. Every temporary texture taken on the way down is released on the way up
 * or after the final draw.
 */
#include "game/race/camera/BloomEffect.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/race/camera/CameraShaders.h"

#include <algorithm>

namespace Game {

namespace {

struct Ids {
    int filter = Engine::Shader::PropertyToID("_Filter");
    int intensity = Engine::Shader::PropertyToID("_Intensity");
    int sourceTex = Engine::Shader::PropertyToID("_SourceTex");
};

// The ids are looked up on first use instead of during static initialisation, and then shared by
// all instances.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

} // namespace

void BloomEffect::OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* destination) {
    if (!source) return;
    if (!_bloom) _bloom = std::make_shared<Engine::Material>(bloomShader ? bloomShader : CameraShaders::Bloom());
    const Ids& id = Id();
    const float knee = threshold * softThreshold;
    // A threshold of 1 and a soft threshold of 0.5 give a knee of 0.5 and a filter of about (1,
    // 0.5, 1, 0.5). The small constant avoids a division by zero when the knee is 0.
    _bloom->SetVector(id.filter, {threshold, threshold - knee, 2.0f * knee, 0.25f / (knee + 0.00001f)});
    _bloom->SetFloat(id.intensity, Engine::Mathf::GammaToLinearSpace(intensity));

    Engine::RenderTextureDescriptor d;
    d.width = std::max(1, source->width() / 2);
    d.height = std::max(1, source->height() / 2);
    d.colorFormat = source->format();
    _textures[0] = Engine::RenderTexture::GetTemporary(d);
    Engine::Graphics::Blit(source, _textures[0].get(), _bloom.get(), BoxDownPrefilterPass);
    int levels = 1;
    const int count = std::clamp(iterations, 1, MaxIterations);
    for (int i = 1; i < count; ++i) {
        d.width = std::max(1, d.width / 2);
        d.height /= 2;
        // Stops before a level less than two pixels high: a first level 16 high is followed by 8,
        // 4 and 2, so at most four levels are made, however many iterations are set.
        if (d.height < 2) break;
        _textures[static_cast<size_t>(i)] = Engine::RenderTexture::GetTemporary(d);
        Engine::Graphics::Blit(_textures[static_cast<size_t>(i - 1)].get(), _textures[static_cast<size_t>(i)].get(),
                               _bloom.get(), BoxDownPass);
        levels = i + 1;
    }
    _lastLevels = levels;
    _lastSmallestHeight = _textures[static_cast<size_t>(levels - 1)]->height();

    std::shared_ptr<Engine::RenderTexture> current = _textures[static_cast<size_t>(levels - 1)];
    // The slot is emptied so that the array does not keep a texture that is about to be released.
    _textures[static_cast<size_t>(levels - 1)].reset();
    for (int i = levels - 2; i >= 0; --i) {
        std::shared_ptr<Engine::RenderTexture> larger = std::move(_textures[static_cast<size_t>(i)]);
        Engine::Graphics::Blit(current.get(), larger.get(), _bloom.get(), BoxUpPass);
        // Released only after the draw that reads it; with a single level this loop does not run.
        Engine::RenderTexture::ReleaseTemporary(current);
        current = std::move(larger);
    }

    if (debug) {
        Engine::Graphics::Blit(current.get(), destination, _bloom.get(), DebugBloomPass);
    } else {
        // The source stays the camera's for the frame: the material only borrows it.
        _bloom->SetTexture(id.sourceTex, std::shared_ptr<Engine::Texture>(std::shared_ptr<Engine::Texture>(), source));
        Engine::Graphics::Blit(current.get(), destination, _bloom.get(), ApplyBloomPass);
        // The borrowed pointer does not keep the source alive, so the material must not hold it
        // beyond this draw.
        _bloom->SetTexture(id.sourceTex, nullptr);
    }
    Engine::RenderTexture::ReleaseTemporary(current);
}

ENGINE_REFLECT_BASES(BloomEffect, "Game.BloomEffect", BASES(Engine::Component), FIELD(intensity),
                     FIELD(iterations), FIELD(threshold), FIELD(softThreshold), FIELD(debug));

} // namespace Game
