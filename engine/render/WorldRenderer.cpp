#include "engine/render/WorldRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/LightProbes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Engine {

// The one directional shadow map: a depth texture compared on sampling.
class ShadowMap final : public Texture {
public:
    ~ShadowMap() override { Destroy(); }

    bool Prepare(int width, int height) {
        if (_texture && _generation == RenderSurface::Generation() && width == _width && height == _height)
            return true;
        Destroy();
        _generation = RenderSurface::Generation();
        _width = width;
        _height = height;
        GLuint name = 0;
        glGenTextures(1, &name);
        _texture = name;
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Linear filtering of a compared depth texture blends the four nearest comparisons.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &name);
        _framebuffer = name;
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    unsigned int framebuffer() const { return _framebuffer; }
    unsigned int GetNativeTexture() override {
        return _generation == RenderSurface::Generation() ? _texture : 0;
    }

private:
    void Destroy() {
        if (_generation == RenderSurface::Generation() && RenderSurface::Current()) {
            GLuint name;
            if (_framebuffer) name = _framebuffer, glDeleteFramebuffers(1, &name);
            if (_texture) name = _texture, glDeleteTextures(1, &name);
        }
        _framebuffer = _texture = 0;
    }

    unsigned int _texture = 0;
    unsigned int _framebuffer = 0;
    std::uint32_t _generation = 0;
};

namespace {

struct Ids {
    int objectToWorld = Shader::PropertyToID("_ObjectToWorld");
    int worldToObject = Shader::PropertyToID("_WorldToObject");
    int matrixV = Shader::PropertyToID("_MatrixV");
    int matrixP = Shader::PropertyToID("_MatrixP");
    int matrixVP = Shader::PropertyToID("_MatrixVP");
    int cameraPos = Shader::PropertyToID("_WorldSpaceCameraPos");
    int time = Shader::PropertyToID("_Time");
    int screenParams = Shader::PropertyToID("_ScreenParams");
    int projectionParams = Shader::PropertyToID("_ProjectionParams");
    int mainLightDirection = Shader::PropertyToID("_MainLightDirection");
    int mainLightColor = Shader::PropertyToID("_MainLightColor");
    int sh = Shader::PropertyToID("_SH");
    int reflectionIntensity = Shader::PropertyToID("_ReflectionIntensity");
    int lightCount = Shader::PropertyToID("_LightCount");
    int lightPosition = Shader::PropertyToID("_LightPosition");
    int lightColor = Shader::PropertyToID("_LightColor");
    int lightSpot = Shader::PropertyToID("_LightSpotDirection");
    int fogColor = Shader::PropertyToID("_FogColor");
    int fogParams = Shader::PropertyToID("_FogParams");
    int shadowMap = Shader::PropertyToID("_ShadowMap");
    int worldToShadow = Shader::PropertyToID("_WorldToShadow");
    int shadowParams = Shader::PropertyToID("_ShadowParams");
    int cascadeScale = Shader::PropertyToID("_ShadowCascadeScale");
    int cascadeOffset = Shader::PropertyToID("_ShadowCascadeOffset");
    int cascadeSplits = Shader::PropertyToID("_ShadowCascadeSplits");
    int projectorMatrix = Shader::PropertyToID("_ProjectorMatrix");
    int projectorParams = Shader::PropertyToID("_ProjectorParams");
    int cullDistance = Shader::PropertyToID("_CullDistance");
    int mainTex = Shader::PropertyToID("_MainTex");
};

// A "_CullDistance" at or beyond this culls nothing (the lit shader's default).
constexpr float NoCullDistance = 10000.0f;

const Ids& Id() {
    static const Ids ids;
    return ids;
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Bounds world;
    world.center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    world.extents = {std::abs(m(0, 0)) * e.x + std::abs(m(0, 1)) * e.y + std::abs(m(0, 2)) * e.z,
                     std::abs(m(1, 0)) * e.x + std::abs(m(1, 1)) * e.y + std::abs(m(1, 2)) * e.z,
                     std::abs(m(2, 0)) * e.x + std::abs(m(2, 1)) * e.y + std::abs(m(2, 2)) * e.z};
    return world;
}

// The six planes (inside: dot(n, p) + w >= 0) of the clip volume of a view-projection matrix.
void ExtractPlanes(const Matrix4x4& vp, Vector4 planes[6]) {
    const Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
}

// Whether the box, swept without end along `direction`, may reach inside the planes: a shadow
// caster's test against the view, since its shadow falls along the light's direction.
bool SweptIntersects(const Vector4 planes[6], const Bounds& b, const Vector3& direction) {
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = planes[i];
        if (p.x * direction.x + p.y * direction.y + p.z * direction.z > 0.0f) continue;
        const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        const float r =
            std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
        if (d + r < 0.0f) return false;
    }
    return true;
}

bool Intersects(const Vector4 planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Vector4& p = planes[i];
        const float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        const float r =
            std::abs(p.x) * b.extents.x + std::abs(p.y) * b.extents.y + std::abs(p.z) * b.extents.z;
        if (d + r < 0.0f) return false;
    }
    return true;
}

// The share of a metre at one metre's distance that the quality level's smallest drawn object
// height comes to in the camera's view: 0 when nothing is left out for its size.
float SmallObjectShare(const Camera& camera) {
    const float share = QualitySettings::current().minimumScreenHeight;
    if (share <= 0.0f || camera.orthographic()) return 0.0f;
    return share * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
}

// Whether bounds seen from the eye look smaller than the share (from SmallObjectShare) of the
// view's height: their bounding sphere's diameter against the view's height at its distance.
bool LooksTooSmall(const Bounds& bounds, const Vector3& eye, float share) {
    if (share <= 0.0f) return false;
    const float radius = bounds.extents.magnitude();
    const float distance = (bounds.center - eye).magnitude() - radius;
    return distance > 0.0f && radius < share * distance;
}

