#pragma once
// A gate the player car has to drive through: any pass counts for a Normal gate, only a pass while
// drifting for a Drifting gate, only a pass while boosting for a Nitro gate. A pass raises OnPass;
// reaching the gate's end volume without a pass raises OnMiss.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <array>
#include <string_view>
#include <vector>

namespace Engine {
class ParticleSystem;
class Renderer;
class Transform;
} // namespace Engine

namespace Game {

class Checkpoint final : public Engine::Component {
public:
    enum class CheckpointType { Normal = 0, Drifting = 1, Nitro = 2 };

    CheckpointType type = CheckpointType::Normal;
    // The road width the gate spans; the visuals are laid out from it.
    float width = 4.0f;
    bool visible = true;
    // When present, a pass plays these instead of recolouring the gate.
    std::vector<Engine::Ref<Engine::ParticleSystem>> passEffects;
    // One model per type; only the one of `type` is shown.
    std::vector<Engine::Ref<Engine::GameObject>> models;
    std::vector<Engine::Ref<Engine::Transform>> widthExact;
    std::vector<Engine::Ref<Engine::Transform>> widthDependent;
    std::vector<Engine::Ref<Engine::Transform>> widthDependentL;
    std::vector<Engine::Ref<Engine::Transform>> widthDependentR;
    std::vector<Engine::Ref<Engine::ParticleSystem>> widthDependentShape;
    std::vector<Engine::Ref<Engine::Transform>> left;
    std::vector<Engine::Ref<Engine::Transform>> right;
    std::vector<Engine::Ref<Engine::Transform>> center;

    static inline Engine::Event<Checkpoint*> OnPass;
    static inline Engine::Event<Checkpoint*> OnMiss;

    bool Passed() const { return _passed; }
    void SetPassed(bool value);
    Engine::Color CurrentColor() const;
    void SetCurrentColor(const Engine::Color& color);
    // The side bars: the "polySurface10" child of each `left` and the "polySurface9" child of each `right`.
    const std::vector<Engine::Ref<Engine::Transform>>& Bars();
    static void CollectBars(std::vector<Engine::Ref<Engine::Transform>>& collection,
                            const std::vector<Engine::Ref<Engine::Transform>>& holders, std::string_view name);
    // Lays the gate out for its width and type.
    void Setup();
    // From the gate's end volume: a miss when the gate was not passed.
    void EndTriggerEnter();

    static Engine::Color TypeColor(CheckpointType type);
    static Engine::Color PassColor() { return {0.43f, 0.43f, 0.43f, 0.59f}; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    void OnCountdownStart() { SetPassed(false); }
    Engine::Routine Fade();
    void ApplyColor(const Engine::Color& color);

    std::vector<Engine::Ref<Engine::Transform>> _bars;
    int _colorId = 0;
    bool _passed = false;
    std::vector<Engine::Ref<Engine::Renderer>> _renderers;
    std::vector<Engine::MaterialPropertyBlock> _matPropertyBlocks;
};

// The trigger volume behind a gate: the player car reaching it tells the gate.
class CheckpointEnd final : public Engine::Component {
public:
    Engine::Ref<Checkpoint> checkpoint;

protected:
    void OnTriggerEnter(Engine::Collider* other) override;
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
