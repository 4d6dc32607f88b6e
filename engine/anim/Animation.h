#pragma once
// The legacy animation player: clips by name, each with an AnimationState; playing states advance
// by scaled time (or unscaled, by `updateMode`) after every Update and before LateUpdate, and set the
// properties their curves drive on this object and the objects below it. After a frame's curves are
// applied, the UI components of each object they drove hear OnDidApplyAnimationProperties once. Wrap
// modes: Once (stop at the end, leaving the last pose), Loop, PingPong, ClampForever (hold the last
// pose, still playing).
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/WrapMode.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AnimationClip;
class AnimationState;

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

// Which time playing clips advance by: scaled game time, or real time that goes on while the game is
// held at time scale 0 (popups over a paused race).
enum class AnimationUpdateMode { Normal = 0, UnscaledTime = 2 };

class Animation final : public Component {
public:
    Animation();
    ~Animation() override;

    // The clip Play() plays; it is added under its name when set.
    const std::shared_ptr<AnimationClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AnimationClip> value);
    bool playAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool value) { _playAutomatically = value; }
    WrapMode wrapMode() const { return _wrapMode; }
    void SetWrapMode(WrapMode value) { _wrapMode = value; }
    AnimationUpdateMode updateMode() const { return _updateMode; }
    void SetUpdateMode(AnimationUpdateMode value) { _updateMode = value; }

    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(_states.size()); }
    // The state of a clip by name, or null.
    AnimationState* operator[](std::string_view name) const { return GetState(name); }
    AnimationState* GetState(std::string_view name) const;

    // Plays the default clip / the named clip, stopping the others; false when there is no such clip.
    // A clip already playing keeps its time.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Stops every clip (or one) and puts its time back to the start; the pose is left as it is.
    void Stop();
    void Stop(std::string_view name);
    // Puts the time of every clip (or one) back to the start without stopping it.
    void Rewind();
    void Rewind(std::string_view name);
    // Sets the properties of the playing clips at their current time, now.
    void Sample();

    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    // Advances the playing clips by `deltaTime` seconds and applies them (run by Update).
    void Step(float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    ENGINE_REFLECT_ACCESS(Animation);
    struct Track;
    struct Bound;
    void Bind(AnimationState& state);
    void Apply(AnimationState& state, std::vector<GameObject*>& driven);
    void NotifyApplied(const std::vector<GameObject*>& driven);
    float SampleTime(const AnimationState& state, bool& finished) const;
    WrapMode ResolveWrap(const AnimationState& state) const;

    std::shared_ptr<AnimationClip> _clip;
    bool _playAutomatically = true;
    WrapMode _wrapMode = WrapMode::Default;
    AnimationUpdateMode _updateMode = AnimationUpdateMode::Normal;
    // The clips a scene or prefab names besides the default one; added under their names on Awake.
    std::vector<std::shared_ptr<AnimationClip>> _clips;
    std::vector<std::unique_ptr<AnimationState>> _states;
    std::vector<std::unique_ptr<Track>> _tracks; // one per state, parallel to _states
    std::vector<GameObject*> _driven;             // the objects a frame's curves set, kept for its capacity
};

} // namespace Engine