// A pass's render state without its sources (a copy that allocates nothing).
ShaderPass PassState(const ShaderPass& pass) {
    ShaderPass state;
    state.srcBlend = pass.srcBlend;
    state.dstBlend = pass.dstBlend;
    state.zWrite = pass.zWrite;
    state.zTest = pass.zTest;
    state.cull = pass.cull;
    state.offsetFactor = pass.offsetFactor;
    state.offsetUnits = pass.offsetUnits;
    return state;
}

bool InLayerMask(int mask, int layer) {
    return (mask & (1 << (layer & 31))) != 0;
}

bool IsLive(const Component* c) {
    return c && !c->IsDestroyed() && c->isActiveAndEnabled();
}

Vector4 ToVector(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

void SetSH(const SphericalHarmonicsL2& sh, Vector4 out[9]) {
    for (int i = 0; i < 9; ++i)
        out[i] = {sh(0, i), sh(1, i), sh(2, i), 0.0f};
}

// Whether the camera draws straight into the whole screen and clears its colour and depth first.
bool ClearsWholeScreen(const Camera& camera, const RenderSurface& surface) {
    if (camera.targetTexture() || (camera.clearFlags() != CameraClearFlags::Skybox &&
                                   camera.clearFlags() != CameraClearFlags::SolidColor))
        return false;
    if (QualitySettings::current().postProcessing)
        for (const ImageEffect* effect : camera.imageEffects())
            if (IsLive(effect)) return false;
    const float scale = QualitySettings::current().renderScale;
    if (scale > 0.0f && scale < 1.0f) return false;
    const Rect rect = camera.pixelRect();
    return rect.x <= 0.0f && rect.y <= 0.0f && rect.width >= static_cast<float>(surface.width()) &&
           rect.height >= static_cast<float>(surface.height());
}

} // namespace

WorldRenderer::WorldRenderer(World& world) : _world(world) {
    _effectLists.reserve(MaxNesting);
    _renderHook = _world.AddHook(
        FramePhase::Render, [this] { RenderFrame(); }, 0);
    _opaque.reserve(256);
    _transparent.reserve(64);
    _casters.reserve(256);
    _depthOthers.reserve(64);
    _visibilityChanged.reserve(64);
}

WorldRenderer::~WorldRenderer() {
    _world.RemoveHook(_renderHook);
}

WorldRenderer& WorldRenderer::Current() {
    return World::Current().Extension<WorldRenderer>();
}

WorldRenderer* WorldRenderer::Find() {
    return World::HasCurrent() ? World::Current().FindExtension<WorldRenderer>() : nullptr;
}

void WorldRenderer::AddRenderer(Renderer* renderer) {
    Renderer::CullState& state = renderer->cullState();
    if (state.listIndex >= 0) return;
    state.listIndex = static_cast<int>(_renderers.size());
    state.seenThisFrame = false;
    _renderers.push_back(renderer);
}

void WorldRenderer::RemoveRenderer(Renderer* renderer) {
    Renderer::CullState& state = renderer->cullState();
    const int index = state.listIndex;
    if (index < 0 || index >= static_cast<int>(_renderers.size()) ||
        _renderers[static_cast<size_t>(index)] != renderer)
        return;
    Renderer* last = _renderers.back();
    _renderers[static_cast<size_t>(index)] = last;
    last->cullState().listIndex = index;
    _renderers.pop_back();
    state.listIndex = -1;
    // A renderer that stops drawing while seen becomes invisible at the next frame's end.
    if (renderer->isVisible()) {
        renderer->SetVisibleState(false);
        if (!renderer->IsDestroyed()) _pendingInvisible.emplace_back(renderer);
    }
}

void WorldRenderer::AddCamera(Camera* camera) {
    if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end()) _cameras.push_back(camera);
}

void WorldRenderer::RemoveCamera(Camera* camera) {
    std::erase(_cameras, camera);
}

void WorldRenderer::AddLight(Light* light) {
    if (std::find(_lights.begin(), _lights.end(), light) == _lights.end()) _lights.push_back(light);
}

void WorldRenderer::RemoveLight(Light* light) {
    std::erase(_lights, light);
    if (_settings.sun == light) _settings.sun = nullptr;
}

void WorldRenderer::AddProjector(Projector* projector) {
    if (std::find(_projectors.begin(), _projectors.end(), projector) == _projectors.end())
        _projectors.push_back(projector);
}

void WorldRenderer::RemoveProjector(Projector* projector) {
    std::erase(_projectors, projector);
}

Light* WorldRenderer::MainLight() const {
    if (IsLive(_settings.sun) && _settings.sun->type() == LightType::Directional) return _settings.sun;
    Light* best = nullptr;
    float bestPower = -1.0f;
    for (Light* light : _lights) {
        if (!IsLive(light) || light->type() != LightType::Directional) continue;
        const float power = light->intensity() * light->color().grayscale();
        if (power > bestPower) best = light, bestPower = power;
    }
    return best;
}

