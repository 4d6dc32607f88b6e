/*
 * Moves objects along spline tracks by advancing a distance each frame and easing the transform
 * towards the matching point of a sampled path. Race events switch the component on at the
 * countdown and off at game over, so Update runs only in between. Movers on one track share its
 * samples through a static cache keyed by the track's address. Distances pass through Wrap before
 * they are looked up on the path.
 */
#include "game/track/TrackMover.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/RaceFlow.h"
#include "game/track/SplineTrack.h"

#include <cmath>

namespace Game {

ENGINE_REFLECT_BASES(TrackMover, "Game.TrackMover", BASES(Engine::Component), FIELD(track), FIELD(startDistance),
                     FIELD(speed), FIELD(offset), FIELD(rotation), FIELD(stopped));

namespace {
// How fast the object closes on its point, as a fraction of the gap per second.
constexpr float kFollowRate = 7.0f;
} // namespace

std::map<const SplineTrack*, TrackMover::CachedPath>& TrackMover::Paths() {
    static std::map<const SplineTrack*, CachedPath> paths;
    return paths;
}

void TrackMover::ClearPaths() {
    Paths().clear();
}

float TrackMover::Wrap(float distance, float length) {
    // A track without length (or an unmeasured one) has only its start.
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(distance)) return 0.0f;
    // The first fmod leaves a negative remainder for a negative distance; adding the length and
    // reducing again brings it into range. With length 100, -30 becomes 70, and 130 becomes 30 +
    // 100 = 130, then 30.
    const float wrapped = std::fmod(std::fmod(distance, length) + length, length);
    return wrapped < length ? wrapped : 0.0f;
}

void TrackMover::Awake() {
    SetEnabled(false);
    _trans = transform();
    // Keeps the authored value, because triggers overwrite the public flag during a race and each
    // countdown has to restore it.
    _stopped = stopped;
    _curDistance = startDistance;
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &TrackMover::OnCountdownStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &TrackMover::OnGameOver));
}

void TrackMover::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &TrackMover::OnCountdownStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &TrackMover::OnGameOver));
    // Empties the cache for all tracks; remaining movers sample their path again on their next
    // GetPath call.
    ClearPaths();
}

void TrackMover::OnCountdownStart() {
    SetEnabled(true);
    stopped = _stopped;
    _curDistance = Wrap(startDistance, track ? track->length : 0.0f);
}

void TrackMover::OnGameOver() {
    SetEnabled(false);
}

void TrackMover::SetDistance(float distance) {
    // Only the target distance jumps. The object itself still eases over from where it is, in
    // Update.
    _curDistance = Wrap(distance, track ? track->length : 0.0f);
}

const std::vector<TrackPathNode>& TrackMover::GetPath() {
    static const std::vector<TrackPathNode> none;
    SplineTrack* spline = track.get();
    if (!spline) return none;
    auto& paths = Paths();
    auto found = paths.find(spline);
    // A cached path of a track that is gone (and whose address was reused) is not this track's.
    if (found != paths.end() && found->second.track.get() != spline) {
        // The stale entry must go first, since emplace leaves an existing key untouched.
        paths.erase(found);
        found = paths.end();
    }
    if (found == paths.end())
        found = paths.emplace(spline, CachedPath{track, spline->GetPath(SplitSize, std::nullopt, false)}).first;
    // The reference points into the cache, so it must not be held across a ClearPaths call.
    return found->second.path;
}

void TrackMover::Update() {
    if (stopped || !track) return;
    const std::vector<TrackPathNode>& path = GetPath();
    const float length = track->length;
    if (path.empty() || !(length > 0.0f)) return;
    const float dt = Engine::Time::deltaTime();
    // Speed may be negative: with length 100, distance 2, speed -30 and a 0.1 s frame, 100 + 2 - 3
    // gives 99, just before the end of the lap.
    _curDistance = Wrap(length + _curDistance + speed * dt, length);

    const auto point = PointOnPath(path, length, _curDistance, offset);
    if (!point) return;
    const Engine::Quaternion turn = point->rotation * Engine::Quaternion::Euler(rotation);
    // A 0.02 s frame closes 0.14 of the gap. The clamp makes frames longer than 1/7 s land on the
    // point instead of overshooting it.
    const float follow = Engine::Mathf::Clamp01(kFollowRate * dt);
    const Engine::Vector3 position = _trans->position();
    _trans->SetPositionAndRotation(position + (point->position - position) * follow,
                                   Engine::Quaternion::Slerp(_trans->rotation(), turn, follow));
}

std::optional<TrackMover::PathPoint> TrackMover::PointOnPath(const std::vector<TrackPathNode>& path, float length,
                                                             float distance, const Engine::Vector3& offset) {
    const int n = static_cast<int>(path.size());
    if (n == 0 || !(length > 0.0f) || !std::isfinite(distance)) return std::nullopt;
    // Starts one sample before the expected one, as spacing need not be exactly SplitSize. With 10
    // samples, distance 35 gives (10 + 3 - 1) % 10 = 2. The loop still visits every pair, so a
    // poor guess costs time, not correctness.
    const int start = (n + static_cast<int>(std::floor(distance / SplitSize)) - 1) % n;
    for (int k = 0; k < n; ++k) {
        const int i = ((start + k) % n + n) % n;
        const TrackPathNode& a = path[static_cast<std::size_t>(i)];
        const TrackPathNode& b = path[static_cast<std::size_t>((i + 1) % n)];
        const float d0 = a.distance;
        // The last sample pairs with the first, whose own distance belongs to the start of the
        // lap, so the track length closes the range. With length 100 and a last sample at 90,
        // distance 95 gives t = 0.5.
        const float d1 = i == n - 1 ? length : b.distance;
        if (!(d0 <= distance && distance <= d1)) continue;
        // Two samples at one distance make a pair of no length: its first point stands for it.
        const float t = d1 > d0 ? Engine::Mathf::Clamp01((distance - d0) / (d1 - d0)) : 0.0f;
        // The offset is applied in each sample's own frame before blending, so a sideways offset
        // follows the bend and banking between the two.
        const Engine::Vector3 from = a.point.LocalToWorld(offset);
        const Engine::Vector3 to = b.point.LocalToWorld(offset);
        return PathPoint{from + (to - from) * t, Engine::Quaternion::Lerp(a.point.rotation, b.point.rotation, t)};
    }
    return std::nullopt;
}

} // namespace Game
