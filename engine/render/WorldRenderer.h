#pragma once
// The renderer of one world (a World extension): keeps the world's cameras, renderers, lights and
// projectors, and in the frame's Render phase culls and draws every enabled camera by depth, each
// into its target, then runs the overlay passes onto the screen and raises the visibility
// callbacks. Opaque draws are sorted by shader and material so each material's values are sent
// once per run, nearest first within a run; transparent ones are drawn back to front. Each draw
// uses the shader variant that fixes its shadows, fog and nearby lights, and pass state that did
// not change from the draw before is not set again.
//
// Canvases plug in through the passes: a camera pass runs for each camera after its scene and
// before its image effects; an overlay pass runs once after all cameras, drawing onto the screen.
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderPropertySheet.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Camera;
class ImageEffect;
class Light;
class LightProbes;
class Material;
class Mesh;
class Projector;
class Renderer;
class RenderTexture;
class Shader;
class ShadowMap;
class Texture;
class World;
struct ShaderPass;

struct RenderSettingsData {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
    std::shared_ptr<Material> skybox;
    float reflectionIntensity = 1.0f;
    Light* sun = nullptr;
    std::shared_ptr<LightProbes> lightProbes;
};

// What the last frame drew.
struct RenderStats {
    int cameras = 0;
    int visibleRenderers = 0;
    int drawCalls = 0;
    int materialBatches = 0; // runs of draws sharing shader, material and property block
    int triangles = 0;
    int shadowCasters = 0;
};

class WorldRenderer {
public:
    explicit WorldRenderer(World& world);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // The current world's renderer (made on first use), or null when it has none yet.
    static WorldRenderer& Current();
    static WorldRenderer* Find();

    void AddRenderer(Renderer* renderer);
    void RemoveRenderer(Renderer* renderer);
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddLight(Light* light);
    void RemoveLight(Light* light);
    void AddProjector(Projector* projector);
    void RemoveProjector(Projector* projector);
    const std::vector<Camera*>& cameras() const { return _cameras; }
    const std::vector<Light*>& lights() const { return _lights; }

    RenderSettingsData& settings() { return _settings; }
    // The directional light lighting the scene: RenderSettings' sun, else the brightest one.
    Light* MainLight() const;

    // The frame's rendering (run by the Render hook).
    void RenderFrame();
    // Renders one camera now, into its target.
    void RenderCamera(Camera& camera);
    Camera* currentCamera() const { return _currentCamera; }

    int AddCameraPass(std::function<void(Camera&)> pass, int order = 0);
    int AddOverlayPass(std::function<void()> pass, int order = 0);
    void RemovePass(int id);

    const RenderStats& stats() const { return _stats; }

    // Whether the world is inside a frame (screenshots asked for then are taken after rendering).
    bool inFrame() const;
    void RequestScreenshot(std::filesystem::path file);

    // The rectangle of the screen a blit into the screen draws to: the rendering camera's while its
    // image effects run, else the whole screen.
    Rect screenBlitRect() const;

private:
    struct DrawItem {
        Renderer* renderer;
        Mesh* mesh;
        Material* material;
        Matrix4x4 matrix;
        int subMesh;
        int queue;
        int sortingOrder;
        float distance;
        Bounds bounds;
        std::uintptr_t shaderKey;
        int rendererId;
    };
    struct Pass {
        int id;
        int order;
        std::function<void(Camera&)> camera;
        std::function<void()> overlay;
    };
    struct Frustum {
        Vector4 planes[6];
    };

