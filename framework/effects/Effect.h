#pragma once

#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/effects/ControlMode.h"
#include "framework/effects/EffectState.h"
#include "framework/effects/effectors/Effector.h"
#include "framework/effects/internal/EffectBehaviour.h"
#include "framework/effects/internal/EffectData.h"
#include "framework/effects/internal/EffectDataContainer.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Vantrel {
class ComponentWatcher;
}

namespace Vantrel::Effects {

// A designer-authored animation on a scene object. Its definition is a timeline of behaviours and a
// list of effector entries; each entry becomes one effector component on the executing object.
// Playing advances one progress value from 0 to 1 over the duration, once a frame, and pushes it
// through the behaviours into the effectors. An independent effect is played by game code; a
// transition effect is driven by the effect group of the UI element above it.
class Effect final : public Engine::Component {
    ENGINE_REFLECT_ACCESS(Effect);

public:
    ~Effect() override;

    std::shared_ptr<Internal::EffectDataContainer> container;
    Engine::Event<> PlayFinished;
    Engine::Event<> PlayReverseFinished;
    Internal::EffectData data;
    ControlMode controlMode = ControlMode::Independent;
    Engine::Ref<Engine::GameObject> targetObject;
    float durationTime = 1.0f;
    bool reverseDurationTimeEqual = true;
    float reverseDurationTime = 1.0f;
    bool playAutomatically = false;
    bool overrideDataTime = true;
    std::string effectTag;

    void Play();
    void PlayReverse();
    // Plays again from the start in the direction it was playing (forward when it was idle).
    void Restart();
    void Stop();
    void Pause();
    void StopLoop();
    void CancelLoop();
    void ResetEffect();
    void Skip();
    void SetProgress(float t);
    void Initialize();

    // The first effector created for this effect whose class is exactly T, or null.
    template <class T> T* GetEffector() {
        Initialize();
        for (const Engine::Ref<Effector>& effector : effectors)
            if (effector && typeid(*effector.get()) == typeid(T)) return static_cast<T*>(effector.get());
        return nullptr;
    }
    // The first effect on that object (not its children) with the tag, or null.
    static Effect* GetEffectWithTag(const Engine::GameObject* sceneObject, std::string_view tag);

    bool IsPlaying() const { return _isPlaying; }
    EffectState State() const { return _state; }
    float Progress() const { return _progress; }
    Internal::EffectData& Data();
    const Internal::EffectData& Data() const;
    float DurationTime() const;
    // Sets the effect's own duration; a definition shared through a container is never written.
    void SetDurationTime(float value);
    float ReverseDurationTime() const;
    float DeltaTime() const;
    Engine::GameObject* ExecutingObject() const;
    const std::vector<Internal::EffectBehaviour>& Behaviours() const { return behaviours; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InternalPlay(EffectState target);
    bool RefusedForTransition() const;
    void CreateEffectors();
    void ProcessEffectors(const Internal::EffectBehaviour& behaviour);
    void ProcessLoop(Internal::EffectBehaviour& behaviour);
    void RunRoutine();
    void StopRoutine();
    void PauseRoutine();
    void ResetPlay();
    Engine::Routine PlayRoutine();
    float V(float x) const { return _state == EffectState::Forward ? x : 1.0f - x; }

    void OnExecutingObjectEnabled();
    void OnExecutingObjectDisabled();
    void OnExecutingObjectDestroyed();

    bool wasPaused = false;
    bool triggerLoop = true;
    bool _isPlaying = false;
    EffectState _state = EffectState::Idle;
    float _progress = 0.0f;
    bool effectorsCreated = false;
    std::vector<Engine::Ref<Effector>> effectors;
    std::vector<Internal::EffectBehaviour> behaviours;
    Internal::BehaviourData transitionBehaviour; // the one window of a transition effect
    Engine::Routine routine;
    bool isInitialized = false;
    Engine::Ref<ComponentWatcher> watcher;
};

} // namespace Vantrel::Effects
