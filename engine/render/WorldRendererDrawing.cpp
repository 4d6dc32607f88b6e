// The draws of WorldRenderer: the camera's and each object's engine values, the shader variant of
// each draw, the sorted item lists with pass state set only where it changes, the skybox, the
// projectors and the depth prepass.
#include "engine/render/WorldRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Light.h"
#include "engine/render/LightProbes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SphericalHarmonicsL2.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldRendererInternal.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A "_CullDistance" at or beyond this culls nothing (the lit shader's default).
constexpr float NoCullDistance = 10000.0f;

Vector4 ToVector(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Coefficient i of the red, green and blue rows goes into one vector, so the shader gets nine
// vectors instead of 27 floats; w carries nothing.
void SetSH(const SphericalHarmonicsL2& sh, Vector4 out[9]) {
    for (int i = 0; i < 9; ++i)
        out[i] = {sh(0, i), sh(1, i), sh(2, i), 0.0f};
}

} // namespace

// Writes the camera's values into the global sheet, where they stay until the next call, and
// rebuilds _variantBase, from which VariantFor starts. It must therefore run before a camera's
// items are drawn, and after _shadowsActive has been settled for that camera.
void WorldRenderer::SetCameraGlobals(Camera& camera, const Matrix4x4& view, const Matrix4x4& projection,
                                     const Rect& viewport) {
    const Ids& id = Id();
    ShaderPropertySheet& g = Shader::globals();
    g.SetMatrix(id.matrixV, view);
    g.SetMatrix(id.matrixP, projection);
    // The view is applied to a point first and the projection second, so the order of the factors
    // matters.
    g.SetMatrix(id.matrixVP, projection * view);
    const Vector3 p = camera.transform()->position();
    g.SetVector(id.cameraPos, {p.x, p.y, p.z, 1.0f});
    const float t = Time::time();
    // At t = 10 the shader reads 0.5, 10, 20 and 30.
    g.SetVector(id.time, {t / 20.0f, t, t * 2.0f, t * 3.0f});
    // The floor of one pixel keeps both divisions finite for an empty viewport. A width of 200
    // gives 1.005 in z.
    const float w = std::max(1.0f, viewport.width), h = std::max(1.0f, viewport.height);
    g.SetVector(id.screenParams, {w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h});
    g.SetVector(id.projectionParams,
                {1.0f, camera.nearClipPlane(), camera.farClipPlane(), 1.0f / camera.farClipPlane()});
    if (Light* light = MainLight()) {
        // The light's forward is the way its rays travel; shading wants the way back to the light.
        // The w of 0 marks a direction, not a point.
        const Vector3 toLight = -light->transform()->forward();
        g.SetVector(id.mainLightDirection, {toLight.x, toLight.y, toLight.z, 0.0f});
        const Color c = light->color() * light->intensity();
        g.SetVector(id.mainLightColor, {c.r, c.g, c.b, 1.0f});
    } else {
        // Without a main light the direction is still of unit length, and the black colour takes
        // its contribution away.
        g.SetVector(id.mainLightDirection, {0, 1, 0, 0});
        g.SetVector(id.mainLightColor, {0, 0, 0, 0});
    }
    g.SetVector(id.fogColor, ToVector(_settings.fogColor));
    // The w component doubles as the switch: 0 means no fog, whatever density and distances stand
    // beside it.
    g.SetVector(id.fogParams, {_settings.fogDensity, _settings.fogStartDistance, _settings.fogEndDistance,
                               _settings.fog ? static_cast<float>(_settings.fogMode) : 0.0f});
    g.SetFloat(id.reflectionIntensity, _settings.reflectionIntensity);
    // Assigned, not or-ed, so that no fog bits of the camera before survive.
    _variantBase = EngineVariant::Static;
    if (_settings.fog)
        _variantBase |= (static_cast<std::uint32_t>(_settings.fogMode) & 3u) << EngineVariant::FogShift;
    // The matrix and cascade values are left as they were when shadows are off. Nothing should
    // read them then: ReceivesShadows returns false, so no draw gets a shadow variant.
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

// Fills _object, the sheet shared by the draws, with one renderer's matrices, probe, lights and
// shadow values. It also leaves the light count in _objectLights, which VariantFor reads, so it
// has to come before VariantFor for the same renderer.
void WorldRenderer::PrepareObject(const DrawItem& item) {
    const Ids& id = Id();
    Renderer* r = item.renderer;
    _object.SetMatrix(id.objectToWorld, item.matrix);
    _object.SetMatrix(id.worldToObject, item.matrix.inverse());

    SphericalHarmonicsL2 sh;
    if (r->lightProbeUsage() == LightProbeUsage::BlendProbes && _settings.lightProbes &&
        _settings.lightProbes->count() > 0) {
        // An anchor lets a renderer be lit from a chosen point, for instance so that several parts
        // agree; otherwise the centre of its box decides.
        const Transform* anchor = r->probeAnchor();
        _settings.lightProbes->Interpolate(anchor ? anchor->position() : item.bounds.center, sh);
    } else {
        sh = RenderSettings::ambientProbe();
    }
    SetSH(sh, _sh);
    _object.SetVectorArray(id.sh, _sh);

    // The nearest point and spot lights whose range reaches the renderer.
    int count = 0;
    // Squared distances of the lights kept so far, by slot. The slots are not sorted.
    float distances[4] = {0, 0, 0, 0};
    const int layer = r->gameObject()->layer();
    for (Light* light : _lights) {
        if (!IsLive(light) || light->type() == LightType::Directional ||
            !InLayerMask(light->cullingMask(), layer))
            continue;
        const Vector3 position = light->transform()->position();
        const float d = item.bounds.SqrDistance(position);
        // Both sides are squared, which spares a root: with a range of 5, a box 6 away gives 36 >
        // 25 and the light is skipped.
        if (d > light->range() * light->range()) continue;
        int slot = count < 4 ? count++ : -1;
        // With four lights kept, a newcomer must be nearer than the farthest of them and takes its
        // slot. With {4, 9, 1, 16}, a light at 6 replaces slot 3, while one at 16 or more is
        // dropped, so on a tie the earlier light stays.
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
        // A spot angle of 60 degrees gives cos 30 = 0.866. No cosine falls below -1, so -2 puts
        // every direction inside the cone of a light that is not a spot.
        const float cosOuter =
            light->type() == LightType::Spot ? std::cos(light->spotAngle() * 0.5f * Mathf::Deg2Rad) : -2.0f;
        _lightSpot[slot] = {f.x, f.y, f.z, cosOuter};
    }
    // Slots from count upwards may still hold lights of an object prepared earlier. The arrays are
    // handed over whole, so this count is what tells the shader where to stop.
    _object.SetFloat(id.lightCount, static_cast<float>(count));
    _objectLights = count;
    _object.SetVectorArray(id.lightPosition, _lightPosition);
    _object.SetVectorArray(id.lightColor, _lightColor);
    _object.SetVectorArray(id.lightSpot, _lightSpot);
    const bool receives = ReceivesShadows(item);
    // The third value is the size of one shadow texel, 1/1024 for a map 1024 high. It is taken
    // from the height because the width spans all the cascades side by side. The last value
    // switches shadows off for this object alone.
    _object.SetVector(id.shadowParams,
                      {_shadowStrength, _softShadows ? 1.0f : 0.0f,
                       _shadowMap ? 1.0f / static_cast<float>(std::max(1, _shadowMap->height())) : 0.0f,
                       receives ? 1.0f : 0.0f});
}

// Collects the feature bits that choose the shader program for a draw. The Lights bit comes from
// _objectLights, so it is right only after PrepareObject for the same renderer. DrawDepthPrepass
// calls this without preparing the object, which works because it tests only the CullDistance bit,
// and that depends on the sheets alone.
std::uint32_t WorldRenderer::VariantFor(const DrawItem& item, const ShaderPropertySheet* block) const {
    std::uint32_t variant = _variantBase;
    if (ReceivesShadows(item)) {
        variant |= _softShadows ? EngineVariant::ShadowsSoft : EngineVariant::ShadowsHard;
        if (_shadowCascades > 1) variant |= EngineVariant::ShadowCascades;
    }
    if (_objectLights > 0) variant |= EngineVariant::Lights;
    const int cull = Id().cullDistance;
    // The first sheet that has the value wins, even if a later one holds a smaller distance:
    // property block, then material, then the shader's defaults. A result of 50 sets the bit;
    // exactly 10000 does not.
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
    // Reached with null both when no sheet names the texture and when the sheet that ended the
    // search holds null for it.
    if (!texture) defaults.FindTexture(mainTex, texture);
    // Compared by address: another texture that happens to be all white still gets the MainTexture
    // variant.
    if (texture && texture != Texture2D::whiteTexture().get()) variant |= EngineVariant::MainTexture;
    return variant;
}

// Draws the items in the order given and skips state that the previous item already set. The
// "last" values are local, so each call begins by setting everything once. The saving depends on
// the caller's sorting: neighbours that share program, material and mesh cost least.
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
            // Neighbouring items of one renderer, such as its submeshes, reuse the probe, lights
            // and shadow values prepared for the first of them.
            _object.SetMatrix(Id().objectToWorld, item.matrix);
        }
        const ShaderPropertySheet* block = item.renderer->propertyBlockValues();
        ShaderProgram* program = shader.GetProgram(0, item.material->keywordMask(), VariantFor(item, block));
        if (!program) continue;
        // An empty sheet counts as none. Otherwise each renderer's own empty sheet would have a
        // different address and break the batch below.
        const ShaderPropertySheet* internal =
            item.renderer->internalProperties().empty() ? nullptr : &item.renderer->internalProperties();
        if (program != lastProgram) {
            program->Use();
            lastMaterial = nullptr;
        }
        // Uniform values belong to the program object, so a change of program needs them applied
        // again even for the same material. Three items with materials A, A, B and one program
        // make two batches.
        if (program != lastProgram || item.material != lastMaterial || block != lastBlock ||
            internal != lastInternal) {
            program->ApplyProperties(internal, &item.material->values(), shader.defaults(), globals, block);
            ++_stats.materialBatches;
        }
        lastProgram = program;
        lastMaterial = item.material;
        lastBlock = block;
        lastInternal = internal;
        // Object values are applied for each item, outside the batch test, since the matrix can
        // change while the material stays.
        program->ApplyObject(_object);
        const ShaderPass& pass = shader.pass(0);
        // A negative determinant, as from a scale of (-1, 1, 1), reverses the winding of the
        // triangles, so front and back faces must be swapped for culling to keep the right ones.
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
        // Three indices make a triangle: 36 indices count as 12.
        _stats.triangles += item.mesh->GetIndexCount(item.subMesh) / 3;
    }
}

