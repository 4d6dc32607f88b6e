#pragma once
// Draws the particles of the ParticleSystem on the same object as quads facing the camera, coloured
// by each particle's colour and sized by its size. Uses "Engine/Particles" unless given a material.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class ParticleSystem;

class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer();
    ~ParticleSystemRenderer() override;

    Mesh* GetRenderMesh(Matrix4x4& localToWorld) override;
    bool GetVisibilityBounds(Bounds& local, Matrix4x4& localToWorld) override;

protected:
    void Awake() override;

private:
    ParticleSystem* System();
    Matrix4x4 Placement(const ParticleSystem& system) const;
    void Rebuild(const ParticleSystem& system);
    void UploadChannels();
    // Gives the quads' buffers and the mesh's channels room for `particles` at once.
    void Reserve(size_t particles);

    Ref<ParticleSystem> _system;
    std::shared_ptr<Mesh> _mesh;
    std::uint32_t _builtVersion = 0;
    bool _built = false;
    std::vector<Vector3> _centres;
    std::vector<Vector2> _corners;
    std::vector<Vector2> _offsets;
    std::vector<Vector2> _rotations;
    std::vector<Color> _colors;
    std::vector<int> _triangles;
};

} // namespace Engine
