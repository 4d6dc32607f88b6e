/*
 * Simulates particle systems from one place: a world extension holds the list that systems join in
 * OnEnable and leave in OnDisable, and its frame hook steps them. Step ages and moves the living
 * particles, then uses the same time for the start delay, emission and the cycle clock. Rate
 * emission, bursts and Emit all create particles through EmitOne, which reads the shape and start
 * settings. Play, Stop and Pause switch state that the next Step acts on, while changes to the
 * particles raise _version for the renderer.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Gravity particles fall with at a gravity modifier of 1.
constexpr Vector3 Gravity{0.0f, -9.81f, 0.0f};

// Steps every enabled particle system after LateUpdate, before the cameras draw, by scaled time or by
// real time for systems that ask for it.
class ParticleSimulation {
public:
    explicit ParticleSimulation(World& world) : _world(world) {
        _hook = _world.AddHook(
            FramePhase::LateFrame, [this] { StepAll(); }, -100);
        _systems.reserve(32);
    }
    ~ParticleSimulation() { _world.RemoveHook(_hook); }

    void Add(ParticleSystem* system) {
        if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
    }
    void Remove(ParticleSystem* system) { std::erase(_systems, system); }

private:
    void StepAll() {
        const float dt = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
        for (size_t i = 0; i < _systems.size(); ++i)
            _systems[i]->Step(_systems[i]->main().useUnscaledTime ? unscaled : dt);
    }

    World& _world;
    int _hook = 0;
    // Not owned: a system has to leave through OnDisable before it is destroyed, as StepAll
    // follows these pointers.
    std::vector<ParticleSystem*> _systems;
};

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

// Only the two-value modes use random. Callers that leave it out get the default of 1, which picks
// constantMax or the upper curve.
float ParticleSystem::MinMaxCurve::Evaluate(float t, float random) const {
    switch (mode) {
    case ParticleSystemCurveMode::Constant:
        return constant;
    case ParticleSystemCurveMode::TwoConstants:
        return Lerp(constantMin, constantMax, random);
    case ParticleSystemCurveMode::Curve:
        return curve.Evaluate(t) * curveMultiplier;
    case ParticleSystemCurveMode::TwoCurves:
        // The multiplier comes after the blend: curves reading 1 and 3 with random 0.5 and
        // multiplier 2 give 4.
        return Lerp(curveMin.Evaluate(t), curve.Evaluate(t), random) * curveMultiplier;
    }
    return constant;
}

Color ParticleSystem::MinMaxGradient::Evaluate(float t, float random) const {
    switch (mode) {
    case ParticleSystemGradientMode::Color:
        return color;
    case ParticleSystemGradientMode::TwoColors:
        return Color::LerpUnclamped(colorMin, colorMax, random);
    case ParticleSystemGradientMode::Gradient:
        return gradient.Evaluate(t);
    case ParticleSystemGradientMode::TwoGradients:
        return Color::LerpUnclamped(gradientMin.Evaluate(t), gradient.Evaluate(t), random);
    }
    return color;
}

ParticleSystem::ParticleSystem() {
    SetName("ParticleSystem");
    _random.InitState(static_cast<int>(GetInstanceID()));
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
    ReserveParticles();
}

// Does nothing once room exists, so Play can call it again. A maxParticles of 1000 reserves 64,
// one of 10 reserves 10.
void ParticleSystem::ReserveParticles() {
    // Made with the object, so that an effect first played in a race (a projectile's burst) starts
    // without allocating.
    if (_particles.capacity() == 0)
        _particles.reserve(static_cast<size_t>(std::clamp(_main.maxParticles, 0, kReservedParticles)));
}

void ParticleSystem::OnEnable() {
    World::Current().Extension<ParticleSimulation>().Add(this);
    // Starts by itself at most once. Play sets the flag too, so enabling the object after an
    // earlier Play does not restart the effect.
    if (_main.playOnAwake && !_playedOnAwake) {
        _playedOnAwake = true;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    if (auto* simulation = World::Current().FindExtension<ParticleSimulation>()) simulation->Remove(this);
}

// The action is a plain function pointer, so the lambdas passed here cannot capture; extra data
// goes through context.
void ParticleSystem::ForEach(bool withChildren, void (*action)(ParticleSystem&, void*), void* context) {
    if (!withChildren) {
        action(*this, context);
        return;
    }
    // The actions only switch state, so one list per thread serves every call (effects are started and
    // stopped during a race); a call made from inside an action would get a list of its own.
    thread_local std::vector<ParticleSystem*> shared;
    thread_local bool inUse = false;
    std::vector<ParticleSystem*> own;
    std::vector<ParticleSystem*>& systems = inUse ? own : shared;
    // Only the call that took the shared list may release it, or a later nested call would
    // overwrite the list still being walked.
    const bool outermost = !inUse;
    inUse = true;
    systems.clear();
    GetComponentsInChildren(systems, true);
    for (ParticleSystem* system : systems)
        action(*system, context);
    systems.clear();
    if (outermost) inUse = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(
        withChildren,
        [](ParticleSystem& s, void*) {
            s._playedOnAwake = true;
            if (s._paused && s._playing) {
                s._paused = false;
                return;
            }
            s._paused = false;
            // Already emitting, so nothing restarts. A system that has finished emitting but still
            // has living particles goes on from here to time 0 and keeps them.
            if (s._playing && s._emitting) return;
            s._playing = true;
            s._emitting = true;
            s._time = 0.0f;
            s._cycle = 0;
            s._emitCarry = 0.0f;
            // Drawn once per start; later loops do not wait again.
            s._delayLeft = s._main.startDelay.Evaluate(0.0f, s._random.value());
            s.ReserveParticles();
        },
        nullptr);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(
        withChildren,
        [](ParticleSystem& s, void* context) {
            s._playing = false;
            s._emitting = false;
            s._paused = false;
            if (*static_cast<ParticleSystemStopBehavior*>(context) ==
                ParticleSystemStopBehavior::StopEmittingAndClear) {
                s._particles.clear();
                // Step returns early for a stopped, empty system, so without this the renderer
                // would not learn of the change.
                ++s._version;
            }
        },
        &behavior);
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(
        withChildren, [](ParticleSystem& s, void*) { s._paused = true; }, nullptr);
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(
        withChildren,
        [](ParticleSystem& s, void*) {
            s._particles.clear();
            ++s._version;
        },
        nullptr);
}

// Works at once instead of waiting for Step. Particles beyond maxParticles are dropped silently,
// and a count of zero or less does nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
    if (count > 0) ++_version;
}

Color ParticleSystem::ParticleColor(const Particle& particle) const {
    Color c = particle.startColor;
    if (_colorOverLifetime.enabled) {
        // Age runs from 0 at birth to 1 at death: a lifetime of 5 with 2 left gives 0.6.
        const float age =
            particle.startLifetime > 0.0f ? 1.0f - particle.remainingLifetime / particle.startLifetime : 1.0f;
        c = c * _colorOverLifetime.color.Evaluate(Mathf::Clamp01(age), particle.colorRandom);
    }
    return c;
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(_particles.size()) >= _main.maxParticles) return;
    const float t = _main.duration > 0.0f ? Mathf::Clamp01(_time / _main.duration) : 0.0f;
    Vector3 position;
    Vector3 direction = Vector3::forward();
    if (_shape.enabled) {
        switch (_shape.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere:
            direction = _random.onUnitSphere();
            if (_shape.shapeType == ParticleSystemShapeType::Hemisphere) direction.z = std::abs(direction.z);
            position = direction * (_shape.radius * _random.value());
            break;
        case ParticleSystemShapeType::Cone: {
            const Vector2 disc = _random.insideUnitCircle();
            position = Vector3{disc.x, disc.y, 0.0f} * _shape.radius;
            // The disc point sets both the start and the lean, so particles at the rim lean by the
            // full angle. At 45 degrees spread is 1, and disc (1, 0) heads along (1, 0, 1). The
            // clamp keeps the tangent finite.
            const float spread = std::tan(Mathf::Clamp(_shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            direction = Vector3{disc.x * spread, disc.y * spread, 1.0f}.normalized();
            break;
        }
        case ParticleSystemShapeType::Box:
            position = {_random.value() - 0.5f, _random.value() - 0.5f, _random.value() - 0.5f};
            break;
        case ParticleSystemShapeType::Circle: {
            const Vector2 disc = _random.insideUnitCircle();
            position = Vector3{disc.x, disc.y, 0.0f} * _shape.radius;
            direction = Vector3{disc.x, disc.y, 0.0f}.normalized();
            break;
        }
        }
        position = Vector3::Scale(position, _shape.scale) + _shape.position;
    }
    Particle p;
    // Every start value takes a draw whether or not its mode uses it, so changing a mode does not
    // shift later draws. Reordering these lines changes what a given seed produces.
    p.velocity = direction * _main.startSpeed.Evaluate(t, _random.value());
    p.position = position;
    // World particles are placed once, at birth, and then no longer follow the object; local ones
    // move with it through the renderer's matrix.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = transform()->TransformPoint(position);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.startLifetime = std::max(0.0f, _main.startLifetime.Evaluate(t, _random.value()));
    p.remainingLifetime = p.startLifetime;
    p.startSize = _main.startSize.Evaluate(t, _random.value());
    p.rotation = _main.startRotation.Evaluate(t, _random.value());
    p.startColor = _main.startColor.Evaluate(t, _random.value());
    // Kept with the particle so that its blend between two colours stays the same for life.
    p.colorRandom = _random.value();
    if (p.startLifetime > 0.0f) _particles.push_back(p);
}

// Fires the bursts due from `from` up to but not including `to`, so neighbouring steps do not
// repeat one. With time 0, three cycles and interval 0.01, a step over 0 to 0.016 fires those at 0
// and 0.01; the next fires the one at 0.02.
void ParticleSystem::EmitBursts(float from, float to) {
    for (const Burst& burst : _emission.bursts) {
        const int cycles = burst.cycleCount <= 0 ? 1000000 : burst.cycleCount;
        // The floor keeps `at` moving forward when the interval is zero or negative, so an endless
        // burst still reaches the break below.
        const float interval = std::max(burst.repeatInterval, 0.0001f);
        for (int k = 0; k < cycles; ++k) {
            const float at = burst.time + static_cast<float>(k) * interval;
            if (at >= to || at > _main.duration) break;
            if (at < from) continue;
            const int count = static_cast<int>(
                std::lround(burst.count.Evaluate(at / std::max(_main.duration, 0.0001f), _random.value())));
            for (int i = 0; i < count; ++i)
                EmitOne();
        }
    }
}

void ParticleSystem::Step(float deltaTime) {
    // Paused and idle systems leave before _version is raised, so the renderer keeps its quads.
    if (_paused || (!_playing && _particles.empty())) return;
    const float dt = std::max(0.0f, deltaTime * _main.simulationSpeed);

    // Move the particles and let the old ones die.
    Vector3 gravity = Gravity;
    // Local particles turn with the object, so gravity is brought into its space to keep pulling
    // down in the world.
    if (_main.simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = transform()->InverseTransformDirection(Gravity);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            // The last particle takes the dead one's slot, and i stays put so that the moved one
            // is aged too. The order of particles is not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        const float t = _main.duration > 0.0f ? Mathf::Clamp01(_time / _main.duration) : 0.0f;
        // Velocity changes before position: from rest, with modifier 1 and dt 0.1, it becomes
        // -0.981 and the particle drops 0.0981 in this same step.
        p.velocity += gravity * (_main.gravityModifier.Evaluate(t) * dt);
        p.position += p.velocity * dt;
        ++i;
    }

    if (_playing && _emitting) {
        float step = dt;
        if (_delayLeft > 0.0f) {
            // A step longer than the delay emits for the rest: a delay of 0.03 in a step of 0.05
            // leaves 0.02.
            const float used = std::min(_delayLeft, step);
            _delayLeft -= used;
            step -= used;
        }
        if (step > 0.0f) {
            const float from = _time, to = _time + step;
            if (_emission.enabled) {
                const float t = _main.duration > 0.0f ? Mathf::Clamp01(from / _main.duration) : 0.0f;
                // Keeps the fraction between steps. At rate 10, steps of 0.016 add 0.16 each, so
                // the seventh reaches 1.12, emits one and keeps 0.12. Without the carry none would
                // appear.
                _emitCarry += std::max(0.0f, _emission.rateOverTime.Evaluate(t, _random.value())) * step;
                const int n = static_cast<int>(_emitCarry);
                _emitCarry -= static_cast<float>(n);
                for (int i = 0; i < n; ++i)
                    EmitOne();
                // When the step passes the end, the limit sits just beyond duration, so a burst at
                // exactly duration still falls inside the range.
                EmitBursts(from, std::min(to, _main.duration + 0.0001f));
            }
            _time = to;
            // A long step can span several cycles: with duration 0.1, a clock at 0.25 wraps to
            // 0.15 and then 0.05, firing bursts for each new cycle. Rate emission already covered
            // the whole step above. A zero duration must not enter, as subtracting it would never
            // end the loop.
            while (_main.duration > 0.0f && _time >= _main.duration) {
                if (!_main.loop) {
                    _time = _main.duration;
                    _emitting = false;
                    break;
                }
                _time -= _main.duration;
                ++_cycle;
                if (_emission.enabled) EmitBursts(0.0f, _time);
            }
        }
    }
    // A system that does not loop stays playing after its last emission until its particles are
    // gone.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
    ++_version;
}

ENGINE_REFLECT_ENUM(ParticleSystemSimulationSpace, "Engine.ParticleSystemSimulationSpace", VALUE(Local),
                    VALUE(World));
ENGINE_REFLECT_ENUM(ParticleSystemShapeType, "Engine.ParticleSystemShapeType", VALUE(Sphere),
                    VALUE(Hemisphere), VALUE(Cone), VALUE(Box), VALUE(Circle));
ENGINE_REFLECT_ENUM(ParticleSystemCurveMode, "Engine.ParticleSystemCurveMode", VALUE(Constant), VALUE(Curve),
                    VALUE(TwoCurves), VALUE(TwoConstants));
ENGINE_REFLECT_ENUM(ParticleSystemGradientMode, "Engine.ParticleSystemGradientMode", VALUE(Color),
                    VALUE(Gradient), VALUE(TwoColors), VALUE(TwoGradients));
ENGINE_REFLECT(ParticleSystem::MinMaxCurve, "Engine.ParticleSystem.MinMaxCurve", FIELD(mode), FIELD(constant),
               FIELD(constantMin), FIELD(constantMax), FIELD(curveMultiplier));
ENGINE_REFLECT(ParticleSystem::MinMaxGradient, "Engine.ParticleSystem.MinMaxGradient", FIELD(mode),
               FIELD(color), FIELD(colorMin), FIELD(colorMax));
ENGINE_REFLECT(ParticleSystem::Burst, "Engine.ParticleSystem.Burst", FIELD(time), FIELD(count),
               FIELD(cycleCount), FIELD(repeatInterval));
ENGINE_REFLECT(ParticleSystem::MainModule, "Engine.ParticleSystem.MainModule", FIELD(duration), FIELD(loop),
               FIELD(startDelay), FIELD(startLifetime), FIELD(startSpeed), FIELD(startSize),
               FIELD(startRotation), FIELD(startColor), FIELD(gravityModifier), FIELD(simulationSpace),
               FIELD(simulationSpeed), FIELD(useUnscaledTime), FIELD(playOnAwake), FIELD(maxParticles));
ENGINE_REFLECT(ParticleSystem::EmissionModule, "Engine.ParticleSystem.EmissionModule", FIELD(enabled),
               FIELD(rateOverTime), FIELD(bursts));
ENGINE_REFLECT(ParticleSystem::ShapeModule, "Engine.ParticleSystem.ShapeModule", FIELD(enabled),
               FIELD(shapeType), FIELD(radius), FIELD(angle), FIELD(position), FIELD(scale));
ENGINE_REFLECT(ParticleSystem::ColorOverLifetimeModule, "Engine.ParticleSystem.ColorOverLifetimeModule",
               FIELD(enabled), FIELD(color));
// Only the four settings modules are listed, not the particles, the clock or the play flags.
ENGINE_REFLECT_BASES(ParticleSystem, "Engine.ParticleSystem", BASES(Component), SERIALIZED_FIELD(_main),
                     SERIALIZED_FIELD(_emission), SERIALIZED_FIELD(_shape),
                     SERIALIZED_FIELD(_colorOverLifetime));

} // namespace Engine