    void Cull(Camera& camera, const Frustum& frustum);
    void RenderCameraInternal(Camera& camera);
    void DrawScene(Camera& camera, unsigned int framebuffer, const Rect& viewport);
    // The depth of the camera's opaque objects, bound for its transparent passes and image effects as
    // _CameraDepthTexture (with _ZBufferParams to linearize it), when its depth-texture mode asks for
    // depth; otherwise nothing is bound and the result is null. Single-sampled whatever the camera's
    // multisampling.
    std::shared_ptr<RenderTexture> RenderDepthTexture(Camera& camera, const Rect& viewport);
    void SetCameraGlobals(Camera& camera, const Matrix4x4& view, const Matrix4x4& projection,
                          const Rect& viewport);
    void DrawItems(const std::vector<DrawItem>& items);
    // The depth of the items whose shaders place vertices as the depth-only shader does, through
    // that shader; the others are left out, or gathered into `others` when given.
    void DrawDepthPrepass(const std::vector<DrawItem>& items, std::vector<DrawItem>* others = nullptr);
    void PrepareObject(const DrawItem& item);
    std::uint32_t VariantFor(const DrawItem& item, const ShaderPropertySheet* block) const;
    bool ReceivesShadows(const DrawItem& item) const;
    void DrawSkybox();
    void DrawProjectors(Camera& camera, const Frustum& frustum);
    bool RenderShadowMap(Camera& camera);
    // Which renderers the cameras see this frame, by the same rule the cameras' culling keeps them,
    // and the visibility callbacks of those that changed. It runs every frame whether or not the frame
    // is drawn, so what game logic learns from it (pick-ups and enemies that wake when seen) is the
    // same with a window, offscreen or headless.
    void UpdateVisibility();
    void BindFramebuffer(unsigned int framebuffer, const Rect& viewport);

    World& _world;
    int _renderHook = 0;
    int _visibilityHook = 0;
    static constexpr int VisibilityOrder = 100; // after the frame's drawing, before it is shown
    long long _frame = 0;
    RenderSettingsData _settings;
    RenderStats _stats;

    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _sortedCameras;
    std::vector<Light*> _lights;
    std::vector<Projector*> _projectors;
    std::vector<Pass> _passes;
    int _nextPassId = 1;

    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    std::vector<DrawItem> _casters;
    std::vector<DrawItem> _depthOthers; // opaque items the depth texture draws with their own shaders
    std::vector<Ref<Renderer>> _visibilityChanged;
    std::vector<Ref<Renderer>> _pendingInvisible;
    static constexpr size_t MaxNesting = 4;
    std::vector<std::vector<ImageEffect*>> _effectLists; // by nesting of on-demand renders
    size_t _nesting = 0;

    ShaderPropertySheet _object; // per-draw engine values
    Vector4 _sh[9];
    Vector4 _lightPosition[4];
    Vector4 _lightColor[4];
    Vector4 _lightSpot[4];
    std::vector<std::filesystem::path> _screenshots;
    long long _lastRenderedFrame = -1;
    Camera* _currentCamera = nullptr;
    Rect _blitRect;
    bool _inImageEffects = false;
    std::shared_ptr<Shader> _shadowCaster;
    std::shared_ptr<Shader> _depthOnly;
    std::shared_ptr<ShadowMap> _shadowMap;
    Matrix4x4 _worldToShadow; // the first cascade's
    static constexpr int MaxShadowCascades = 4;
    int _shadowCascades = 1;
    // Per cascade: its shadow coordinates from the first one's (xyz scale, w 1 / cascades; xyz
    // offset, w cascades), and where the first three end (distance along the view).
    Vector4 _cascadeScale[MaxShadowCascades] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    Vector4 _cascadeOffset[MaxShadowCascades] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    Vector4 _cascadeSplits{1.0e30f, 1.0e30f, 1.0e30f, 1.0e30f};
    bool _shadowsActive = false;
    // The sphere whose contents the shadow map covers: receivers wholly outside it take no shadows.
    Vector3 _shadowCenter{};
    float _shadowRadius = 0.0f;
    bool _softShadows = false;
    float _shadowStrength = 1.0f;
    std::uint32_t _variantBase = 0; // the camera's fog, fixed in the shader variants it draws with
    int _objectLights = 0;          // point and spot lights reaching the object being drawn
};

} // namespace Engine
