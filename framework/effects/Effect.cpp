/*
 * Builds effectors from a definition and moves them by one progress value, which comes from the
 * effect's own routine or from an effect group. Behaviours and effectors must exist before
 * progress is applied, so SetProgress and the play commands call Initialize first. InternalPlay
 * sets _state and hands PlayRoutine to the engine host; each step advances _progress and calls
 * SetProgress, which resolves the behaviours and passes at most one of them to the effectors.
 * _progress counts up in both directions, and V mirrors it when the direction is not forward.
 * ResetPlay returns the shared play state to idle.
 */
#include "framework/effects/Effect.h"

#include "framework/effects/internal/AnimationCurveJson.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/effects/internal/EffectorDataKinds.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/enginehost/ComponentWatcher.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Effects {

using Internal::EffectBehaviour;

namespace {
constexpr const char* kTransitionRefusal =
    "Can't execute Effect command for independent effects, because it's a transition effect instance";
}

Effect::~Effect() = default;

// The container's definition wins while it holds data; otherwise the effect's embedded data is
// used.
Internal::EffectData& Effect::Data() {
    return container && container->data ? *container->data : data;
}

const Internal::EffectData& Effect::Data() const {
    return container && container->data ? *container->data : data;
}

float Effect::DurationTime() const {
    return overrideDataTime ? durationTime : Data().durationTime;
}

void Effect::SetDurationTime(float value) {
    if (!overrideDataTime) {
        // Take the definition's reverse timing over, so that only the forward duration changes.
        const Internal::EffectData& definition = Data();
        reverseDurationTimeEqual = definition.reverseDurationTimeEqual;
        reverseDurationTime = definition.reverseDurationTime;
        // Later calls skip the copy and change durationTime alone. If the definition has 2 s
        // forward and a separate 3 s reverse, SetDurationTime(1) gives 1 s forward and still 3 s
        // back.
        overrideDataTime = true;
    }
    durationTime = value;
}

float Effect::ReverseDurationTime() const {
    // The equal flag and both times come from the same source, so an override never mixes with the
    // definition's numbers.
    if (overrideDataTime) return reverseDurationTimeEqual ? durationTime : reverseDurationTime;
    const Internal::EffectData& definition = Data();
    return definition.reverseDurationTimeEqual ? definition.durationTime : definition.reverseDurationTime;
}

float Effect::DeltaTime() const {
    return Data().ignoreTimeScale ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
}

Engine::GameObject* Effect::ExecutingObject() const {
    return targetObject ? targetObject.get() : gameObject();
}

Effect* Effect::GetEffectWithTag(const Engine::GameObject* sceneObject, std::string_view tag) {
    if (!sceneObject) return nullptr;
    for (const auto& component : sceneObject->components())
        if (auto* effect = dynamic_cast<Effect*>(component.get()))
            if (!effect->IsDestroyed() && effect->effectTag == tag) return effect;
    return nullptr;
}

// True means the command must return without doing anything: a transition effect gets its progress
// from its group through SetProgress, and a play of its own would compete with that.
bool Effect::RefusedForTransition() const {
    if (controlMode == ControlMode::Independent) return false;
    Log::Warning(kTransitionRefusal);
    return true;
}

// ---- set-up -------------------------------------------------------------------------------------

void Effect::Initialize() {
    if (isInitialized) return;
    if (controlMode == ControlMode::Independent) {
        // The watcher sits on the executing object, which may differ from the effect's own object,
        // because that is the one whose switching on and off pauses the play.
        watcher = ExecutingObject()->AddComponent<ComponentWatcher>();
        watcher->Enabled.Add(Engine::Delegate<void()>(this, &Effect::OnExecutingObjectEnabled));
        watcher->Disabled.Add(Engine::Delegate<void()>(this, &Effect::OnExecutingObjectDisabled));
        watcher->Destroyed.Add(Engine::Delegate<void()>(this, &Effect::OnExecutingObjectDestroyed));
    }
    // Set before CreateEffectors, so a nested Initialize returns at once.
    isInitialized = true;
    CreateEffectors();
    // Pushes the first behaviour into the effectors before anything plays; ProcessEffectors
    // ignores it if it is a Wait or a Loop.
    if (controlMode == ControlMode::Independent && !behaviours.empty()) ProcessEffectors(behaviours.front());
}

