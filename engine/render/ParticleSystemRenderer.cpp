/*
 * Turns the particles of the ParticleSystem on the same object into one mesh of quads.
 * GetRenderMesh calls Rebuild only when the system's version differs from the one last built;
 * Rebuild fills the channel arrays and UploadChannels hands them to the mesh. GetVisibilityBounds
 * never builds: it takes the mesh's bounds if they are current and otherwise measures the
 * particles. The arrays and the mesh live on between builds, and Awake sizes them ahead for the
 * system's maximum.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Made on the first call and shared by all renderers that keep the default, so changing it changes
// them all.
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = Material::Create("Engine/Particles");
        m->SetName("Default-Particle");
        return m;
    }();
    return material;
}

// What the quads of `particles` cover: their centres, widened by the largest quad's diagonal.
Bounds QuadBounds(std::span<const ParticleSystem::Particle> particles) {
    Bounds bounds;
    // Also guards the reads of particles[0] below.
    if (particles.empty()) return bounds;
    Vector3 lo = particles[0].position, hi = particles[0].position;
    float largest = 0.0f;
    for (const ParticleSystem::Particle& p : particles) {
        // Half the size times the square root of 2, rounded up, is the reach from centre to
        // corner: size 2 gives 1.4143, enough for a quad turned to any angle.
        largest = std::max(largest, p.startSize * 0.5f * 1.4143f);
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
    }
    bounds.SetMinMax(lo, hi);
    bounds.Expand(largest * 2.0f);
    return bounds;
}
} // namespace

ParticleSystemRenderer::ParticleSystemRenderer() : _mesh(std::make_shared<Mesh>()) {
    SetName("ParticleSystemRenderer");
    SetSharedMaterial(DefaultMaterial());
    SetShadowCastingMode(ShadowCastingMode::Off);
    SetReceiveShadows(false);
    _mesh->SetName("Particles");
    _mesh->MarkDynamic();
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

void ParticleSystemRenderer::Awake() {
    Renderer::Awake();
    // Room for as many particles as the system may hold, made with the object: an effect that first
    // plays in the middle of a race (a pooled projectile's burst, say) draws without allocating.
    if (const ParticleSystem* system = GetComponent<ParticleSystem>())
        Reserve(static_cast<size_t>(std::max(0, system->main().maxParticles)));
}

void ParticleSystemRenderer::Reserve(size_t particles) {
    // A particle takes four vertices and six indices, so 1000 need 4000 and 6000. The capacity of
    // _centres speaks for the other arrays because they are sized together.
    if (particles == 0 || _centres.capacity() >= particles * 4) return;
    _centres.assign(particles * 4, Vector3::zero());
    _corners.assign(particles * 4, Vector2::zero());
    _offsets.assign(particles * 4, Vector2::zero());
    _rotations.assign(particles * 4, Vector2::zero());
    _colors.assign(particles * 4, Color());
    _triangles.assign(particles * 6, 0);
    // Written once at full size so that the dynamic mesh's channels keep that capacity, then emptied.
    UploadChannels();
    _centres.clear();
    _corners.clear();
    _offsets.clear();
    _rotations.clear();
    _colors.clear();
    _triangles.clear();
    // Triangles are emptied before the vertices, so no index is left pointing at a vertex that is
    // gone.
    _mesh->SetTriangles(_triangles, 0, false);
    _mesh->SetVertices(_centres);
    _mesh->SetUVs(0, _corners);
    _mesh->SetUVs(1, _offsets);
    _mesh->SetUVs(2, _rotations);
    _mesh->SetColors(_colors);
}

ParticleSystem* ParticleSystemRenderer::System() {
    ParticleSystem* system = _system.get();
    if (!system) {
        system = GetComponent<ParticleSystem>();
        if (system) _system = system;
    }
    return system;
}

Matrix4x4 ParticleSystemRenderer::Placement(const ParticleSystem& system) const {
    // World-space particles already hold world positions; the object's matrix would move them a
    // second time.
    return system.main().simulationSpace == ParticleSystemSimulationSpace::World ? Matrix4x4::identity()
                                                                                 : transform()->localToWorldMatrix();
}

Mesh* ParticleSystemRenderer::GetRenderMesh(Matrix4x4& localToWorld) {
    ParticleSystem* system = System();
    if (!system) return nullptr;
    // Several calls at the same version share one build. _built covers the first call, when no
    // version has been recorded yet.
    if (!_built || system->version() != _builtVersion) Rebuild(*system);
    if (system->particleCount() == 0) return nullptr;
    localToWorld = Placement(*system);
    return _mesh.get();
}

bool ParticleSystemRenderer::GetVisibilityBounds(Bounds& local, Matrix4x4& localToWorld) {
    // The quads are built only for a camera that draws them.
    ParticleSystem* system = System();
    if (!system || system->particleCount() == 0) return false;
    // The mesh's bounds describe the particles only at the version it was built from, so an
    // outdated mesh is passed over.
    local = _built && system->version() == _builtVersion ? _mesh->bounds() : QuadBounds(system->particles());
    localToWorld = Placement(*system);
    return true;
}

void ParticleSystemRenderer::UploadChannels() {
    _mesh->SetVertices(_centres);
    _mesh->SetUVs(0, _corners);
    _mesh->SetUVs(1, _offsets);
    _mesh->SetUVs(2, _rotations);
    _mesh->SetColors(_colors);
    if (_mesh->subMeshCount() != 1) _mesh->SetSubMeshCount(1);
    _mesh->SetTriangles(_triangles, 0, false);
}

void ParticleSystemRenderer::Rebuild(const ParticleSystem& system) {
    _built = true;
    _builtVersion = system.version();
    const auto particles = system.particles();
    const size_t n = particles.size();
    _centres.resize(n * 4);
    _corners.resize(n * 4);
    _offsets.resize(n * 4);
    _rotations.resize(n * 4);
    _colors.resize(n * 4);
    _triangles.resize(n * 6);
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (size_t i = 0; i < n; ++i) {
        const ParticleSystem::Particle& p = particles[i];
        const Color color = system.ParticleColor(p);
        const float half = p.startSize * 0.5f;
        for (size_t k = 0; k < 4; ++k) {
            const size_t v = i * 4 + k;
            // All four vertices sit on the centre. The quad's extent is found only in UV channel 1
            // and its turn in channel 2, so a material used here has to apply them.
            _centres[v] = p.position;
            _corners[v] = corners[k];
            // Maps corners from 0..1 to -half..half: with size 2, corner (0, 1) becomes (-1, 1).
            _offsets[v] = {(corners[k].x * 2.0f - 1.0f) * half, (corners[k].y * 2.0f - 1.0f) * half};
            _rotations[v] = {p.rotation, 0.0f};
            _colors[v] = color;
        }
        const int base = static_cast<int>(i * 4);
        // Two triangles share the diagonal from the first to the third corner; particle 1 gives 4,
        // 5, 6 and 4, 6, 7.
        const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(std::begin(quad), std::end(quad), _triangles.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    // Channels are overwritten in place (no Clear), so the buffers keep their capacity.
    UploadChannels();
    // Measured from the particles because the vertices, all at the centres, would leave out the
    // size of the quads.
    _mesh->SetBounds(QuadBounds(particles));
}

ENGINE_REFLECT_BASES(ParticleSystemRenderer, "Engine.ParticleSystemRenderer", BASES(Renderer));

} // namespace Engine