// Covers the screen with one triangle and the sky material. It depends on SetCameraGlobals having
// written this camera's values, as the triangle itself knows nothing of the view.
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
    // Comes after ApplyPass, which sets the culling of the pass; in the other order the pass could
    // turn it on again.
    glDisable(GL_CULL_FACE);
    Mesh& triangle = GraphicsState::FullScreenTriangle();
    if (!triangle.Bind()) return;
    triangle.DrawSubMesh(0);
    ++_stats.drawCalls;
    ++_stats.triangles;
}

// Draws the geometry of the seen renderers again, once for each projector that reaches it, with
// the projector's material. The cost grows with projectors times renderers, hence the many early
// tests.
void WorldRenderer::DrawProjectors(Camera& camera, const Frustum& frustum) {
    const Ids& id = Id();
    const int mask = camera.cullingMask();
    const SightLine* sight = camera.sightLine();
    const Vector3 eye = camera.transform()->position();
    for (Projector* projector : _projectors) {
        if (!IsLive(projector) || !projector->material()) continue;
        Material& material = *projector->material();
        Shader& shader = *material.shader();
        ShaderProgram* program = shader.GetProgram(0, material.keywordMask());
        if (!program) continue;
        // Serves twice: its planes choose the renderers inside the projector's volume, and the
        // shader receives it as the projector matrix.
        const Matrix4x4 worldToClip = projector->projectionMatrix() * projector->worldToProjectorMatrix();
        Vector4 planes[6];
        ExtractPlanes(worldToClip, planes);
        program->Use();
        // Once per projector is enough, since the loop below changes only values in _object.
        program->ApplyProperties(nullptr, &material.values(), shader.defaults(), Shader::globals());
        _object.SetMatrix(id.projectorMatrix, worldToClip);
        for (Renderer* r : _renderers) {
            // The camera's culling has to have marked the renderers before this runs; an unmarked
            // one receives no projection.
            if (!IsLive(r) || !r->cullState().seenThisFrame) continue;
            const int layer = r->gameObject()->layer();
            // The masks work in opposite ways: the camera's lists the layers to draw, the
            // projector's the layers to leave out.
            if (!InLayerMask(mask, layer) || InLayerMask(projector->ignoreLayers(), layer)) continue;
            Matrix4x4 matrix;
            Mesh* mesh = r->GetRenderMesh(matrix);
            if (!mesh) continue;
            const Bounds bounds = TransformBounds(mesh->bounds(), matrix);
            // The box must touch both the projector's volume and the camera's view.
            if (!Intersects(planes, bounds) || !Intersects(frustum.planes, bounds)) continue;
            // Nothing is projected onto what the camera leaves out of its picture.
            if (sight && InLayerMask(sight->layers, layer) && InTheWay(bounds, eye, *sight)) continue;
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

// Lays down depth with one cheap shader in place of each material's own. Items it cannot stand in
// for are appended to `others` for the caller to draw, or just skipped when that is null. The list
// is not cleared here.
void WorldRenderer::DrawDepthPrepass(const std::vector<DrawItem>& items, std::vector<DrawItem>* others) {
    if (!_depthOnly) _depthOnly = BuiltinShaders::DepthOnly();
    ShaderProgram* program = _depthOnly->GetProgram(0, 0);
    if (!program) return;
    program->Use();
    program->ApplyProperties(nullptr, nullptr, _depthOnly->defaults(), Shader::globals());
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // A copy, because culling and depth test are changed for each item below and the shader's own
    // pass must keep its values.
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
        // Takes the item's own culling and depth test, so that the same faces leave their depth
        // here as in its colour draw; a two-sided leaf keeps both sides.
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
    // The mask is GL state that outlives this call; left off, later draws would write no colour.
    // The only early return comes before the mask is set.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

} // namespace Engine