void Effect::CreateEffectors() {
    if (effectorsCreated) return;
    effectorsCreated = true;
    Engine::GameObject* executing = ExecutingObject();
    const Internal::EffectData& definition = Data();
    effectors.reserve(definition.effectorData.size());
    // An entry that can't become an effector is logged and skipped, so effectors can be shorter
    // than effectorData and positions in the two lists need not match.
    for (const Internal::EffectorData& entry : definition.effectorData) {
        std::unique_ptr<Internal::EffectorData> instance =
            Internal::EffectorDataKinds::Create(entry.instanceTypeClass);
        if (!instance) {
            Log::WarningFormat(
                "Can't instantiate effector for data. The effector type is not supported. ({0})",
                entry.instanceTypeClass);
            continue;
        }
        instance->InitializeWithData(entry);
        const Engine::TypeInfo* type = instance->InstanceType();
        // The Effector base is refused because its pure virtual methods keep it from being
        // instantiated.
        Engine::Component* component =
            type && type != Engine::TypeOf<Effector>() ? executing->AddComponent(*type) : nullptr;
        auto* effector = dynamic_cast<Effector*>(component);
        if (!effector) {
            if (component) Engine::Object::DestroyImmediate(component);
            Log::Warning("Can't instantiate effector for data. The effector type is not supported.");
            continue;
        }
        effector->AssignData(std::move(instance));
        effectors.emplace_back(effector);
    }

    // A transition effect ignores the definition's behaviours and gets a single default one; an
    // independent effect hands over the address of each entry in the definition's own list.
    if (controlMode != ControlMode::Independent) {
        transitionBehaviour = Internal::BehaviourData{};
        behaviours.emplace_back(&transitionBehaviour);
    } else {
        behaviours.reserve(definition.behaviour.size());
        for (const Internal::BehaviourData& b : definition.behaviour)
            behaviours.emplace_back(&b);
    }
}

// ---- applying progress --------------------------------------------------------------------------

void Effect::ProcessEffectors(const EffectBehaviour& behaviour) {
    if (!behaviour.Data) {
        Exceptions::Throw(ArgumentNullException("behaviour"));
        return;
    }
    // Wait and Loop shape the timeline but have no value for the effectors.
    if (behaviour.Data->behaviour == BehaviourType::Wait || behaviour.Data->behaviour == BehaviourType::Loop)
        return;
    const bool transition = controlMode != ControlMode::Independent;
    const Engine::AnimationCurve& curve = Data().mainEffectCurve;
    for (const Engine::Ref<Effector>& effector : effectors) {
        if (!effector) continue;
        // One failing effector ends the pass: its exception is reported and the effectors after it
        // are not processed.
        try {
            effector->Process(curve, behaviour, transition);
        } catch (const std::exception& failure) {
            Exceptions::Throw(Exception(failure.what()));
            return;
        }
    }
}

void Effect::SetProgress(float t) {
    Initialize();
    const float clamped = Engine::Mathf::Clamp01(t);
    bool processed = false;
    // Each behaviour is resolved, but only the first that qualifies reaches the effectors. Reverse
    // walks from the end, so if two qualify the later one wins there, and the earlier one
    // otherwise.
    auto visit = [&](EffectBehaviour& behaviour) {
        behaviour.Resolve(clamped);
        if (!processed && behaviour.ShouldProcess()) {
            ProcessEffectors(behaviour);
            processed = true;
        }
        if (triggerLoop && behaviour.Data->behaviour == BehaviourType::Loop) ProcessLoop(behaviour);
    };
    if (_state == EffectState::Reverse) {
        for (size_t i = behaviours.size(); i-- > 0;)
            visit(behaviours[i]);
    } else {
        for (EffectBehaviour& behaviour : behaviours)
            visit(behaviour);
    }
}

