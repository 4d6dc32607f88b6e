/*
 * Draws a world's frame and tells its components when renderers come into or go out of view.
 * Cameras, renderers, lights and projectors register as raw pointers, so they must be removed
 * before they are freed. RenderFrame runs from one Render hook and takes the live cameras through
 * RenderCameraInternal, where Cull fills the shared opaque and transparent lists, DrawScene sorts
 * and draws them, and camera passes and image effects follow. UpdateVisibility runs from a later
 * hook of the same phase and repeats the visibility test without drawing.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/WorldRendererInternal.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Engine {

namespace {

// Whether the camera draws straight into the whole screen and clears its colour and depth first.
bool ClearsWholeScreen(const Camera& camera, const RenderSurface& surface) {
    // These tests mirror the ones by which RenderCameraInternal picks its target and goes
    // offscreen, so a change there belongs here too. A wrong true would leave the screen's old
    // contents around the camera's image; a wrong false costs only an extra clear.
    if (camera.targetTexture() || (camera.clearFlags() != CameraClearFlags::Skybox &&
                                   camera.clearFlags() != CameraClearFlags::SolidColor))
        return false;
    // One live effect is enough: the scene then goes to a temporary texture, and the camera's
    // clear never reaches the screen.
    if (QualitySettings::current().postProcessing)
        for (const ImageEffect* effect : camera.imageEffects())
            if (IsLive(effect)) return false;
    const float scale = QualitySettings::current().renderScale;
    // A scale strictly between 0 and 1, such as 0.5, also draws into a temporary texture. Values
    // of 0, 1 or more mean full size.
    if (scale > 0.0f && scale < 1.0f) return false;
    const Rect rect = camera.pixelRect();
    // On a 1280 by 720 surface, a left-half camera with a 640 wide rect fails here, so RenderFrame
    // blacks out the screen first.
    return rect.x <= 0.0f && rect.y <= 0.0f && rect.width >= static_cast<float>(surface.width()) &&
           rect.height >= static_cast<float>(surface.height());
}

} // namespace

WorldRenderer::WorldRenderer(World& world) : _world(world) {
    // RenderCameraInternal holds a reference to one of these lists while a nested render may
    // append another. With room for MaxNesting lists up front the vector never reallocates, and
    // that reference stays valid.
    _effectLists.reserve(MaxNesting);
    // Both hooks share the Render phase; their orders, 0 here and VisibilityOrder (100) below, put
    // drawing before the visibility callbacks.
    _renderHook = _world.AddHook(
        FramePhase::Render, [this] { RenderFrame(); }, 0);
    // After the frame's drawing (when there is any), as the drawing cameras' culling once decided it.
    _visibilityHook = _world.AddHook(
        FramePhase::Render, [this] { UpdateVisibility(); }, VisibilityOrder);
    _opaque.reserve(256);
    _transparent.reserve(64);
    _casters.reserve(256);
    _depthOthers.reserve(64);
    _visibilityChanged.reserve(64);
}

WorldRenderer::~WorldRenderer() {
    // The hooks capture `this`, so they must not outlive the object.
    _world.RemoveHook(_renderHook);
    _world.RemoveHook(_visibilityHook);
}

WorldRenderer& WorldRenderer::Current() {
    return World::Current().Extension<WorldRenderer>();
}

WorldRenderer* WorldRenderer::Find() {
    return World::HasCurrent() ? World::Current().FindExtension<WorldRenderer>() : nullptr;
}

// The renderer stores its own position in the list, which makes a repeated add a cheap no-op and
// lets RemoveRenderer work without a search. The index is -1 or more: 0 and up means registered.
void WorldRenderer::AddRenderer(Renderer* renderer) {
    Renderer::CullState& state = renderer->cullState();
    if (state.listIndex >= 0) return;
    state.listIndex = static_cast<int>(_renderers.size());
    state.seenThisFrame = false;
    _renderers.push_back(renderer);
}

// Removes in constant time by moving the last renderer into the gap: with five entries, removing
// index 1 puts the one from index 4 there. The list order is therefore not stable, and drawing
// order must come from the sorts in DrawScene.
void WorldRenderer::RemoveRenderer(Renderer* renderer) {
    Renderer::CullState& state = renderer->cullState();
    const int index = state.listIndex;
    // Covers a renderer that is not in the list, or whose stored index does not point back at it;
    // nothing changes then.
    if (index < 0 || index >= static_cast<int>(_renderers.size()) ||
        _renderers[static_cast<size_t>(index)] != renderer)
        return;
    Renderer* last = _renderers.back();
    _renderers[static_cast<size_t>(index)] = last;
    last->cullState().listIndex = index;
    _renderers.pop_back();
    // Must come after the moved renderer's index is written: when the removed renderer is itself
    // the last one, both are the same state, and -1 has to win.
    state.listIndex = -1;
    // A renderer that stops drawing while seen becomes invisible at the next frame's end.
    if (renderer->isVisible()) {
        // The state changes at once, but the callbacks wait in _pendingInvisible for
        // UpdateVisibility, so no component code runs in the middle of a removal. A renderer
        // already destroyed gets no callback.
        renderer->SetVisibleState(false);
        if (!renderer->IsDestroyed()) _pendingInvisible.emplace_back(renderer);
    }
}

void WorldRenderer::AddCamera(Camera* camera) {
    // A second add of the same camera is ignored; otherwise it would be rendered twice a frame.
    // Lights and projectors follow the same rule.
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
    // The sun is a plain pointer that MainLight reads through, so it must not outlast the light's
    // registration.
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
    // Starting below zero lets a light of zero power still be chosen when it is the only
    // directional one.
    float bestPower = -1.0f;
    for (Light* light : _lights) {
        if (!IsLive(light) || light->type() != LightType::Directional) continue;
        const float power = light->intensity() * light->color().grayscale();
        // Strictly greater, so on a tie the light registered first stays. Intensity 2 with a grey
        // of 0.3 gives 0.6 and loses to intensity 1 with a grey of 0.8.
        if (power > bestPower) best = light, bestPower = power;
    }
    return best;
}

int WorldRenderer::AddCameraPass(std::function<void(Camera&)> pass, int order) {
    const int id = _nextPassId++;
    _passes.push_back({id, order, std::move(pass), nullptr});
    // Camera and overlay passes share this list and the id counter. A stable sort keeps passes of
    // equal order in the sequence they were added.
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

// Only empties the entry, which the pass loops then skip. RenderFrame erases empty entries after
// its loops, so removing a pass does not shift the others under a running loop. An unknown id does
// nothing.
void WorldRenderer::RemovePass(int id) {
    for (Pass& p : _passes)
        if (p.id == id) p.camera = nullptr, p.overlay = nullptr;
}

// RenderFrame stores the frame count as it finishes, so this holds from the moment the count moves
// on until that frame's drawing is done, and is false afterwards.
bool WorldRenderer::inFrame() const {
    return _lastRenderedFrame != _world.time().frameCount;
}

void WorldRenderer::RequestScreenshot(std::filesystem::path file) {
    _screenshots.push_back(std::move(file));
}

Rect WorldRenderer::screenBlitRect() const {
    // In split screen this keeps a camera's last effect inside its own part of the screen.
    if (_inImageEffects) return _blitRect;
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void WorldRenderer::BindFramebuffer(unsigned int framebuffer, const Rect& viewport) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The casts drop fractions: a width of 640.5 becomes 640 pixels.
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
               static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
}

void WorldRenderer::RenderFrame() {
    ++_frame;
    _stats = RenderStats{};
    // Cull only ever sets this flag, so it has to be cleared once before the first camera.
    for (Renderer* r : _renderers)
        r->cullState().seenThisFrame = false;

    // Cameras are drawn from a sorted copy, which leaves _cameras in registration order and
    // unaffected by the sort.
    _sortedCameras.clear();
    for (Camera* camera : _cameras)
        if (IsLive(camera)) _sortedCameras.push_back(camera);
    std::sort(_sortedCameras.begin(), _sortedCameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        // std::sort does not keep equal elements in order, so the sequence number decides between
        // cameras of the same depth and keeps their order the same from frame to frame.
        return a->sequence() < b->sequence();
    });
    RenderSurface* surface = RenderSurface::Current();
    // The screen starts black, unless the first camera clears all of it anyway: on a software
    // rasteriser a clear costs a pass over every pixel.
    if (surface && (_sortedCameras.empty() || !ClearsWholeScreen(*_sortedCameras.front(), *surface))) {
        GraphicsState::PrepareClear();
        // glClear is limited by the scissor box, and one left on from earlier drawing would leave
        // part of the screen uncleared.
        glDisable(GL_SCISSOR_TEST);
        BindFramebuffer(surface->framebuffer(),
                        {0, 0, static_cast<float>(surface->width()), static_cast<float>(surface->height())});
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = 0; i < _sortedCameras.size(); ++i) {
        Camera* camera = _sortedCameras[i];
        // Checked again because passes and effects run by an earlier camera may have disabled this
        // one since the list was built.
        if (IsLive(camera)) RenderCameraInternal(*camera);
    }

    if ((surface = RenderSurface::Current()) != nullptr) {
        for (size_t i = 0; i < _passes.size(); ++i) {
            if (!_passes[i].overlay) continue;
            // Bound anew for each pass, since the one before may have left another framebuffer or
            // viewport set.
            BindFramebuffer(surface->framebuffer(), {0, 0, static_cast<float>(surface->width()),
                                                     static_cast<float>(surface->height())});
            RenderTexture::SetActive(nullptr);
            _passes[i].overlay();
        }
        // Leaves no vertex array bound, so that a later index buffer binding cannot alter one by
        // accident: that binding is part of the vertex array's state.
        glBindVertexArray(0);
    }
    // Done only after the camera and overlay loops, which walk the list by index.
    std::erase_if(_passes, [](const Pass& p) { return !p.camera && !p.overlay; });
    // Taken last, after the cameras and overlays are on the surface. A failed one is logged and
    // dropped, not tried again next frame.
    for (const std::filesystem::path& file : _screenshots) {
        std::string error;
        if (!ScreenCapture::SaveScreenshot(file, error)) Debug::LogError("Screenshot not saved: " + error);
    }
    _screenshots.clear();
    _lastRenderedFrame = _world.time().frameCount;
    RenderTexture::AdvanceTemporaryPool();
}

// RenderCameraInternal leaves _currentCamera null on every way out, so the outer camera is put
// back here when an image effect or pass renders another one. Only destroyed cameras are refused;
// a disabled one can still be rendered on demand.
void WorldRenderer::RenderCamera(Camera& camera) {
    if (camera.IsDestroyed()) return;
    Camera* previous = _currentCamera;
    RenderCameraInternal(camera);
    _currentCamera = previous;
}

// Refills the lists shared by all cameras. A camera rendered from another's image effect
// overwrites them, which is harmless there because the outer camera's DrawScene has already
// finished.
void WorldRenderer::Cull(Camera& camera, const Frustum& frustum) {
    _opaque.clear();
    _transparent.clear();
    const Vector3 cameraPosition = camera.transform()->position();
    const int mask = camera.cullingMask();
    const float smallShare = SmallObjectShare(camera);
    const SightLine* sight = camera.sightLine();
    for (Renderer* r : _renderers) {
        if (!IsLive(r) || !InLayerMask(mask, r->gameObject()->layer())) continue;
        DrawItem item{};
        // This call also fills in the item's matrix, which the bounds below depend on.
        item.mesh = r->GetRenderMesh(item.matrix);
        if (!item.mesh || item.mesh->vertexCount() == 0) continue;
        item.bounds = TransformBounds(item.mesh->bounds(), item.matrix);
        if (!Intersects(frustum.planes, item.bounds) ||
            LooksTooSmall(item.bounds, cameraPosition, smallShare))
            continue;
        // Marked before the shadows-only test, so a renderer that only casts shadows still counts
        // as visible though it yields no draw items.
        r->cullState().seenThisFrame = true;
        ++_stats.visibleRenderers;
        if (r->shadowCastingMode() == ShadowCastingMode::ShadowsOnly) continue;
        const auto& materials = r->sharedMaterials();
        const int subMeshes = item.mesh->subMeshCount();
        if (subMeshes == 0) continue;
        item.renderer = r;
        item.rendererId = r->GetInstanceID();
        item.sortingOrder = r->sortingOrder();
        // Squared distance sorts the same as the real one and saves a square root: 3 and 4 units
        // become 9 and 16. It must not be used as a length.
        item.distance = (item.bounds.center - cameraPosition).sqrMagnitude();
        // Things between the camera and what its sight line protects lose their opaque parts
        // below; their transparent parts are still drawn.
        const bool inTheWay = sight && InLayerMask(sight->layers, r->gameObject()->layer()) &&
                              InTheWay(item.bounds, cameraPosition, *sight);
        // One item per material, not per submesh: submeshes beyond the last material are not
        // drawn.
        for (size_t i = 0; i < materials.size(); ++i) {
            item.material = materials[i] ? materials[i].get() : BuiltinShaders::DefaultMaterial().get();
            // Extra materials draw the last submesh again: three materials on two submeshes give
            // 0, 1, 1.
            item.subMesh = std::min(static_cast<int>(i), subMeshes - 1);
            item.queue = item.material->renderQueue();
            if (inTheWay && item.queue <= RenderQueue::GeometryLast) continue;
            item.shaderKey = reinterpret_cast<std::uintptr_t>(item.material->shader().get());
            (item.queue > RenderQueue::GeometryLast ? _transparent : _opaque).push_back(item);
        }
    }
}

// Renders one camera from culling to image effects. Scene and camera passes go to the final target
// directly, or to a temporary texture when there are effects or a reduced render scale. Each exit
// sets _currentCamera to null, which RenderCamera relies on.
void WorldRenderer::RenderCameraInternal(Camera& camera) {
    _currentCamera = &camera;
    const QualityLevel& quality = QualitySettings::current();
    Frustum frustum;
    // Projection times view maps world space to clip space, so the extracted planes can be tested
    // against world-space bounds.
    ExtractPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix(), frustum.planes);
    RenderSurface* surface = RenderSurface::Current();
    ++_stats.cameras;
    // With nothing to draw into, culling would only mark what this camera draws; what the cameras see
    // (the visibility callbacks) is worked out after the frame either way.
    if (!surface) {
        _currentCamera = nullptr;
        return;
    }
    Cull(camera, frustum);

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
    // Insertion sort: it needs no extra memory and keeps effects with equal queues in the camera's
    // order. Queues 2, 1, 1 end as the second, the third, then the first.
    for (size_t i = 1; i < effects.size(); ++i)
        for (size_t j = i; j > 0 && effects[j - 1]->effectQueue() > effects[j]->effectQueue(); --j)
            std::swap(effects[j - 1], effects[j]);
    // Render scale applies only to cameras drawing to the screen; a target texture keeps its own
    // resolution.
    const bool scaled = quality.renderScale > 0.0f && quality.renderScale < 1.0f && !target;
    const bool offscreen = !effects.empty() || scaled;

    std::shared_ptr<RenderTexture> sceneTexture;
    unsigned int framebuffer;
    Rect viewport = pixelRect;
    if (offscreen) {
        const float scale = scaled ? quality.renderScale : 1.0f;
        RenderTextureDescriptor d;
        // A 1280 by 720 rect at scale 0.5 gives 640 by 360. The lower limit of 1 keeps a tiny or
        // empty rect from asking for a texture of zero size.
        d.width = std::max(1, static_cast<int>(pixelRect.width * scale));
        d.height = std::max(1, static_cast<int>(pixelRect.height * scale));
        d.colorFormat =
            target ? target->format()
                   : (camera.allowHDR() ? RenderTextureFormat::DefaultHDR : RenderTextureFormat::Default);
        d.depthBufferBits = 24;
        d.msaaSamples = camera.allowMSAA() ? quality.antiAliasing : 1;
        sceneTexture = RenderTexture::GetTemporary(d);
        framebuffer = sceneTexture->DrawFramebuffer();
        // The temporary texture is filled from its own corner; where the image lands on the screen
        // is decided later by _blitRect.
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
    // Copies the handle itself, because the pointer above leads into the global sheet, whose entry
    // may change while this camera renders. The copy also keeps the outer texture alive until it
    // is bound again.
    const std::shared_ptr<Texture> outerDepth = outerDepthHandle ? *outerDepthHandle : nullptr;
    const std::shared_ptr<RenderTexture> depthTexture = RenderDepthTexture(camera, viewport);
    DrawScene(camera, framebuffer, viewport);

    for (size_t i = 0; i < _passes.size(); ++i) {
        if (!_passes[i].camera) continue;
        BindFramebuffer(framebuffer, viewport);
        _passes[i].camera(camera);
    }

    if (offscreen) {
        // Saved because this may be a nested render: the outer camera's remaining effects still
        // need their own rectangle once this one returns.
        const bool outerInEffects = _inImageEffects;
        const Rect outerBlitRect = _blitRect;
        _inImageEffects = true;
        _blitRect = pixelRect;
        ++_nesting;
        RenderTexture* source = sceneTexture.get();
        std::shared_ptr<RenderTexture> intermediate[2];
        // Each effect reads the previous one's output. With three effects the image goes from the
        // scene to intermediate 0, then intermediate 1, then the target, so an effect never reads
        // the texture it writes. A null destination stands for the screen.
        for (size_t i = 0; i < effects.size(); ++i) {
            const bool last = i + 1 == effects.size();
            RenderTexture* destination = target;
            if (!last) {
                RenderTextureDescriptor d = source->descriptor();
                // Only the scene itself needs depth and multisampling; between effects just the
                // colour image is passed on.
                d.depthBufferBits = 0;
                d.msaaSamples = 1;
                intermediate[i % 2] = RenderTexture::GetTemporary(d);
                destination = intermediate[i % 2].get();
            }
            effects[i]->OnRenderImage(source, destination);
            if (source != sceneTexture.get()) RenderTexture::ReleaseTemporary(source);
            source = destination;
        }
        // Without effects this branch is reached only for a reduced render scale, and the blit
        // stretches the small image over the camera's rectangle.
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
    // Undoes this camera's depth binding even when there was none before, in which case null is
    // set.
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
        // glClear ignores the viewport, so the scissor box is what stops a split-screen camera
        // from wiping its neighbour's half.
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
                  static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
        const Color bg = camera.backgroundColor();
        switch (camera.clearFlags()) {
        // A skybox camera clears the colour too, since the sky is drawn only after the opaque
        // items.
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
    // Queue comes first because it is the order materials ask for; shader and material follow to
    // keep state changes few. Pointer comparisons only group equal ones and say nothing about
    // which group is first.
    const auto opaqueOrder = [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.shaderKey != b.shaderKey) return a.shaderKey < b.shaderKey;
        if (a.material != b.material) return a.material < b.material;
        const bool blockA = a.renderer->HasPropertyBlock(), blockB = b.renderer->HasPropertyBlock();
        // Within a material, renderers without a property block come first, so they form one
        // unbroken run.
        if (blockA != blockB) return blockB;
        // Nearer first within a run: what they cover fails the depth test before it is shaded.
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.rendererId != b.rendererId) return a.rendererId < b.rendererId;
        // The id and submesh settle remaining ties; without them equal items could swap places
        // between frames.
        return a.subMesh < b.subMesh;
    };
    std::sort(_opaque.begin(), _opaque.end(), opaqueOrder);
    std::sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Farther first, the reverse of the opaque order, because blending needs what lies behind
        // to be drawn already. Sorting order outranks distance, so a higher one is drawn later
        // even when farther away.
        if (a.distance != b.distance) return a.distance > b.distance;
        if (a.rendererId != b.rendererId) return a.rendererId < b.rendererId;
        return a.subMesh < b.subMesh;
    });
    if (QualitySettings::current().depthPrepass) DrawDepthPrepass(_opaque);
    DrawItems(_opaque);
    // Drawn before projectors and transparent items, so the sky is already there for them to blend
    // over.
    if (camera.clearFlags() == CameraClearFlags::Skybox) DrawSkybox();
    Frustum frustum;
    ExtractPlanes(projection * view, frustum.planes);
    DrawProjectors(camera, frustum);
    DrawItems(_transparent);
}

// Works in two steps: first all states are computed and stored, then callbacks run. A callback may
// thus add or remove renderers without disturbing the loops over _renderers.
void WorldRenderer::UpdateVisibility() {
    for (Renderer* r : _renderers)
        r->cullState().seenByCameras = false;
    for (Camera* camera : _cameras) {
        if (!IsLive(camera)) continue;
        Frustum frustum;
        ExtractPlanes(camera->projectionMatrix() * camera->worldToCameraMatrix(), frustum.planes);
        const Vector3 eye = camera->transform()->position();
        const int mask = camera->cullingMask();
        const float smallShare = SmallObjectShare(*camera);
        for (Renderer* r : _renderers) {
            Renderer::CullState& state = r->cullState();
            // One camera seeing a renderer is enough, so the others skip its bounds test.
            if (state.seenByCameras || !IsLive(r) || !InLayerMask(mask, r->gameObject()->layer())) continue;
            Matrix4x4 matrix;
            Bounds local;
            if (!r->GetVisibilityBounds(local, matrix)) continue;
            const Bounds bounds = TransformBounds(local, matrix);
            state.seenByCameras = Intersects(frustum.planes, bounds) && !LooksTooSmall(bounds, eye, smallShare);
        }
    }

    _visibilityChanged.clear();
    for (Renderer* r : _renderers) {
        const bool now = r->cullState().seenByCameras;
        // Only changes are collected, so a renderer that stays in view raises its callback once,
        // not every frame.
        if (now != r->isVisible()) {
            r->SetVisibleState(now);
            _visibilityChanged.emplace_back(r);
        }
    }
    auto deliver = [](Renderer* r, bool visible) {
        GameObject* go = r->gameObject();
        // Indexed, with the size read each time, because a callback may add components to the
        // object.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (visible)
                ComponentCallbacks::BecameVisible(*c);
            else
                ComponentCallbacks::BecameInvisible(*c);
            // A callback may destroy the renderer, and then the rest of its components are not
            // told.
            if (r->IsDestroyed()) return;
        }
    };
    // Earlier removals are delivered first. A renderer removed while visible, added again and seen
    // in the same frame therefore gets its invisible callback before the visible one. Refs that no
    // longer lead to a renderer are skipped.
    for (size_t i = 0; i < _pendingInvisible.size(); ++i)
        if (Renderer* r = _pendingInvisible[i].get()) deliver(r, false);
    _pendingInvisible.clear();
    for (size_t i = 0; i < _visibilityChanged.size(); ++i)
        if (Renderer* r = _visibilityChanged[i].get()) deliver(r, r->isVisible());
    _visibilityChanged.clear();
}

} // namespace Engine
