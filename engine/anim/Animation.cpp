/*
 * Plays animation clips by evaluating their curves at a moving time and writing the results to
 * transforms, active flags and component properties. Each frame Update picks a delta and Step
 * moves every enabled state by it, then Apply has Bind resolve the clip's curves to targets and
 * writes the sampled values. The resolved targets are cached in a Track per state, so _states and
 * _tracks must be changed together and keep the same order. The objects touched are gathered in
 * _driven across all states and are notified after the last state has been applied.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UIBehaviour.h"

#include <algorithm>

namespace Engine {

// Animation runs after every other Update, so the poses it sets are what LateUpdate sees.
ENGINE_EXECUTION_ORDER(Animation, 10000);

// One driven target: a transform channel (up to four curves, one per component) or one property.
struct Animation::Bound {
    enum class Kind { Position, Rotation, Euler, Scale, Active, Property } kind;
    Ref<Transform> transform;
    // Indices into the clip's curve list, by component; -1 means no curve drives that component
    // and it keeps its present value. Active and Property use slot 0 alone.
    int curves[4] = {-1, -1, -1, -1};
    AnimationBindings::Binding binding;
};

// Cached result of Bind for one state. The clip pointer owns nothing: it is compared with the
// state's clip to tell whether the cache still fits.
struct Animation::Track {
    const AnimationClip* clip = nullptr;
    size_t curveCount = 0;
    bool bound = false;
    std::vector<Bound> bounds;
};

namespace {

// Gives the component index of a name made of the prefix, a dot and one letter, or -1 if it has
// another form. "localPosition.y" with prefix "localPosition" is 13 + 2 characters long, so it
// passes the length test and gives 1. A 'w' gives 3, so callers with three-component targets must
// also check that the result is below 3.
int Axis(std::string_view property, std::string_view prefix) {
    if (property.size() != prefix.size() + 2 || property.substr(0, prefix.size()) != prefix ||
        property[prefix.size()] != '.')
        return -1;
    switch (property.back()) {
    case 'x':
        return 0;
    case 'y':
        return 1;
    case 'z':
        return 2;
    case 'w':
        return 3;
    default:
        return -1;
    }
}

// A curve no binding takes is left out; the clip's other curves still play.
void UnknownProperty(const AnimationClip& clip, const AnimationClip::Curve& curve) {
    Debug::LogError("Animation clip '" + clip.name + "': no animated property '" + curve.type + "." +
                    curve.property + "'" + (curve.path.empty() ? "" : " on '" + curve.path + "'"));
}

} // namespace

Animation::Animation() {
    SetName("Animation");
}

// Defined here, where Track and AnimationState are complete types; the unique_ptr members could
// not destroy them from the header, which only declares them.
Animation::~Animation() = default;

void Animation::SetClip(std::shared_ptr<AnimationClip> value) {
    _clip = std::move(value);
    // A state already held under this name is kept, along with its time and settings.
    if (_clip && !GetState(_clip->name)) AddClip(_clip, _clip->name);
}

// A null clip is ignored. A name already in use has its state replaced in the same slot, so
// pointers obtained earlier from GetState for that name no longer hold.
void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i]->name() == name) {
            _states[i] = std::make_unique<AnimationState>(std::move(name), std::move(clip));
            // A fresh Track is unbound, which makes the next Apply resolve the new clip's curves.
            _tracks[i] = std::make_unique<Track>();
            return;
        }
    _states.push_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
    _tracks.push_back(std::make_unique<Track>());
}

void Animation::RemoveClip(std::string_view name) {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i]->name() == name) {
            _states.erase(_states.begin() + static_cast<std::ptrdiff_t>(i));
            // Erased at the same index as the state, or later states would be paired with another
            // clip's bindings.
            _tracks.erase(_tracks.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

AnimationState* Animation::GetState(std::string_view name) const {
    for (const auto& state : _states)
        if (state->name() == name) return state.get();
    return nullptr;
}

bool Animation::Play(PlayMode mode) {
    if (!_clip) return false;
    return Play(_clip->name, mode);
}

// Other enabled states are stopped and put back to the start, while the named state is restarted
// only if it was not playing. An unknown name returns false before anything is stopped.
bool Animation::Play(std::string_view name, PlayMode) {
    AnimationState* state = GetState(name);
    if (!state) return false;
    for (const auto& other : _states)
        if (other.get() != state && other->enabled()) {
            other->SetEnabled(false);
            other->SetTime(0.0f);
        }
    if (!state->enabled()) {
        state->SetTime(0.0f);
        state->SetEnabled(true);
    }
    return true;
}

void Animation::Stop() {
    for (const auto& state : _states) {
        state->SetEnabled(false);
        state->SetTime(0.0f);
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* state = GetState(name)) {
        state->SetEnabled(false);
        state->SetTime(0.0f);
    }
}

void Animation::Rewind() {
    for (const auto& state : _states)
        state->SetTime(0.0f);
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* state = GetState(name)) state->SetTime(0.0f);
}

bool Animation::isPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->enabled(); });
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* state = GetState(name);
    return state && state->enabled();
}

// Adds the serialized clips, skipping names that already have a state so that clips added earlier
// from code are not replaced. With duplicate names the first in the list wins, and the list comes
// before the default clip.
void Animation::Awake() {
    for (const auto& clip : _clips)
        if (clip && !GetState(clip->name)) AddClip(clip, clip->name);
    if (_clip && !GetState(_clip->name)) AddClip(_clip, _clip->name);
}

// A clip that plays automatically starts each time the object is enabled, and on the first frame for
// an Animation whose clip was set in code after it was added.
void Animation::OnEnable() {
    if (_playAutomatically && _clip) Play();
}

// Calling Play again after OnEnable does no harm, because a state that is already playing keeps
// its time.
void Animation::Start() {
    if (_playAutomatically && _clip) Play();
}

void Animation::Update() {
    Step(_updateMode == AnimationUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// The first setting that is not Default wins: the state's, then this component's, then the clip's.
// If all three are Default the result is Once, so callers never receive Default.
WrapMode Animation::ResolveWrap(const AnimationState& state) const {
    if (state.wrapMode() != WrapMode::Default) return state.wrapMode();
    if (_wrapMode != WrapMode::Default) return _wrapMode;
    if (state.clip() && state.clip()->wrapMode != WrapMode::Default) return state.clip()->wrapMode;
    return WrapMode::Once;
}

// Maps the state's running time to a time inside the clip without changing the state. For a clip
// of length 2, a time of 2.5 samples 0.5 in Loop, 1.5 in PingPong and 2 in ClampForever. The
// remaining modes also sample 2, but report the clip as finished.
float Animation::SampleTime(const AnimationState& state, bool& finished) const {
    finished = false;
    const float length = state.length();
    const float t = state.time();
    const WrapMode mode = ResolveWrap(state);
    // An empty clip has no range to wrap in, so it samples at 0. In Once mode it finishes at once;
    // in the other modes it stays enabled.
    if (length <= 0.0f) {
        finished = mode == WrapMode::Once;
        return 0.0f;
    }
    switch (mode) {
    case WrapMode::Loop:
        return Mathf::Repeat(t, length);
    case WrapMode::PingPong:
        return Mathf::PingPong(t, length);
    case WrapMode::ClampForever:
        return Mathf::Clamp(t, 0.0f, length);
    default:
        if (t >= length) {
            finished = true;
            return length;
        }
        return std::max(t, 0.0f);
    }
}

// Applies the enabled states without advancing them. A state that is past its end is posed there
// but not stopped, as only Step acts on the finished flag.
void Animation::Sample() {
    std::vector<GameObject*>& driven = _driven;
    driven.clear();
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i]->enabled()) Apply(*_states[i], driven);
    NotifyApplied(driven);
}

// Called once all states have been applied, so listeners see the combined pose and not a partly
// written one.
void Animation::NotifyApplied(const std::vector<GameObject*>& driven) {
    // By index: a listener may sample this animation again, which refills the list.
    for (size_t i = 0; i < driven.size(); ++i)
        UICallbacks::OnObject(driven[i], &UICallbacks::AnimationApplied);
}

void Animation::Step(float deltaTime) {
    std::vector<GameObject*>& driven = _driven;
    driven.clear();
    // States are applied in list order, so when two enabled states drive the same property the
    // later one's value stays.
    for (size_t i = 0; i < _states.size(); ++i) {
        AnimationState& state = *_states[i];
        if (!state.enabled()) continue;
        state.SetTime(state.time() + deltaTime * state.speed());
        bool finished = false;
        // Called here for the finished flag alone; Apply works out the sample time again from the
        // state.
        SampleTime(state, finished);
        Apply(state, driven);
        // The reset must follow Apply, which reads the state's time. With length 2, time 1.9 and a
        // step of 0.2, the time becomes 2.1, the pose is set at 2, and only then does the state
        // stop and return to 0. Resetting first would leave the object in its opening pose.
        if (finished) {
            state.SetEnabled(false);
            state.SetTime(0.0f);
        }
    }
    NotifyApplied(driven);
}

// Resolves the clip's curves into the state's Track. The state must be in _states and have a clip;
// Apply checks the clip before calling.
void Animation::Bind(AnimationState& state) {
    size_t index = 0;
    while (index < _states.size() && _states[index].get() != &state)
        ++index;
    Track& track = *_tracks[index];
    const AnimationClip* clip = state.clip().get();
    // The cache is reused while the clip pointer and its number of curves are unchanged, so adding
    // a curve to a clip causes a new binding.
    if (track.bound && track.clip == clip && track.curveCount == clip->curves().size()) return;
    track = Track{clip, clip->curves().size(), true, {}};
    // Finds or creates the one Bound for a channel of a target, so the x, y and z curves of a
    // position are written together. The returned reference is good only until the next push_back,
    // so callers use it immediately.
    auto channel = [&](Bound::Kind kind, Transform* target) -> Bound& {
        for (Bound& b : track.bounds)
            if (b.kind == kind && b.transform.get() == target) return b;
        track.bounds.push_back(Bound{kind, target, {-1, -1, -1, -1}, {}});
        return track.bounds.back();
    };
    const auto& curves = clip->curves();
    for (size_t c = 0; c < curves.size(); ++c) {
        const AnimationClip::Curve& curve = curves[c];
        // An empty path means this object; other paths are looked up from its transform. A curve
        // whose target is not found is dropped without an error.
        Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (!target) continue;
        const int ci = static_cast<int>(c);
        if (curve.type == "Transform") {
            int axis;
            if ((axis = Axis(curve.property, "localPosition")) >= 0 && axis < 3)
                channel(Bound::Kind::Position, target).curves[axis] = ci;
            else if ((axis = Axis(curve.property, "localRotation")) >= 0)
                channel(Bound::Kind::Rotation, target).curves[axis] = ci;
            else if ((axis = Axis(curve.property, "localEulerAngles")) >= 0 && axis < 3)
                channel(Bound::Kind::Euler, target).curves[axis] = ci;
            else if ((axis = Axis(curve.property, "localScale")) >= 0 && axis < 3)
                channel(Bound::Kind::Scale, target).curves[axis] = ci;
            else
                UnknownProperty(*clip, curve);
        } else if (curve.type == "GameObject" && curve.property == "active") {
            // The value goes through the target's GameObject, so this needs no component binding.
            Bound b{Bound::Kind::Active, target, {ci, -1, -1, -1}, {}};
            track.bounds.push_back(std::move(b));
        } else if (AnimationBindings::Binding binding = AnimationBindings::Find(curve.type, curve.property)) {
            Bound b{Bound::Kind::Property, target, {ci, -1, -1, -1}, std::move(binding)};
            track.bounds.push_back(std::move(b));
        } else {
            UnknownProperty(*clip, curve);
        }
    }
}

void Animation::Apply(AnimationState& state, std::vector<GameObject*>& driven) {
    if (!state.clip()) return;
    Bind(state);
    size_t index = 0;
    while (index < _states.size() && _states[index].get() != &state)
        ++index;
    Track& track = *_tracks[index];
    bool finished = false;
    const float t = SampleTime(state, finished);
    const auto& curves = state.clip()->curves();
    auto value = [&](int curve) { return curves[static_cast<size_t>(curve)].curve.Evaluate(t); };
    for (Bound& b : track.bounds) {
        Transform* target = b.transform.get();
        // The target may have gone since Bind ran, so it is checked on each use.
        if (!target) continue;
        // Several curves or states can drive one object; the search keeps it in the list once, so
        // it gets one notification.
        if (std::find(driven.begin(), driven.end(), target->gameObject()) == driven.end())
            driven.push_back(target->gameObject());
        switch (b.kind) {
        case Bound::Kind::Position:
        case Bound::Kind::Euler:
        case Bound::Kind::Scale: {
            // Starts from the present value so that components without a curve survive: with only
            // a y curve giving 5, (1, 2, 3) becomes (1, 5, 3).
            Vector3 v = b.kind == Bound::Kind::Position ? target->localPosition()
                        : b.kind == Bound::Kind::Scale  ? target->localScale()
                                                        : target->localEulerAngles();
            for (int axis = 0; axis < 3; ++axis)
                if (b.curves[axis] >= 0) v[axis] = value(b.curves[axis]);
            if (b.kind == Bound::Kind::Position)
                target->SetLocalPosition(v);
            else if (b.kind == Bound::Kind::Scale)
                target->SetLocalScale(v);
            else
                target->SetLocalEulerAngles(v);
            break;
        }
        case Bound::Kind::Rotation: {
            Quaternion q = target->localRotation();
            float* components[4] = {&q.x, &q.y, &q.z, &q.w};
            for (int axis = 0; axis < 4; ++axis)
                if (b.curves[axis] >= 0) *components[axis] = value(b.curves[axis]);
            // The four components are evaluated separately, so the result need not have unit
            // length. Halfway on straight lines from (0, 0, 0, 1) to (0, 0, 1, 0) it is (0, 0,
            // 0.5, 0.5), about 0.71 long, and must be normalized to be a rotation.
            target->SetLocalRotation(q.normalized());
            break;
        }
        case Bound::Kind::Active:
            // Curves hold floats, so the flag is a threshold: 0.5 itself still counts as inactive.
            target->gameObject()->SetActive(value(b.curves[0]) > 0.5f);
            break;
        case Bound::Kind::Property:
            AnimationBindings::Apply(b.binding, *target->gameObject(), value(b.curves[0]));
            break;
        }
    }
}

ENGINE_REFLECT_ENUM(AnimationUpdateMode, "Engine.AnimationUpdateMode", VALUE(Normal), VALUE(UnscaledTime));

// The states, tracks and driven list are left out because they are run-time data: Awake makes
// states from the two clip fields, and Bind fills the tracks.
ENGINE_REFLECT_BASES(Animation, "Engine.Animation", BASES(Component), SERIALIZED_FIELD(_clip),
                     SERIALIZED_FIELD(_clips), SERIALIZED_FIELD(_playAutomatically), SERIALIZED_FIELD(_wrapMode),
                     SERIALIZED_FIELD(_updateMode));

} // namespace Engine