int WorldRenderer::AddCameraPass(std::function<void(Camera&)> pass, int order) {
    const int id = _nextPassId++;
    _passes.push_back({id, order, std::move(pass), nullptr});
    std::stable_sort(_passes.begin(), _passes.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

int WorldRenderer::AddOverlayPass(std::function<void()> pass, int order) {
    const int id = _nextPassId++;
    _passes.push_back({id, order, nullptr, std::move(pass)});
    std::stable_sort(_passes.begin(), _passes.end(),
                     [](const Pass& a, const Pass& b) { return a.order < b.order; });
    return id;
}

void WorldRenderer::RemovePass(int id) {
    for (Pass& p : _passes)
        if (p.id == id) p.camera = nullptr, p.overlay = nullptr;
}

bool WorldRenderer::inFrame() const {
    return _lastRenderedFrame != _world.time().frameCount;
}

void WorldRenderer::RequestScreenshot(std::filesystem::path file) {
    _screenshots.push_back(std::move(file));
}

Rect WorldRenderer::screenBlitRect() const {
    if (_inImageEffects) return _blitRect;
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void WorldRenderer::BindFramebuffer(unsigned int framebuffer, const Rect& viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
               static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
}

void WorldRenderer::RenderFrame() {
    ++_frame;
    _stats = RenderStats{};
    for (Renderer* r : _renderers)
        r->cullState().seenThisFrame = false;

    _sortedCameras.clear();
    for (Camera* camera : _cameras)
        if (IsLive(camera)) _sortedCameras.push_back(camera);
    std::sort(_sortedCameras.begin(), _sortedCameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return a->sequence() < b->sequence();
    });
    RenderSurface* surface = RenderSurface::Current();
    // The screen starts black, unless the first camera clears all of it anyway: on a software
    // rasteriser a clear costs a pass over every pixel.
    if (surface && (_sortedCameras.empty() || !ClearsWholeScreen(*_sortedCameras.front(), *surface))) {
        GraphicsState::PrepareClear();
        glDisable(GL_SCISSOR_TEST);
        BindFramebuffer(surface->framebuffer(),
                        {0, 0, static_cast<float>(surface->width()), static_cast<float>(surface->height())});
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < _sortedCameras.size(); ++i) {
        Camera* camera = _sortedCameras[i];
        if (IsLive(camera)) RenderCameraInternal(*camera);
    }

    if ((surface = RenderSurface::Current()) != nullptr) {
        for (size_t i = 0; i < _passes.size(); ++i) {
            if (!_passes[i].overlay) continue;
            BindFramebuffer(surface->framebuffer(), {0, 0, static_cast<float>(surface->width()),
                                                     static_cast<float>(surface->height())});
            RenderTexture::SetActive(nullptr);
            _passes[i].overlay();
        }
        glBindVertexArray(0);
    }
    std::erase_if(_passes, [](const Pass& p) { return !p.camera && !p.overlay; });
    for (const std::filesystem::path& file : _screenshots) {
        std::string error;
        if (!ScreenCapture::SaveScreenshot(file, error)) Debug::LogError("Screenshot not saved: " + error);
    }
    _screenshots.clear();
    _lastRenderedFrame = _world.time().frameCount;
    UpdateVisibility();
    RenderTexture::AdvanceTemporaryPool();
}

void WorldRenderer::RenderCamera(Camera& camera) {
    if (camera.IsDestroyed()) return;
    Camera* previous = _currentCamera;
    RenderCameraInternal(camera);
    _currentCamera = previous;
}

void WorldRenderer::Cull(Camera& camera, const Frustum& frustum, bool collect) {
    _opaque.clear();
    _transparent.clear();
    const Vector3 cameraPosition = camera.transform()->position();
    const int mask = camera.cullingMask();
    const float smallShare = SmallObjectShare(camera);
    for (Renderer* r : _renderers) {
        if (!IsLive(r) || !InLayerMask(mask, r->gameObject()->layer())) continue;
        DrawItem item{};
        item.mesh = r->GetRenderMesh(item.matrix);
        if (!item.mesh || item.mesh->vertexCount() == 0) continue;
        item.bounds = TransformBounds(item.mesh->bounds(), item.matrix);
        if (!Intersects(frustum.planes, item.bounds) ||
            LooksTooSmall(item.bounds, cameraPosition, smallShare))
            continue;
        r->cullState().seenThisFrame = true;
        ++_stats.visibleRenderers;
        if (!collect || r->shadowCastingMode() == ShadowCastingMode::ShadowsOnly) continue;
        const auto& materials = r->sharedMaterials();
        const int subMeshes = item.mesh->subMeshCount();
        if (subMeshes == 0) continue;
        item.renderer = r;
        item.rendererId = r->GetInstanceID();
        item.sortingOrder = r->sortingOrder();
        item.distance = (item.bounds.center - cameraPosition).sqrMagnitude();
        for (size_t i = 0; i < materials.size(); ++i) {
            item.material = materials[i] ? materials[i].get() : BuiltinShaders::ErrorMaterial().get();
            item.subMesh = std::min(static_cast<int>(i), subMeshes - 1);
            item.queue = item.material->renderQueue();
            item.shaderKey = reinterpret_cast<std::uintptr_t>(item.material->shader().get());
            (item.queue > RenderQueue::GeometryLast ? _transparent : _opaque).push_back(item);
        }
    }
}

void WorldRenderer::SetCameraGlobals(Camera& camera, const Matrix4x4& view, const Matrix4x4& projection,
                                     const Rect& viewport) {
    const Ids& id = Id();
    ShaderPropertySheet& g = Shader::globals();
    g.SetMatrix(id.matrixV, view);
    g.SetMatrix(id.matrixP, projection);
    g.SetMatrix(id.matrixVP, projection * view);
    const Vector3 p = camera.transform()->position();
    g.SetVector(id.cameraPos, {p.x, p.y, p.z, 1.0f});
    const float t = Time::time();
    g.SetVector(id.time, {t / 20.0f, t, t * 2.0f, t * 3.0f});
    const float w = std::max(1.0f, viewport.width), h = std::max(1.0f, viewport.height);
    g.SetVector(id.screenParams, {w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h});
    g.SetVector(id.projectionParams,
                {1.0f, camera.nearClipPlane(), camera.farClipPlane(), 1.0f / camera.farClipPlane()});
    if (Light* light = MainLight()) {
        const Vector3 toLight = -light->transform()->forward();
        g.SetVector(id.mainLightDirection, {toLight.x, toLight.y, toLight.z, 0.0f});
        const Color c = light->color() * light->intensity();
        g.SetVector(id.mainLightColor, {c.r, c.g, c.b, 1.0f});
    } else {
        g.SetVector(id.mainLightDirection, {0, 1, 0, 0});
        g.SetVector(id.mainLightColor, {0, 0, 0, 0});
    }
    g.SetVector(id.fogColor, ToVector(_settings.fogColor));
    g.SetVector(id.fogParams, {_settings.fogDensity, _settings.fogStartDistance, _settings.fogEndDistance,
                               _settings.fog ? static_cast<float>(_settings.fogMode) : 0.0f});
    g.SetFloat(id.reflectionIntensity, _settings.reflectionIntensity);
    _variantBase = EngineVariant::Static;
    if (_settings.fog)
        _variantBase |= (static_cast<std::uint32_t>(_settings.fogMode) & 3u) << EngineVariant::FogShift;
    if (_shadowsActive) {
        g.SetTexture(id.shadowMap, _shadowMap);
        g.SetMatrix(id.worldToShadow, _worldToShadow);
        g.SetVectorArray(id.cascadeScale, _cascadeScale);
        g.SetVectorArray(id.cascadeOffset, _cascadeOffset);
        g.SetVector(id.cascadeSplits, _cascadeSplits);
    } else {
        g.SetTexture(id.shadowMap, nullptr);
    }
}

void WorldRenderer::PrepareObject(const DrawItem& item) {
    const Ids& id = Id();
    Renderer* r = item.renderer;
    _object.SetMatrix(id.objectToWorld, item.matrix);
    _object.SetMatrix(id.worldToObject, item.matrix.inverse());

    SphericalHarmonicsL2 sh;
    if (r->lightProbeUsage() == LightProbeUsage::BlendProbes && _settings.lightProbes &&
        _settings.lightProbes->count() > 0) {
        const Transform* anchor = r->probeAnchor();
        _settings.lightProbes->Interpolate(anchor ? anchor->position() : item.bounds.center, sh);
    } else {
        sh = RenderSettings::ambientProbe();
    }
    SetSH(sh, _sh);
    _object.SetVectorArray(id.sh, _sh);

    // The nearest point and spot lights whose range reaches the renderer.
    int count = 0;
    float distances[4] = {0, 0, 0, 0};
    const int layer = r->gameObject()->layer();
    for (Light* light : _lights) {
        if (!IsLive(light) || light->type() == LightType::Directional ||
            !InLayerMask(light->cullingMask(), layer))
            continue;
        const Vector3 position = light->transform()->position();
        const float d = item.bounds.SqrDistance(position);
        if (d > light->range() * light->range()) continue;
        int slot = count < 4 ? count++ : -1;
        if (slot < 0) {
            int worst = 0;
            for (int k = 1; k < 4; ++k)
                if (distances[k] > distances[worst]) worst = k;
            if (d >= distances[worst]) continue;
            slot = worst;
        }
        distances[slot] = d;
        const Color c = light->color() * light->intensity();
        _lightPosition[slot] = {position.x, position.y, position.z, light->range()};
        _lightColor[slot] = {c.r, c.g, c.b, 1.0f};
        const Vector3 f = light->transform()->forward();
        const float cosOuter =
            light->type() == LightType::Spot ? std::cos(light->spotAngle() * 0.5f * Mathf::Deg2Rad) : -2.0f;
        _lightSpot[slot] = {f.x, f.y, f.z, cosOuter};
    }
    _object.SetFloat(id.lightCount, static_cast<float>(count));
    _objectLights = count;
    _object.SetVectorArray(id.lightPosition, _lightPosition);
    _object.SetVectorArray(id.lightColor, _lightColor);
    _object.SetVectorArray(id.lightSpot, _lightSpot);
    const bool receives = ReceivesShadows(item);
    _object.SetVector(id.shadowParams,
                      {_shadowStrength, _softShadows ? 1.0f : 0.0f,
                       _shadowMap ? 1.0f / static_cast<float>(std::max(1, _shadowMap->height())) : 0.0f,
                       receives ? 1.0f : 0.0f});
}

bool WorldRenderer::ReceivesShadows(const DrawItem& item) const {
    if (!_shadowsActive || !item.renderer->receiveShadows()) return false;
    // Beyond the shadow distance a fragment need not sample the map.
    return item.bounds.SqrDistance(_shadowCenter) <= _shadowRadius * _shadowRadius;
}

std::uint32_t WorldRenderer::VariantFor(const DrawItem& item, const ShaderPropertySheet* block) const {
    std::uint32_t variant = _variantBase;
    if (ReceivesShadows(item)) {
        variant |= _softShadows ? EngineVariant::ShadowsSoft : EngineVariant::ShadowsHard;
        if (_shadowCascades > 1) variant |= EngineVariant::ShadowCascades;
    }
    if (_objectLights > 0) variant |= EngineVariant::Lights;
    const int cull = Id().cullDistance;
    const float* distance = block ? block->FindFloat(cull) : nullptr;
    if (!distance) distance = item.material->values().FindFloat(cull);
    if (!distance) distance = item.material->shader()->defaults().FindFloat(cull);
    if (distance && *distance < NoCullDistance) variant |= EngineVariant::CullDistance;
    // The main texture as the program binds it: the first sheet naming it, else the shader's
    // default, else plain white. Plain white leaves nothing to read.
    const int mainTex = Id().mainTex;
    const ShaderPropertySheet& defaults = item.material->shader()->defaults();
    const ShaderPropertySheet* sheets[] = {block, &item.renderer->internalProperties(),
                                           &item.material->values(), &defaults, &Shader::globals()};
    Texture* texture = nullptr;
    for (const ShaderPropertySheet* sheet : sheets)
        if (sheet && sheet->FindTexture(mainTex, texture)) break;
    if (!texture) defaults.FindTexture(mainTex, texture);
    if (texture && texture != Texture2D::whiteTexture().get()) variant |= EngineVariant::MainTexture;
    return variant;
}

void WorldRenderer::DrawItems(const std::vector<DrawItem>& items) {
    ShaderProgram* lastProgram = nullptr;
    const Material* lastMaterial = nullptr;
    const ShaderPropertySheet* lastBlock = nullptr;
    const ShaderPropertySheet* lastInternal = nullptr;
    const Renderer* lastRenderer = nullptr;
    const ShaderPass* lastPass = nullptr;
    bool lastMirrored = false;
    Mesh* lastMesh = nullptr;
    const ShaderPropertySheet& globals = Shader::globals();
    for (const DrawItem& item : items) {
        Shader& shader = *item.material->shader();
        if (item.renderer != lastRenderer) {
            PrepareObject(item);
            lastRenderer = item.renderer;
        } else {
            _object.SetMatrix(Id().objectToWorld, item.matrix);
        }
        const ShaderPropertySheet* block = item.renderer->propertyBlockValues();
        ShaderProgram* program = shader.GetProgram(0, item.material->keywordMask(), VariantFor(item, block));
        if (!program) continue;
        const ShaderPropertySheet* internal =
            item.renderer->internalProperties().empty() ? nullptr : &item.renderer->internalProperties();
        if (program != lastProgram) {
            program->Use();
            lastMaterial = nullptr;
        }
        if (program != lastProgram || item.material != lastMaterial || block != lastBlock ||
            internal != lastInternal) {
            program->ApplyProperties(internal, &item.material->values(), shader.defaults(), globals, block);
            ++_stats.materialBatches;
        }
        lastProgram = program;
        lastMaterial = item.material;
        lastBlock = block;
        lastInternal = internal;
        program->ApplyObject(_object);
        const ShaderPass& pass = shader.pass(0);
        const bool mirrored = item.matrix.determinant() < 0.0f;
        if (&pass != lastPass || mirrored != lastMirrored) {
            GraphicsState::ApplyPass(pass, mirrored);
            lastPass = &pass;
            lastMirrored = mirrored;
        }
        if (item.mesh != lastMesh) {
            if (!item.mesh->Bind()) continue;
            lastMesh = item.mesh;
        }
        item.mesh->DrawSubMesh(item.subMesh);
        ++_stats.drawCalls;
        _stats.triangles += item.mesh->GetIndexCount(item.subMesh) / 3;
    }
}

void WorldRenderer::DrawSkybox() {
    Material* sky = _settings.skybox.get();
    if (!sky) return;
    Shader& shader = *sky->shader();
    ShaderProgram* program = shader.GetProgram(0, sky->keywordMask());
    if (!program) return;
    program->Use();
    program->ApplyProperties(nullptr, &sky->values(), shader.defaults(), Shader::globals());
    program->ApplyObject(_object);
    const ShaderPass& pass = shader.pass(0);
    GraphicsState::ApplyPass(pass, false);
    glDisable(GL_CULL_FACE);
    Mesh& triangle = GraphicsState::FullScreenTriangle();
    if (!triangle.Bind()) return;
    triangle.DrawSubMesh(0);
    ++_stats.drawCalls;
    ++_stats.triangles;
}

void WorldRenderer::DrawProjectors(Camera& camera, const Frustum& frustum) {
    const Ids& id = Id();
    const int mask = camera.cullingMask();
    for (Projector* projector : _projectors) {
        if (!IsLive(projector) || !projector->material()) continue;
        Material& material = *projector->material();
        Shader& shader = *material.shader();
        ShaderProgram* program = shader.GetProgram(0, material.keywordMask());
        if (!program) continue;
        const Matrix4x4 worldToClip = projector->projectionMatrix() * projector->worldToProjectorMatrix();
        Vector4 planes[6];
        ExtractPlanes(worldToClip, planes);
        program->Use();
        program->ApplyProperties(nullptr, &material.values(), shader.defaults(), Shader::globals());
        _object.SetMatrix(id.projectorMatrix, worldToClip);
        for (Renderer* r : _renderers) {
            if (!IsLive(r) || !r->cullState().seenThisFrame) continue;
            const int layer = r->gameObject()->layer();
            if (!InLayerMask(mask, layer) || InLayerMask(projector->ignoreLayers(), layer)) continue;
            Matrix4x4 matrix;
            Mesh* mesh = r->GetRenderMesh(matrix);
            if (!mesh) continue;
            const Bounds bounds = TransformBounds(mesh->bounds(), matrix);
            if (!Intersects(planes, bounds) || !Intersects(frustum.planes, bounds)) continue;
            _object.SetMatrix(id.objectToWorld, matrix);
            _object.SetMatrix(id.worldToObject, matrix.inverse());
            program->ApplyObject(_object);
            GraphicsState::ApplyPass(shader.pass(0), matrix.determinant() < 0.0f);
            if (!mesh->Bind()) continue;
            for (int s = 0; s < mesh->subMeshCount(); ++s) {
                mesh->DrawSubMesh(s);
                ++_stats.drawCalls;
                _stats.triangles += mesh->GetIndexCount(s) / 3;
            }
        }
    }
}

void WorldRenderer::DrawDepthPrepass(const std::vector<DrawItem>& items, std::vector<DrawItem>* others) {
    if (!_depthOnly) _depthOnly = BuiltinShaders::DepthOnly();
    ShaderProgram* program = _depthOnly->GetProgram(0, 0);
    if (!program) return;
    program->Use();
    program->ApplyProperties(nullptr, nullptr, _depthOnly->defaults(), Shader::globals());
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    ShaderPass pass = PassState(_depthOnly->pass(0));
    Mesh* lastMesh = nullptr;
    for (const DrawItem& item : items) {
        // Only what writes its depth untouched by its fragments: no fragments culled by distance,
        // no own vertex positions (the lit shaders' positions are the ones this pass repeats).
        const Shader& shader = *item.material->shader();
        const ShaderPass& own = shader.pass(0);
        if (!shader.depthPrepass() || !own.zWrite ||
            (VariantFor(item, item.renderer->propertyBlockValues()) & EngineVariant::CullDistance)) {
            if (others) others->push_back(item);
            continue;
        }
        _object.SetMatrix(Id().objectToWorld, item.matrix);
        program->ApplyObject(_object);
        pass.cull = own.cull;
        pass.zTest = own.zTest;
        GraphicsState::ApplyPass(pass, item.matrix.determinant() < 0.0f);
        if (item.mesh != lastMesh) {
            if (!item.mesh->Bind()) continue;
            lastMesh = item.mesh;
        }
        item.mesh->DrawSubMesh(item.subMesh);
        ++_stats.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

bool WorldRenderer::RenderShadowMap(Camera& camera) {
    _shadowsActive = false;
    const QualityLevel& quality = QualitySettings::current();
    Light* light = MainLight();
    if (!light || light->shadows() == LightShadows::None || quality.shadows == ShadowQuality::Disable ||
        quality.shadowDistance <= 0.0f)
        return false;
    const float near = std::max(0.0f, camera.nearClipPlane());
    const float far = std::min(camera.farClipPlane(), quality.shadowDistance);
    if (far <= near) return false;
    const int cascades = std::clamp(quality.shadowCascades, 1, MaxShadowCascades);
    if (!_shadowMap) _shadowMap = std::make_shared<ShadowMap>();
    const int size = std::max(64, quality.shadowResolution);
    // The cascades side by side in one map.
    if (!_shadowMap->Prepare(size * cascades, size)) return false;
    if (!_shadowCaster) _shadowCaster = BuiltinShaders::ShadowCaster();
    ShaderProgram* program = _shadowCaster->GetProgram(0, 0);
    if (!program) return false;

    // Where each cascade's slice of the shadow distance ends, as shares of it: the near slices
    // are short, so their maps are fine where the eye looks closely.
    static constexpr float Splits[MaxShadowCascades][MaxShadowCascades] = {
        {1.0f, 0, 0, 0}, {0.33f, 1.0f, 0, 0}, {0.15f, 0.4f, 1.0f, 0}, {0.067f, 0.2f, 0.467f, 1.0f}};
    const Transform* eye = camera.transform();
    const Quaternion lightRotation = light->transform()->rotation();
    const Vector3 lightForward = lightRotation * Vector3::forward();
    const Matrix4x4 lightView = Matrix4x4::Scale({1, 1, -1}) *
                                Matrix4x4::TRS(Vector3::zero(), lightRotation, Vector3::one()).inverse();
    const int mask = camera.cullingMask() & light->cullingMask();
    const float smallShare = SmallObjectShare(camera);
    // Only casters whose shadows can fall on something the camera sees are drawn.
    Vector4 viewPlanes[6];
    ExtractPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix(), viewPlanes);
    GraphicsState::PrepareClear();
    glDisable(GL_SCISSOR_TEST);
    BindFramebuffer(_shadowMap->framebuffer(),
                    {0, 0, static_cast<float>(size * cascades), static_cast<float>(size)});
    glClear(GL_DEPTH_BUFFER_BIT);
    program->Use();
    ShaderPass pass = PassState(_shadowCaster->pass(0));
    Matrix4x4 firstToShadow;
    Vector4 splitEnds{1.0e30f, 1.0e30f, 1.0e30f, 1.0e30f};
    for (int c = 0; c < cascades; ++c) {
        const float sliceNear = c == 0 ? near : near + (far - near) * Splits[cascades - 1][c - 1];
        const float sliceFar = near + (far - near) * Splits[cascades - 1][c];
        if (c + 1 < cascades) (&splitEnds.x)[c] = sliceFar;
        // A sphere around the part of the view that receives shadows, seen from the light.
        const float halfHeight = camera.orthographic()
                                     ? camera.orthographicSize()
                                     : std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad) * sliceFar;
        const float halfWidth = halfHeight * camera.aspect();
        const float middle = (sliceNear + sliceFar) * 0.5f;
        const Vector3 corner{halfWidth, halfHeight, sliceFar - middle};
        const float radius = corner.magnitude();
        const Vector3 center = eye->position() + eye->forward() * middle;
        if (c == cascades - 1) {
            // Receivers wholly outside the last sphere take no shadows.
            const Vector3 wholeCenter = eye->position() + eye->forward() * ((near + far) * 0.5f);
            const float farHalfHeight = camera.orthographic()
                                            ? camera.orthographicSize()
                                            : std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad) * far;
            _shadowCenter = wholeCenter;
            _shadowRadius = Vector3{farHalfHeight * camera.aspect(), farHalfHeight, far - (near + far) * 0.5f}
                                .magnitude();
        }
        // Casters behind the sphere (towards the light) still throw shadows into it.
        const float backDistance = radius + 200.0f;
        // Whole shadow-map texels keep the shadows from crawling as the camera moves.
        const float texel = (2.0f * radius) / static_cast<float>(size);
        Vector3 centerLight = lightView.MultiplyPoint3x4(center);
        centerLight.x = std::floor(centerLight.x / texel) * texel;
        centerLight.y = std::floor(centerLight.y / texel) * texel;
        const Vector3 snappedCenter = lightView.inverse().MultiplyPoint3x4(centerLight);
        const Vector3 eyePosition = snappedCenter - lightForward * backDistance;
        const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) *
                               Matrix4x4::TRS(eyePosition, lightRotation, Vector3::one()).inverse();
        const Matrix4x4 projection =
            Matrix4x4::Ortho(-radius, radius, -radius, radius, 0.0f, backDistance + radius);
        const Matrix4x4 viewProjection = projection * view;

        Vector4 planes[6];
        ExtractPlanes(viewProjection, planes);
        _casters.clear();
        for (Renderer* r : _renderers) {
            if (!IsLive(r) || r->shadowCastingMode() == ShadowCastingMode::Off ||
                !InLayerMask(mask, r->gameObject()->layer()))
                continue;
            DrawItem item{};
            item.mesh = r->GetRenderMesh(item.matrix);
            if (!item.mesh || item.mesh->vertexCount() == 0) continue;
            item.bounds = TransformBounds(item.mesh->bounds(), item.matrix);
            // What the view leaves out for its size throws no shadow of its own either.
            if (!Intersects(planes, item.bounds) || !SweptIntersects(viewPlanes, item.bounds, lightForward) ||
                LooksTooSmall(item.bounds, eye->position(), smallShare))
                continue;
            bool casts = false;
            for (const auto& m : r->sharedMaterials())
                casts |= m && m->shader()->castShadows() && m->renderQueue() <= RenderQueue::GeometryLast;
            if (!casts) continue;
            item.renderer = r;
            _casters.push_back(item);
        }

        glViewport(size * c, 0, size, size);
        Shader::globals().SetMatrix(Id().matrixVP, viewProjection);
        program->ApplyProperties(nullptr, nullptr, _shadowCaster->defaults(), Shader::globals());
        for (const DrawItem& item : _casters) {
            _object.SetMatrix(Id().objectToWorld, item.matrix);
            program->ApplyObject(_object);
            pass.cull = item.renderer->shadowCastingMode() == ShadowCastingMode::TwoSided ? CullMode::Off
                                                                                          : CullMode::Back;
            GraphicsState::ApplyPass(pass, item.matrix.determinant() < 0.0f);
            if (!item.mesh->Bind()) continue;
            for (int s = 0; s < item.mesh->subMeshCount(); ++s)
                item.mesh->DrawSubMesh(s);
            ++_stats.shadowCasters;
        }

        // Clip space to the cascade's own texture space, with the light's depth bias.
        const Matrix4x4 bias =
            Matrix4x4::Translate({0.5f, 0.5f, 0.5f - light->shadowBias() / (backDistance + radius)}) *
            Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
        const Matrix4x4 toShadow = bias * viewProjection;
        if (c == 0) firstToShadow = toShadow;
        // The cascades share the light's direction, so each one's coordinates are the first one's
        // scaled and moved along the axes.
        const Matrix4x4 fromFirst = toShadow * firstToShadow.inverse();
        _cascadeScale[c] = {fromFirst(0, 0), fromFirst(1, 1), fromFirst(2, 2),
                            1.0f / static_cast<float>(cascades)};
        _cascadeOffset[c] = {fromFirst(0, 3), fromFirst(1, 3), fromFirst(2, 3), static_cast<float>(cascades)};
    }
    glDisable(GL_POLYGON_OFFSET_FILL);

    _worldToShadow = firstToShadow;
    _cascadeSplits = splitEnds;
    _shadowCascades = cascades;
    _shadowsActive = true;
    _softShadows = light->shadows() == LightShadows::Soft && quality.shadows == ShadowQuality::All;
    _shadowStrength = Mathf::Clamp01(light->shadowStrength());
    return true;
}

