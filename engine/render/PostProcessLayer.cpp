/*
 * Blends the profiles of the volumes the layer accepts into one set of settings, then draws the
 * image through them. OnRenderImage asks BlendedSettings for the values, builds a chain of
 * shrinking temporary textures when bloom shows, and finishes with a single pass that takes bloom,
 * grading and vignette together. With no effect enabled, or post-processing off in the quality
 * level, it copies the image instead. The materials are created on first need and kept, while
 * _levels and _sorted are scratch refilled on each run.
 */
#include "engine/render/PostProcessLayer.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Counts the first half-size texture too. The constructor reserves this many entries, so filling
// the chain does not reallocate.
constexpr int MaxBloomLevels = 6;

Color LerpColor(const Color& a, const Color& b, float t) {
    return Color::LerpUnclamped(a, b, t);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Ids {
    int filter = Shader::PropertyToID("_Filter");
    int intensity = Shader::PropertyToID("_Intensity");
    int bloomTex = Shader::PropertyToID("_BloomTex");
    int bloomIntensity = Shader::PropertyToID("_BloomIntensity");
    int postExposure = Shader::PropertyToID("_PostExposure");
    int contrast = Shader::PropertyToID("_Contrast");
    int saturation = Shader::PropertyToID("_Saturation");
    int colorFilter = Shader::PropertyToID("_ColorFilter");
    int vignetteColor = Shader::PropertyToID("_VignetteColor");
    int vignetteParams = Shader::PropertyToID("_VignetteParams");
};

// The ids are looked up on the first call rather than at program start, then reused.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

} // namespace

PostProcessLayer::PostProcessLayer() {
    SetName("PostProcessLayer");
    _levels.reserve(MaxBloomLevels);
}

PostProcessLayer::~PostProcessLayer() = default;

// Each accepted volume pulls the running result towards its own values by its weight. With
// vignette intensity starting at 0, a first volume of 0.4 at weight 1 gives 0.4, and a
// higher-priority one of 0.8 at weight 0.5 then gives 0.6.
PostProcessProfile PostProcessLayer::BlendedSettings() const {
    PostProcessProfile result;
    const PostProcessProfile defaults;
    auto& sorted = _sorted;
    sorted.clear();
    for (PostProcessVolume* volume : PostProcessVolume::active()) {
        // The blending loop below dereferences the profile unchecked, so volumes without one must
        // drop out here.
        if (volume->IsDestroyed() || !volume->isActiveAndEnabled() || !volume->sharedProfile()) continue;
        // The & 31 keeps the shift within an int's bits. A volume of zero weight must not get
        // through, as it would still switch its effects on.
        if ((_volumeLayer & (1 << (volume->gameObject()->layer() & 31))) == 0 || volume->weight() <= 0.0f)
            continue;
        sorted.push_back(volume);
    }
    // Lowest priority first, so higher priorities blend over it; equal ones keep their order.
    for (size_t i = 1; i < sorted.size(); ++i)
        for (size_t j = i; j > 0 && sorted[j - 1]->priority() > sorted[j]->priority(); --j)
            std::swap(sorted[j - 1], sorted[j]);
    for (PostProcessVolume* volume : sorted) {
        const PostProcessProfile& p = *volume->sharedProfile();
        // A weight above 1 counts as 1, so the unclamped blends below never overshoot the
        // profile's values.
        const float w = Mathf::Clamp01(volume->weight());
        if (p.bloom.enabled) {
            BloomSettings& b = result.bloom;
            // The first volume to enable an effect blends from the defaults, later ones from what
            // has built up so far.
            const BloomSettings from = b.enabled ? b : defaults.bloom;
            b.enabled = true;
            b.intensity = Lerp(from.intensity, p.bloom.intensity, w);
            b.threshold = Lerp(from.threshold, p.bloom.threshold, w);
            b.softKnee = Lerp(from.softKnee, p.bloom.softKnee, w);
        }
        if (p.colorGrading.enabled) {
            ColorGradingSettings& g = result.colorGrading;
            const ColorGradingSettings from = g.enabled ? g : defaults.colorGrading;
            g.enabled = true;
            g.postExposure = Lerp(from.postExposure, p.colorGrading.postExposure, w);
            g.contrast = Lerp(from.contrast, p.colorGrading.contrast, w);
            g.saturation = Lerp(from.saturation, p.colorGrading.saturation, w);
            g.colorFilter = LerpColor(from.colorFilter, p.colorGrading.colorFilter, w);
        }
        if (p.vignette.enabled) {
            VignetteSettings& v = result.vignette;
            const VignetteSettings from = v.enabled ? v : defaults.vignette;
            v.enabled = true;
            v.color = LerpColor(from.color, p.vignette.color, w);
            v.center = Vector2::LerpUnclamped(from.center, p.vignette.center, w);
            v.intensity = Lerp(from.intensity, p.vignette.intensity, w);
            v.smoothness = Lerp(from.smoothness, p.vignette.smoothness, w);
        }
    }
    return result;
}