void Effect::ProcessLoop(EffectBehaviour& behaviour) {
    // Tests _progress, not the value passed to SetProgress, because a reverse pass ends with that
    // value at 0.
    if (controlMode != ControlMode::Independent || _progress < 1.0f) return;
    // A loopCount of 0 has no limit. With loopCount 3 and the counter at 0, two completed passes
    // raise it to 1 and 2 and start over; the third reaches 3 and leaves _progress at its end, so
    // PlayRoutine drops out of its loop.
    if (behaviour.Data->loopCount != 0) {
        ++behaviour.LoopCount;
        if (behaviour.LoopCount >= behaviour.Data->loopCount) {
            behaviour.LoopCount = -1;
            return;
        }
    }
    _progress = 0.0f;
}

// ---- commands -----------------------------------------------------------------------------------

void Effect::Play() {
    InternalPlay(EffectState::Forward);
}

void Effect::PlayReverse() {
    InternalPlay(EffectState::Reverse);
}

void Effect::InternalPlay(EffectState target) {
    if (RefusedForTransition()) return;
    Initialize();
    // Turning around mirrors _progress so the visible point stays put: forward at 0.3 becomes 0.7,
    // which V maps back to 0.3 in reverse. The same direction keeps the value, which lets Play
    // resume after Pause.
    if (_state == EffectState::Idle)
        _progress = 0.0f;
    else if (target != _state)
        _progress = 1.0f - _progress;
    _state = target;
    triggerLoop = true;
    RunRoutine();
}

void Effect::Restart() {
    if (RefusedForTransition()) return;
    // Read before Stop, which sets _state to Idle.
    const EffectState previous = _state;
    Stop();
    InternalPlay(previous == EffectState::Idle ? EffectState::Forward : previous);
}

void Effect::Stop() {
    if (RefusedForTransition()) return;
    // Neither finish event fires on this path.
    StopRoutine();
    ResetPlay();
}

void Effect::Pause() {
    if (RefusedForTransition()) return;
    // Keeps the routine, _state and _progress for a later Play. wasPaused is left alone, since it
    // marks pauses made by the watcher handler.
    PauseRoutine();
}

void Effect::StopLoop() {
    if (RefusedForTransition()) return;
    // The pass under way still runs to its end and fires its finish event; InternalPlay switches
    // looping on again.
    triggerLoop = false;
}

void Effect::CancelLoop() {
    if (RefusedForTransition()) return;
    triggerLoop = false;
}

void Effect::ResetEffect() {
    if (RefusedForTransition()) return;
    Initialize();
    // The routine is not stopped, so an effect that is playing goes on from 0.
    _progress = 0.0f;
    for (EffectBehaviour& behaviour : behaviours) {
        behaviour.Resolve(0.0f);
        if (behaviour.Data->behaviour != BehaviourType::Wait &&
            behaviour.Data->behaviour != BehaviourType::Loop)
            for (const Engine::Ref<Effector>& effector : effectors)
                if (effector) effector->Reset();
        ProcessEffectors(behaviour);
    }
}

void Effect::Skip() {
    if (RefusedForTransition()) return;
    Initialize();
    // A running routine finds this value on its next step, leaves its loop and finishes with its
    // event. ProcessLoop is not called here, so a Loop behaviour can't start another pass.
    _progress = 1.0f;
    for (EffectBehaviour& behaviour : behaviours) {
        behaviour.Resolve(1.0f);
        ProcessEffectors(behaviour);
    }
}

// ---- the routine --------------------------------------------------------------------------------

void Effect::RunRoutine() {
    if (!routine) routine = PlayRoutine();
    // A playing routine reads _state and _progress on each step, so a change of direction needs no
    // second start.
    if (_isPlaying) return;
    // The routine runs on the engine host's persistent object, so it goes on while the executing object
    // is switched off; the watcher pauses and resumes it instead.
    IEngineHostService* host = Core::GetService<IEngineHostService>();
    if (!host) return;
    // A copy is kept because ResetPlay clears the member if the play ends inside StartRoutine.
    const Engine::Routine mine = routine;
    const Engine::Routine started = host->StartRoutine(mine);
    // The first step may already have finished the play (and a finish handler started another).
    if (routine == mine && started.IsRunning()) _isPlaying = true;
}

void Effect::StopRoutine() {
    if (!routine) return;
    PauseRoutine();
    routine = {};
}