void WorldRenderer::RenderCameraInternal(Camera& camera) {
    _currentCamera = &camera;
    const QualityLevel& quality = QualitySettings::current();
    Frustum frustum;
    ExtractPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix(), frustum.planes);
    RenderSurface* surface = RenderSurface::Current();
    ++_stats.cameras;
    Cull(camera, frustum, surface != nullptr);
    if (!surface) {
        _currentCamera = nullptr;
        return;
    }

    RenderShadowMap(camera);

    RenderTexture* target = camera.targetTexture().get();
    const Rect pixelRect = camera.pixelRect();
    // A camera rendered on demand from another camera's image effect gets its own list (the lists
    // are reserved up front, so the outer camera's list stays where it is).
    if (_nesting >= MaxNesting) {
        Debug::LogError("Camera.Render: cameras render each other from their image effects too deeply");
        _currentCamera = nullptr;
        return;
    }
    if (_effectLists.size() <= _nesting) _effectLists.emplace_back();
    std::vector<ImageEffect*>& effects = _effectLists[_nesting];
    effects.clear();
    // Image effects are post-processing: a quality level without it draws the camera's image as it is.
    if (quality.postProcessing)
        for (ImageEffect* effect : camera.imageEffects())
            if (IsLive(effect)) effects.push_back(effect);
    for (size_t i = 1; i < effects.size(); ++i)
        for (size_t j = i; j > 0 && effects[j - 1]->effectQueue() > effects[j]->effectQueue(); --j)
            std::swap(effects[j - 1], effects[j]);
    const bool scaled = quality.renderScale > 0.0f && quality.renderScale < 1.0f && !target;
    const bool offscreen = !effects.empty() || scaled;

    std::shared_ptr<RenderTexture> sceneTexture;
    unsigned int framebuffer;
    Rect viewport = pixelRect;
    if (offscreen) {
        const float scale = scaled ? quality.renderScale : 1.0f;
        RenderTextureDescriptor d;
        d.width = std::max(1, static_cast<int>(pixelRect.width * scale));
        d.height = std::max(1, static_cast<int>(pixelRect.height * scale));
        d.colorFormat =
            target ? target->format()
                   : (camera.allowHDR() ? RenderTextureFormat::DefaultHDR : RenderTextureFormat::Default);
        d.depthBufferBits = 24;
        d.msaaSamples = camera.allowMSAA() ? quality.antiAliasing : 1;
        sceneTexture = RenderTexture::GetTemporary(d);
        framebuffer = sceneTexture->DrawFramebuffer();
        viewport = {0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
    } else {
        framebuffer = target ? target->DrawFramebuffer() : surface->framebuffer();
    }
    if (target && !offscreen && !framebuffer) {
        _currentCamera = nullptr;
        return;
    }
    // A camera rendered from another's image effect must leave the outer camera's depth bound.
    static const int depthId = Shader::PropertyToID("_CameraDepthTexture");
    const std::shared_ptr<Texture>* outerDepthHandle = Shader::globals().FindTextureHandle(depthId);
    const std::shared_ptr<Texture> outerDepth = outerDepthHandle ? *outerDepthHandle : nullptr;
    const std::shared_ptr<RenderTexture> depthTexture = RenderDepthTexture(camera, viewport);
    DrawScene(camera, framebuffer, viewport);

    for (size_t i = 0; i < _passes.size(); ++i) {
        if (!_passes[i].camera) continue;
        BindFramebuffer(framebuffer, viewport);
        _passes[i].camera(camera);
    }

    if (offscreen) {
        const bool outerInEffects = _inImageEffects;
        const Rect outerBlitRect = _blitRect;
        _inImageEffects = true;
        _blitRect = pixelRect;
        ++_nesting;
        RenderTexture* source = sceneTexture.get();
        std::shared_ptr<RenderTexture> intermediate[2];
        for (size_t i = 0; i < effects.size(); ++i) {
            const bool last = i + 1 == effects.size();
            RenderTexture* destination = target;
            if (!last) {
                RenderTextureDescriptor d = source->descriptor();
                d.depthBufferBits = 0;
                d.msaaSamples = 1;
                intermediate[i % 2] = RenderTexture::GetTemporary(d);
                destination = intermediate[i % 2].get();
            }
            effects[i]->OnRenderImage(source, destination);
            if (source != sceneTexture.get()) RenderTexture::ReleaseTemporary(source);
            source = destination;
        }
        if (effects.empty()) Graphics::Blit(source, target);
        RenderTexture::ReleaseTemporary(sceneTexture);
        for (auto& t : intermediate) {
            if (t && t.get() != source) RenderTexture::ReleaseTemporary(t);
        }
        if (source != target) RenderTexture::ReleaseTemporary(source);
        --_nesting;
        _inImageEffects = outerInEffects;
        _blitRect = outerBlitRect;
    }
    if (depthTexture) RenderTexture::ReleaseTemporary(depthTexture);
    Shader::globals().SetTexture(depthId, outerDepth);
    RenderTexture::SetActive(nullptr);
    glBindVertexArray(0);
    _currentCamera = nullptr;
}

