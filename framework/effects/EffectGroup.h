#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/effects/EffectState.h"

#include <functional>
#include <utility>
#include <vector>

namespace Vantrel::Effects {

class Effect;

// Plays the show and hide transition of a UI element: it collects the transition effects on the
// element and below it, down to (not into) nested UI elements, moves them together from hidden to
// shown or back over the element's transition time, and reports success or failure through callbacks.
// Every request ends in exactly one of its two callbacks: a request that is superseded, turned
// around or dropped fails.
class EffectGroup {
public:
    using Callback = std::function<void()>;

    explicit EffectGroup(Engine::Component* root);
    ~EffectGroup();
    EffectGroup(const EffectGroup&) = delete;
    EffectGroup& operator=(const EffectGroup&) = delete;

    void PlayShowTransition(Callback success, Callback fail);
    void PlayHideTransition(Callback success, Callback fail);
    // Put the effects into the shown or hidden state at once; a running transition stops here.
    void PlayImmediateShowTransition();
    void PlayImmediateHideTransition();
    // Stops the running transition where it stands and reports it complete.
    void StopTransition();
    // Goes idle; a pending request fails.
    void ResetStatus();
    // Adds the transition effects found below the root that the group does not hold yet.
    void RecacheEffects();

    float ShowTransitionTime() const { return _showTransitionTime; }
    void SetShowTransitionTime(float value) { _showTransitionTime = value; }
    float HideTransitionTime() const { return _hideTransitionTime; }
    void SetHideTransitionTime(float value) { _hideTransitionTime = value; }

    float Progress() const { return progress; }
    EffectState CurrentTransitionMode() const { return currentTransitionMode; }
    const std::vector<Engine::Ref<Effect>>& Effects() const { return effects; }

    // The T components of root and its descendants, leaving out every subtree whose top object
    // carries a TObscuring component (other than root itself).
    template <class T, class TObscuring>
    static std::vector<T*> GetComponentsNotObscuredBy(Engine::Component* root);

private:
    void StartTransition(EffectState target, Callback success, Callback fail);
    void PlayImmediate(EffectState target);
    bool ShouldApplyEffect(const Effect& effect) const;
    void FinalizeEffect(bool setProgress);
    void FailPending();
    void StopRoutine();
    Engine::Routine TransitionRoutine();

    float _showTransitionTime = 0.0f;
    float _hideTransitionTime = 0.0f;
    float progress = 0.0f;
    EffectState currentTransitionMode = EffectState::Idle;
    Callback successCallback;
    Callback failCallback;
    std::vector<Engine::Ref<Effect>> effects;
    Engine::Routine routine;
    Engine::Ref<Engine::Component> rootBehaviour;
};

template <class T, class TObscuring>
std::vector<T*> EffectGroup::GetComponentsNotObscuredBy(Engine::Component* root) {
    std::vector<T*> result;
    if (!root || root->IsDestroyed()) return result;
    std::vector<TObscuring*> obscuring;
    root->GetComponentsInChildren<TObscuring>(obscuring, false);
    if (obscuring.size() == 1) {
        root->GetComponentsInChildren<T>(result, false);
        return result;
    }
    root->gameObject()->GetComponents<T>(result);
    std::vector<std::pair<Engine::Transform*, int>> stack{{root->transform(), 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next >= node->childCount()) {
            stack.pop_back();
            continue;
        }
        Engine::Transform* child = node->GetChild(next++);
        if (child->gameObject()->template GetComponent<TObscuring>()) continue;
        child->gameObject()->GetComponents<T>(result);
        stack.emplace_back(child, 0);
    }
    return result;
}

} // namespace Vantrel::Effects