void PostProcessLayer::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    const PostProcessProfile settings = BlendedSettings();
    const bool any = settings.bloom.enabled || settings.colorGrading.enabled || settings.vignette.enabled;
    if (!any || !QualitySettings::current().postProcessing) {
        // The destination still needs the image when there is nothing to apply.
        Graphics::Blit(source, destination);
        return;
    }
    if (!_uber) _uber = Material::Create("Hidden/Engine/PostProcess");
    const Ids& id = Id();

    _levels.clear();
    if (settings.bloom.enabled && settings.bloom.intensity > 0.0f) {
        if (!_bloom) _bloom = Material::Create("Hidden/Engine/Bloom");
        const float threshold = settings.bloom.threshold;
        // The small constant keeps 0.25 / knee finite when threshold or knee is 0. Threshold 1 and
        // soft knee 0.5 give a knee of about 0.5 and a filter of about {1, 0.5, 1, 0.5}.
        const float knee = threshold * Mathf::Clamp01(settings.bloom.softKnee) + 1e-5f;
        _bloom->SetVector(id.filter, {threshold, threshold - knee, 2.0f * knee, 0.25f / knee});
        RenderTextureDescriptor d = source->descriptor();
        // The chain holds colour only, so it drops the source's depth buffer and multisampling.
        d.depthBufferBits = 0;
        d.msaaSamples = 1;
        d.width = std::max(1, d.width / 2);
        d.height = std::max(1, d.height / 2);
        _levels.push_back(RenderTexture::GetTemporary(d));
        Graphics::Blit(source, _levels.back().get(), _bloom.get(), 0);
        // Stops at the level limit or before a side would fall below 2. A 1920x1080 source gives
        // 960x540, 480x270, 240x135, 120x67, 60x33 and 30x16; a 16x8 one gives just 8x4 and 4x2.
        while (static_cast<int>(_levels.size()) < MaxBloomLevels && d.height / 2 >= 2 && d.width / 2 >= 2) {
            d.width /= 2;
            d.height /= 2;
            _levels.push_back(RenderTexture::GetTemporary(d));
            Graphics::Blit(_levels[_levels.size() - 2].get(), _levels.back().get(), _bloom.get(), 1);
        }
        // Each smaller level adds onto the next larger one.
        for (size_t i = _levels.size() - 1; i > 0; --i)
            Graphics::Blit(_levels[i].get(), _levels[i - 1].get(), _bloom.get(), 2);
        // By now the largest level has gathered the glow of all the smaller ones, so the final
        // pass needs this texture alone.
        _uber->SetTexture(id.bloomTex, _levels[0]);
        _uber->SetFloat(id.bloomIntensity, settings.bloom.intensity);
    } else {
        // The material keeps its values between frames, so bloom has to be cleared explicitly.
        _uber->SetTexture(id.bloomTex, nullptr);
        _uber->SetFloat(id.bloomIntensity, 0.0f);
    }

    const ColorGradingSettings& g = settings.colorGrading;
    // A disabled effect still goes through the shared pass, with neutral values: zeros here, a
    // white filter, and zero vignette intensity. Contrast and saturation are scaled to -1..1, so
    // 50 becomes 0.5.
    _uber->SetFloat(id.postExposure, g.enabled ? g.postExposure : 0.0f);
    _uber->SetFloat(id.contrast, g.enabled ? Mathf::Clamp(g.contrast, -100.0f, 100.0f) / 100.0f : 0.0f);
    _uber->SetFloat(id.saturation, g.enabled ? Mathf::Clamp(g.saturation, -100.0f, 100.0f) / 100.0f : 0.0f);
    _uber->SetColor(id.colorFilter, g.enabled ? g.colorFilter : Color::white());
    const VignetteSettings& v = settings.vignette;
    _uber->SetColor(id.vignetteColor, v.color);
    _uber->SetVector(id.vignetteParams,
                     {v.center.x, v.center.y, v.enabled ? Mathf::Clamp01(v.intensity) : 0.0f,
                      Mathf::Clamp(v.smoothness, 0.01f, 1.0f)});
    Graphics::Blit(source, destination, _uber.get(), 0);

    // The temporary textures go back only after the final draw has read them, and the long-lived
    // material lets go of its one first.
    _uber->SetTexture(id.bloomTex, nullptr);
    for (auto& level : _levels)
        RenderTexture::ReleaseTemporary(level);
    _levels.clear();
}

ENGINE_REFLECT_BASES(PostProcessLayer, "Engine.PostProcessLayer", BASES(Component),
                     SERIALIZED_FIELD(_volumeLayer));

} // namespace Engine
