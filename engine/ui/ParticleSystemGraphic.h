#pragma once
// Draws the particles of the ParticleSystem on the same object as part of its canvas: the quads go
// into the canvas's draw list at the object's place in the hierarchy, so the graphics before it lie
// under them, those after it and canvases sorted above lie over them. Particles are placed and sized
// in canvas units (the system's local space, or world space brought into the object's), turned by
// their rotation and coloured by their colour over lifetime times the graphic's colour; the texture is
// that of the particle renderer's material. While it is enabled the particle renderer does not draw
// the system in the scene. Takes no pointer hits unless told to.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ReflectAccess.h"
#include "engine/ui/MaskableGraphic.h"

#include <cstdint>
#include <memory>

namespace Engine {

class ParticleSystem;
class ParticleSystemRenderer;
class UISystem;

class ParticleSystemGraphic final : public MaskableGraphic {
    ENGINE_REFLECT_ACCESS(ParticleSystemGraphic);

public:
    ParticleSystemGraphic();

    ParticleSystem* particleSystem() const;
    std::shared_ptr<Texture> mainTexture() const override;
    // The particles change every frame they play: the canvas refreshes their run alone.
    bool drawsInOwnBatch() const override { return true; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPopulateMesh(VertexHelper& vertexHelper) override;

private:
    void CheckParticles();

    mutable Ref<ParticleSystem> _system;
    Ref<ParticleSystemRenderer> _sceneRenderer; // switched off by this graphic while it draws
    Event<>::Handler _willRender;
    UISystem* _listening = nullptr;
    std::uint32_t _builtVersion = 0;
    bool _built = false;
    bool _builtEnabled = false;
};

} // namespace Engine