void WorldRenderer::DrawScene(Camera& camera, unsigned int framebuffer, const Rect& viewport) {
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    SetCameraGlobals(camera, view, projection, viewport);
    BindFramebuffer(framebuffer, viewport);
    {
        GraphicsState::PrepareClear();
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
                  static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
        const Color bg = camera.backgroundColor();
        switch (camera.clearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
        }
        glDisable(GL_SCISSOR_TEST);
    }
    const auto opaqueOrder = [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.shaderKey != b.shaderKey) return a.shaderKey < b.shaderKey;
        if (a.material != b.material) return a.material < b.material;
        const bool blockA = a.renderer->HasPropertyBlock(), blockB = b.renderer->HasPropertyBlock();
        if (blockA != blockB) return blockB;
        // Nearer first within a run: what they cover fails the depth test before it is shaded.
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.rendererId != b.rendererId) return a.rendererId < b.rendererId;
        return a.subMesh < b.subMesh;
    };
    std::sort(_opaque.begin(), _opaque.end(), opaqueOrder);
    std::sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.rendererId != b.rendererId) return a.rendererId < b.rendererId;
        return a.subMesh < b.subMesh;
    });
    if (QualitySettings::current().depthPrepass) DrawDepthPrepass(_opaque);
    DrawItems(_opaque);
    if (camera.clearFlags() == CameraClearFlags::Skybox) DrawSkybox();
    Frustum frustum;
    ExtractPlanes(projection * view, frustum.planes);
    DrawProjectors(camera, frustum);
    DrawItems(_transparent);
}

void WorldRenderer::UpdateVisibility() {
    _visibilityChanged.clear();
    for (Renderer* r : _renderers) {
        const bool now = r->cullState().seenThisFrame;
        if (now != r->isVisible()) {
            r->SetVisibleState(now);
            _visibilityChanged.emplace_back(r);
        }
    }
    auto deliver = [](Renderer* r, bool visible) {
        GameObject* go = r->gameObject();
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (visible)
                ComponentCallbacks::BecameVisible(*c);
            else
                ComponentCallbacks::BecameInvisible(*c);
            if (r->IsDestroyed()) return;
        }
    };
    for (size_t i = 0; i < _pendingInvisible.size(); ++i)
        if (Renderer* r = _pendingInvisible[i].get()) deliver(r, false);
    _pendingInvisible.clear();
    for (size_t i = 0; i < _visibilityChanged.size(); ++i)
        if (Renderer* r = _visibilityChanged[i].get()) deliver(r, r->isVisible());
    _visibilityChanged.clear();
}

} // namespace Engine