// Stops the stepping but keeps the handle, so RunRoutine can start the same routine again.
void Effect::PauseRoutine() {
    if (!routine) return;
    if (routine.IsRunning())
        if (IEngineHostService* host = Core::GetService<IEngineHostService>()) host->StopRoutine(routine);
    _isPlaying = false;
}

void Effect::ResetPlay() {
    routine = {};
    _progress = 0.0f;
    for (EffectBehaviour& behaviour : behaviours)
        behaviour.Reset();
    _isPlaying = false;
    _state = EffectState::Idle;
    wasPaused = false;
    triggerLoop = true;
}

Engine::Routine Effect::PlayRoutine() {
    CreateEffectors();
    SetProgress(V(_progress));
    while (_progress < 1.0f) {
        // Chosen anew on each step, since direction and duration can change during a play. With a
        // duration of 2 s, a 0.02 s frame adds 0.01.
        const float duration = _state == EffectState::Reverse ? ReverseDurationTime() : DurationTime();
        _progress += DeltaTime() / duration;
        SetProgress(V(_progress));
        co_yield Engine::Wait::NextFrame();
    }
    // Needed when the loop ended without applying the end itself, as after Skip. ProcessLoop may
    // zero _progress during this call, which no longer matters because ResetPlay follows.
    SetProgress(_state == EffectState::Forward ? 1.0f : 0.0f);
    // The direction is saved because ResetPlay clears it, and the reset comes before the event so
    // that a handler calling Play finds an idle effect and gets a new routine.
    const EffectState finished = _state;
    ResetPlay();
    if (finished == EffectState::Forward)
        PlayFinished.Invoke();
    else
        PlayReverseFinished.Invoke();
}

// ---- engine hooks -------------------------------------------------------------------------------

void Effect::Start() {
    Initialize();
    if (playAutomatically && controlMode == ControlMode::Independent) Play();
}

void Effect::OnDestroy() {
    // The routine runs on the host's object, not on this one, so it has to be stopped explicitly
    // before the effect goes away.
    StopRoutine();
    if (watcher) {
        watcher->Enabled.Remove(Engine::Delegate<void()>(this, &Effect::OnExecutingObjectEnabled));
        watcher->Disabled.Remove(Engine::Delegate<void()>(this, &Effect::OnExecutingObjectDisabled));
        watcher->Destroyed.Remove(Engine::Delegate<void()>(this, &Effect::OnExecutingObjectDestroyed));
    }
}

void Effect::OnExecutingObjectEnabled() {
    // Resumes only what OnExecutingObjectDisabled paused; an idle effect stays still.
    if (!wasPaused || _isPlaying) return;
    wasPaused = false;
    RunRoutine();
}

void Effect::OnExecutingObjectDisabled() {
    if (!_isPlaying) return;
    PauseRoutine();
    wasPaused = true;
}

void Effect::OnExecutingObjectDestroyed() {
    StopRoutine();
}

ENGINE_REFLECT_ENUM(ControlMode, "Vantrel.Effects.ControlMode", VALUE(Independent), VALUE(Transition),
                    VALUE(TransitionShow), VALUE(TransitionHide));
ENGINE_REFLECT_ENUM(BehaviourType, "Vantrel.Effects.BehaviourType", VALUE(Play), VALUE(PlayReverse), VALUE(Wait),
                    VALUE(Loop));
ENGINE_REFLECT_ENUM(EffectState, "Vantrel.Effects.EffectState", VALUE(Idle), VALUE(Forward), VALUE(Reverse));
// The state of a running play, such as _state, _progress and routine, is not among the reflected
// fields.
ENGINE_REFLECT_BASES(Effect, "Vantrel.Effects.Effect", BASES(Engine::Component), FIELD(container), FIELD(data),
                     FIELD(controlMode), FIELD(targetObject), FIELD(durationTime), FIELD(reverseDurationTimeEqual),
                     FIELD(reverseDurationTime), FIELD(playAutomatically), FIELD(overrideDataTime),
                     SERIALIZED_FIELD(triggerLoop), FIELD(effectTag));

} // namespace Vantrel::Effects
