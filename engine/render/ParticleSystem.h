#pragma once
// A particle system: emits particles over time and in bursts from a shape (sphere, hemisphere, cone,
// box, circle), moves them with their start speed and gravity, colours them over their lifetime and
// lets them die. Systems are simulated after LateUpdate, before rendering; the ParticleSystemRenderer
// on the same object (added with the system) draws them as camera-facing quads.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 2, Cone = 4, Box = 5, Circle = 10 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };
enum class ParticleSystemGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3 };

class ParticleSystem final : public Component {
public:
    // A value that is a constant, a random value between two constants, or a curve over the
    // system's cycle (times a multiplier), or a random value between two curves.
    struct MinMaxCurve {
        ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
        float constant = 0.0f;
        float constantMin = 0.0f;
        float constantMax = 0.0f;
        AnimationCurve curveMin;
        AnimationCurve curve;
        float curveMultiplier = 1.0f;

        MinMaxCurve() = default;
        MinMaxCurve(float value) : constant(value), constantMin(value), constantMax(value) {}
        MinMaxCurve(float min, float max)
            : mode(ParticleSystemCurveMode::TwoConstants), constant(max), constantMin(min), constantMax(max) {
        }
        // `t` is the time in 0..1 the curve is read at, `random` the particle's draw in 0..1.
        float Evaluate(float t, float random = 1.0f) const;
    };

    struct MinMaxGradient {
        ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
        Engine::Color color = Engine::Color::white();
        Engine::Color colorMin = Engine::Color::white();
        Engine::Color colorMax = Engine::Color::white();
        Engine::Gradient gradientMin;
        Engine::Gradient gradient;

        MinMaxGradient() = default;
        MinMaxGradient(const Engine::Color& value) : color(value), colorMin(value), colorMax(value) {}
        MinMaxGradient(const Engine::Color& min, const Engine::Color& max)
            : mode(ParticleSystemGradientMode::TwoColors), color(max), colorMin(min), colorMax(max) {}
        MinMaxGradient(Engine::Gradient value)
            : mode(ParticleSystemGradientMode::Gradient), gradient(std::move(value)) {}
        Engine::Color Evaluate(float t, float random = 1.0f) const;
    };

    struct Burst {
        float time = 0.0f;
        MinMaxCurve count{30.0f};
        int cycleCount = 1; // 0 repeats for ever
        float repeatInterval = 0.01f;
    };

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxCurve startDelay{0.0f};
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        MinMaxCurve startRotation{0.0f}; // radians
        MinMaxGradient startColor{Engine::Color::white()};
        MinMaxCurve gravityModifier{0.0f};
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        // Steps by real time, so the system goes on while the game is held at time scale 0.
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };

    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f};
        std::vector<Burst> bursts;

        int burstCount() const { return static_cast<int>(bursts.size()); }
        void SetBursts(std::span<const Burst> value) { bursts.assign(value.begin(), value.end()); }
        Burst GetBurst(int index) const { return bursts.at(static_cast<size_t>(index)); }
        void SetBurst(int index, const Burst& burst) { bursts.at(static_cast<size_t>(index)) = burst; }
    };

    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f; // cone half angle, degrees
        Vector3 position;
        Vector3 scale{1, 1, 1};
    };

    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color{Engine::Color::white()};
    };

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float startLifetime = 0.0f;
        float remainingLifetime = 0.0f;
        float startSize = 1.0f;
        float rotation = 0.0f;
        Engine::Color startColor = Engine::Color::white();
        float colorRandom = 0.0f;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule& main() { return _main; }
    EmissionModule& emission() { return _emission; }
    ShapeModule& shape() { return _shape; }
    ColorOverLifetimeModule& colorOverLifetime() { return _colorOverLifetime; }
    const MainModule& main() const { return _main; }

    // Playing, stopping and clearing reach the systems on child objects too unless told otherwise.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits particles now, whether or not the system plays.
    void Emit(int count);

    // Playing from Play until Stop, or until a cycle that does not loop has ended and its particles
    // have died. A stopped system still moves its remaining particles until they die.
    bool isPlaying() const { return _playing && !_paused; }
    bool isEmitting() const { return _playing && !_paused && _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    bool isPaused() const { return _paused; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }
    // The live particles (positions in the simulation space).
    std::span<const Particle> particles() const { return _particles; }

    // Current colour of a particle (start colour times colour over lifetime).
    Engine::Color ParticleColor(const Particle& particle) const;
    // Bumped whenever the particles change; the renderer rebuilds its quads on a new value.
    std::uint32_t version() const { return _version; }

    // Advances by `deltaTime` seconds: run for every system by the engine, with scaled time unless
    // `main().useUnscaledTime`.
    void Step(float deltaTime);
    void SetRandomSeed(int seed) { _random.InitState(seed); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    ENGINE_REFLECT_ACCESS(ParticleSystem);
    static constexpr int kReservedParticles = 64; // room made up front; more grows on demand
    void ReserveParticles();
    void ForEach(bool withChildren, void (*action)(ParticleSystem&, void*), void* context);
    void EmitOne();
    void EmitBursts(float from, float to);

    MainModule _main;
    EmissionModule _emission;
    ShapeModule _shape;
    ColorOverLifetimeModule _colorOverLifetime;
    std::vector<Particle> _particles;
    Random::Generator _random{0};
    bool _playing = false;
    bool _paused = false;
    bool _emitting = false;
    bool _playedOnAwake = false;
    float _time = 0.0f; // within the current cycle
    float _delayLeft = 0.0f;
    float _emitCarry = 0.0f;
    int _cycle = 0;
    std::uint32_t _version = 0;
};

} // namespace Engine
