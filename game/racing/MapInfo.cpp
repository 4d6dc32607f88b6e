/*
 * Runs a map's side of a race: it shows and hides the scene, measures the road and ranks the cars.
 * SetTrack picks the track and collects the progress marks that the ranking needs. The countdown
 * samples the road and rebuilds the list of cars; between game start and game over, Update gives
 * each car its closest mark and then sorts the field. The road samples are a cache that
 * GetRacePoint and GetRaceDistance renew when the placed segments change.
 */
#include "game/racing/MapInfo.h"

#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/QualitySettings.h"
#include "game/core/helpers/FresnelViewManager.h"
#include "game/racing/CinematicSetup.h"
#include "game/racing/ProgressMark.h"
#include "game/core/RaceFlow.h"
#include "game/track/RaceHooks.h"
#include "game/track/SplineTrack.h"
#include "game/track/TrackInfo.h"
#include "game/racing/TrackSegment.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace Game {

using Engine::Vector3;

namespace {
// A gained place triggers the beat only once the race time is past this value, which leaves out
// the shuffling after the start.
constexpr float kBeatAfter = 10.0f;
constexpr float kMenuFarClip = 150.0f;

int Sign(float value) {
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}
} // namespace

void MapInfo::Awake() {
    _car = PlayerCar::Instance();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &MapInfo::OnCountdownStart));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &MapInfo::OnGameStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &MapInfo::OnGameOver));
}

void MapInfo::Start() {
    _sceneObjects.clear();
    // Records just the roots that are active now. SetActive switches these alone, so a root that
    // began hidden is not shown with the map.
    for (Engine::GameObject* root : gameObject()->scene().GetRootGameObjects())
        if (root->activeSelf()) _sceneObjects.emplace_back(root);
    if (minimap) minimap->SetActive(true);
}

void MapInfo::OnDestroy() {
    _lightProbes.reset();
    Engine::LightmapSettings::SetLightProbes(nullptr);
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &MapInfo::OnCountdownStart));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &MapInfo::OnGameStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &MapInfo::OnGameOver));
}

// Null for an index out of range or an empty slot; the getters below then use the component's own
// values or a default.
TrackInfo* MapInfo::GetTrackInfo() const {
    if (_trackIndex < 0 || _trackIndex >= static_cast<int>(tracks.size())) return nullptr;
    return tracks[static_cast<size_t>(_trackIndex)].get();
}

SplineTrack* MapInfo::Track() const {
    if (TrackInfo* info = GetTrackInfo(); info && info->track) return info->track.get();
    return Engine::FindObjectOfType<SplineTrack>();
}

namespace {
// The track of a placed segment; null for a segment without one.
SplineTrack* TrackOf(const Engine::Ref<TrackSegment>& segment) {
    return segment ? segment->GetComponentInChildren<SplineTrack>(true) : nullptr;
}

// Puts a hidden segment back in its place for as long as it lives, so that its points are read there.
class PlacedForNow {
public:
    explicit PlacedForNow(TrackSegment* segment) {
        if (!segment) return;
        _frame = segment->transform();
        _was = _frame->position();
        // A segment already in place is left alone: with _frame null the destructor writes
        // nothing.
        if (_was == segment->PlacedPosition()) {
            _frame = nullptr;
            return;
        }
        _frame->SetPosition(segment->PlacedPosition());
    }
    // Moves the segment back on every way out of the scope. The segment must outlive this object,
    // which holds a plain pointer to its transform.
    ~PlacedForNow() {
        if (_frame) _frame->SetPosition(_was);
    }
    // A copy would put the segment back a second time, perhaps after something else had moved it.
    PlacedForNow(const PlacedForNow&) = delete;
    PlacedForNow& operator=(const PlacedForNow&) = delete;

private:
    Engine::Transform* _frame = nullptr;
    Vector3 _was = Vector3::zero();
};
} // namespace

std::vector<SplineTrack*> MapInfo::RaceTracks() const {
    std::vector<SplineTrack*> road;
    for (const auto& segment : TrackSegment::Placed())
        if (SplineTrack* track = TrackOf(segment)) road.push_back(track);
    if (road.empty())
        if (SplineTrack* track = Track()) road.push_back(track);
    return road;
}

// Adds up the lengths of the pieces before the track: with pieces of 120, 80 and 100 the third
// starts at 200. A track that is not part of the road gives -1.
float MapInfo::RaceTrackStart(const SplineTrack* track) const {
    if (!track) return -1.0f;
    float start = 0.0f;
    bool any = false;
    for (const auto& segment : TrackSegment::Placed()) {
        SplineTrack* piece = TrackOf(segment);
        if (!piece) continue;
        any = true;
        if (piece == track) return start;
        start += std::max(piece->length, 0.0f);
    }
    if (!any && track == Track()) return 0.0f;
    return -1.0f;
}

// Compares the placed segments, in order, with those sampled last. It sees a changed list but not
// a segment that has moved.
bool MapInfo::RoadCurrent() const {
    const std::vector<Engine::Ref<TrackSegment>>& placed = TrackSegment::Placed();
    if (placed.size() != _roadSegments.size()) return false;
    for (size_t i = 0; i < placed.size(); ++i)
        if (placed[i].get() != _roadSegments[i]) return false;
    return !placed.empty() || _roadTrack == Track();
}

// Lays the tracks end to end as samples with a running distance. Where two tracks meet, the last
// sample of one and the first of the next share a distance, which GetRaceDistance uses to tell a
// joint from a piece of road.
void MapInfo::SampleRaceRoad() const {
    constexpr float kStep = 2.0f;
    _road.clear();
    _roadSegments.clear();
    _roadTrack = nullptr;
    _roadClosed = false;
    float start = 0.0f;
    const auto sample = [this, &start](SplineTrack* track) {
        const float length = std::max(track->length, 0.0f);
        // Steps by 2 and then takes the exact end: a length of 5 is sampled at 0, 2, 4 and 5, and
        // a length of 0 once at 0.
        for (float d = 0.0f;; d += kStep) {
            const float at = std::min(d, length);
            if (std::optional<OrientedPoint> point = track->GetPointAtDistance(at))
                _road.push_back({*point, start + at});
            if (at >= length) break;
        }
        start += length;
    };
    for (const auto& segment : TrackSegment::Placed()) {
        // Segments without a track are noted too, since RoadCurrent compares the whole list;
        // leaving them out would force a new sampling on each query.
        _roadSegments.push_back(segment.get());
        if (SplineTrack* track = TrackOf(segment)) {
            const PlacedForNow inPlace(segment.get());
            sample(track);
        }
    }
    if (_roadSegments.empty()) {
        SplineTrack* track = Track();
        _roadTrack = track;
        if (track) {
            _roadClosed = track->PathClosed();
            sample(track);
        }
    }
}

// Finds the two samples around the distance and blends them. On an open road, distances beyond
// either end give the end point; an empty road gives no point.
std::optional<OrientedPoint> MapInfo::GetRacePoint(float distance) const {
    if (!RoadCurrent()) SampleRaceRoad();
    if (_road.empty()) return std::nullopt;
    // A single closed track wraps.
    if (_roadClosed) {
        const float length = _road.back().distance;
        // Adding the length between the two fmod calls brings negative values into range: on a
        // length of 100, -30 becomes 70 and 250 becomes 50.
        if (length > 0.0f) distance = std::fmod(std::fmod(distance, length) + length, length);
    }
    // These two returns also guarantee that the search below finds a sample which is neither the
    // first nor past the end, so the one before it exists.
    if (distance <= _road.front().distance) return _road.front().point;
    if (distance >= _road.back().distance) return _road.back().point;
    const auto after = std::lower_bound(_road.begin(), _road.end(), distance,
                                        [](const RoadSample& s, float d) { return s.distance < d; });
    const RoadSample& b = *after;
    const RoadSample& a = *(after - 1);
    const float span = b.distance - a.distance;
    const float t = span > 0.0f ? (distance - a.distance) / span : 0.0f;
    OrientedPoint point;
    point.position = Vector3::Lerp(a.point.position, b.point.position, t);
    point.rotation = Engine::Quaternion::Slerp(a.point.rotation, b.point.rotation, t);
    point.scale = Vector3::Lerp(a.point.scale, b.point.scale, t);
    return point;
}

// Projects the position on each piece of road and keeps the nearest. It returns 0 when there are
// fewer than two samples, and the first piece wins a tie.
float MapInfo::GetRaceDistance(const Vector3& position) const {
    if (!RoadCurrent()) SampleRaceRoad();
    // The nearest piece between two samples gives the distance, shared out along the piece.
    float best = 0.0f;
    float nearest = std::numeric_limits<float>::infinity();
    for (size_t i = 1; i < _road.size(); ++i) {
        const RoadSample& a = _road[i - 1];
        const RoadSample& b = _road[i];
        const Vector3 piece = b.point.position - a.point.position;
        const float squared = piece.sqrMagnitude();
        // Two tracks meet between these samples when their distances repeat: no piece there.
        if (!(b.distance > a.distance)) continue;
        const float t =
            squared > 0.0f ? std::clamp(Vector3::Dot(position - a.point.position, piece) / squared, 0.0f, 1.0f) : 0.0f;
        const float distance = (position - (a.point.position + piece * t)).sqrMagnitude();
        if (distance < nearest) {
            nearest = distance;
            // A quarter of the way along a piece from 10 to 12 gives 10.5.
            best = a.distance + (b.distance - a.distance) * t;
        }
    }
    return best;
}

int MapInfo::Laps() const {
    TrackInfo* info = GetTrackInfo();
    return info ? info->laps : 1;
}

float MapInfo::GameOverDelay() const {
    TrackInfo* info = GetTrackInfo();
    return info ? info->gameOverDelay : gameOverDelay;
}

Vector3 MapInfo::StartPosition() const {
    TrackInfo* info = GetTrackInfo();
    return info && info->start ? info->start->position() : carPosition;
}

Vector3 MapInfo::StartRotation() const {
    TrackInfo* info = GetTrackInfo();
    return info && info->start ? info->start->eulerAngles() : carRotation;
}

bool MapInfo::CheckpointEnabled() const {
    TrackInfo* info = GetTrackInfo();
    return info && info->checkpoint && info->checkpoint->gameObject()->activeSelf();
}

// Chooses the track and switches the others off; an index out of range switches them all off. The
// marks are collected once and kept for later calls.
void MapInfo::SetTrack(int track) {
    _trackIndex = track;
    if (progressMarks) {
        // The container must be active, since GetClosestMark skips marks that are inactive in the
        // hierarchy.
        progressMarks->gameObject()->SetActive(true);
        if (!_marksCollected) {
            std::vector<ProgressMark*> found;
            progressMarks->gameObject()->GetComponentsInChildren<ProgressMark>(found, true);
            _progressMarks.clear();
            _positionByIndex.clear();
            for (ProgressMark* mark : found) {
                const int position = static_cast<int>(_progressMarks.size());
                _progressMarks.emplace_back(mark);
                // With a duplicate index, emplace keeps the first mark found.
                _positionByIndex.emplace(mark->Index(), position);
                // The highest index plus one, not the number of marks: indices 0, 1 and 5 give 6.
                // TotalProgress takes it as the worth of one lap.
                _progressMarksCount = std::max(_progressMarksCount, mark->Index() + 1);
            }
            _marksCollected = true;
        }
    }
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i]) tracks[i]->gameObject()->SetActive(static_cast<int>(i) == _trackIndex);
}

// An index that matches no container, such as -1, hides them all.
void MapInfo::SetCheckpoint(int index) {
    for (size_t i = 0; i < checkpointContainers.size(); ++i)
        if (checkpointContainers[i]) checkpointContainers[i]->SetActive(static_cast<int>(i) == index);
}

void MapInfo::ShowFinishGate() {
    if (TrackInfo* info = GetTrackInfo()) info->ShowFinishGate();
}

void MapInfo::SetActive(bool active) {
    for (const auto& go : _sceneObjects)
        if (go) go->SetActive(active);
    for (const auto& segment : TrackSegment::Placed())
        if (segment) segment->gameObject()->SetActive(active);

    const int quality = RaceHooks::QualityLevel();
    Engine::Camera* camera = Engine::Camera::main();
    if (active) {
        RaceView::SetPostProcess(postProcessProfile);
        if (camera) {
            camera->SetFarClipPlane(quality > 0 ? cameraFarHigh : cameraFarLow);
            // Only the image effects read the depth texture: a level without post-processing skips its
            // extra scene pass.
            const bool effects = quality > 0 && Engine::QualitySettings::current().postProcessing;
            camera->SetDepthTextureMode(effects || requireDepthTexture ? Engine::DepthTextureMode::Depth
                                                                      : Engine::DepthTextureMode::None);
        }
        // Gives back the probes put aside when the map was hidden; before the first hiding there
        // are none, and the current ones stay.
        if (_lightProbes) Engine::LightmapSettings::SetLightProbes(_lightProbes);
    } else {
        if (camera) camera->SetFarClipPlane(kMenuFarClip);
        _lightProbes = Engine::LightmapSettings::lightProbes();
        Engine::LightmapSettings::SetLightProbes(nullptr);
    }

    // The shadows of the map while it is shown, as far as the quality level allows (its kind of
    // shadows and its distance: soft shadows 75 m out cost a software renderer more than the rest of
    // the frame); the menu gets its own back afterwards.
    Engine::QualityLevel& level = Engine::QualitySettings::level(Engine::QualitySettings::GetQualityLevel());
    if (active) {
        // Saved just once per showing, so a second call with true does not take the map's shadows
        // for the menu's.
        if (!_menuShadows) _menuShadows = std::make_pair(level.shadows, level.shadowDistance);
        const auto [kind, distance] = *_menuShadows;
        level.shadows = quality <= 0                              ? Engine::ShadowQuality::Disable
                        : kind == Engine::ShadowQuality::Disable ? Engine::ShadowQuality::All
                                                                  : kind;
        // The saved distance is an upper limit when it is above 0: a map value of 75 with a saved
        // 40 gives 40, and with a saved 0 gives 75.
        level.shadowDistance = quality <= 0 ? 0.0f : distance > 0.0f ? std::min(shadowDistance, distance) : shadowDistance;
    } else if (_menuShadows) {
        level.shadows = _menuShadows->first;
        level.shadowDistance = _menuShadows->second;
        _menuShadows.reset();
    }

    FresnelViewManager::SetTargetTransform(active ? fresnelViewTrans.get() : nullptr);

    if (active)
        Engine::SceneManager::SetActiveScene(gameObject()->scene());
    else
        Engine::SceneManager::SetActiveScene(Engine::SceneManager::GetSceneByBuildIndex(0));
}

void MapInfo::OnCountdownStart() {
    // Sampled without asking RoadCurrent, which would not notice segments that were moved while
    // the list stayed the same.
    SampleRaceRoad();
    const std::optional<RaceHooks::LevelInfo> level = RaceHooks::CurrentLevel();
    for (const auto& entry : levelGoalObjects) {
        if (!entry.gameObj) continue;
        // Without a current level, every goal object and checkpoint container is hidden.
        const bool wanted = level && std::find(level->goalTypes.begin(), level->goalTypes.end(), entry.goal) !=
                                         level->goalTypes.end();
        entry.gameObj->SetActive(wanted);
    }
    for (size_t i = 0; i < checkpointContainers.size(); ++i)
        if (checkpointContainers[i])
            checkpointContainers[i]->SetActive(level && static_cast<int>(i) == level->checkpoints);

    if (!_car) _car = PlayerCar::Instance();
    rankedCars.clear();
    // The player goes in first, and the stable sort keeps it ahead of ghosts whose keys are equal.
    if (_car) rankedCars.emplace_back(_car.get());
    for (GhostCar* ghost : GhostCar::ActiveCars())
        if (ghost) rankedCars.emplace_back(ghost);
    // The ranking's keys are sorted in place of their own every frame.
    _keyed.reserve(rankedCars.size());
    for (const auto& car : rankedCars) {
        // -1 stands for no mark yet, so the first search accepts the nearest mark with no limit on
        // jumps.
        car->SetProgressIndex(-1);
        // A position of 0 also keeps the first ranking from counting as a gained place, since no
        // position is below it.
        car->SetRacePosition(0);
    }
}

void MapInfo::OnGameStart() {
    _updating = true;
}

void MapInfo::OnGameOver() {
    _updating = false;
}

// Marks are updated for the whole field before the ranking, so that all cars are compared on the
// same frame's progress.
void MapInfo::Update() {
    if (!_updating) return;
    if (!useTriggerMarks && !_marksCollected) return;
    for (const auto& ref : rankedCars) {
        IRaceCar* car = ref.get();
        if (!car) continue;
        float distance = 0.0f;
        ProgressMark* mark = GetClosestMark(*car, distance);
        if (!mark) continue;
        // The car has gone back over the lap seam: its stored index is still among the first five
        // while the closest mark is among the last five. This must be tested before
        // SetProgressIndex overwrites the stored index.
        if (car->SutureReached() && car->ProgressIndex() <= 4 && mark->Index() >= _progressMarksCount - 5)
            car->SetSutureReached(false);
        if (car == static_cast<IRaceCar*>(_car.get()) && mark->resettable && distance < mark->resettableDistance)
            _car->UpdateResetPoint(mark->Trans());
        car->SetProgressIndex(mark->Index());
    }
    UpdatePositions();
}

MapInfo::RankKey MapInfo::KeyOf(IRaceCar& car) const {
    RankKey key;
    key.finished = car.FinishLineReached();
    key.raceTime = car.RaceTime();
    key.total = TotalProgress(car);
    if (_car) {
        const Vector3 velocity = _car->Velocity();
        // The velocity is not normalised; each car is measured against the same vector, so the
        // order is unaffected. The player itself gets 0, and cars ahead of it in its direction of
        // travel get more.
        if (velocity.sqrMagnitude() >= Engine::Mathf::Epsilon)
            key.along = Vector3::Dot(car.Trans()->position() - _car->transform()->position(), velocity);
    }
    return key;
}

void MapInfo::UpdatePositions() {
    // Drop cars destroyed during the race.
    rankedCars.erase(std::remove_if(rankedCars.begin(), rankedCars.end(), [](const auto& car) { return !car; }),
                     rankedCars.end());
    if (rankedCars.size() >= 2) {
        // One key per car, then a stable sort: level cars keep their order. An insertion sort, in place:
        // the field is a handful of cars, mostly in order already, and it needs no buffer.
        _keyed.clear();
        for (const auto& car : rankedCars)
            _keyed.emplace_back(KeyOf(*car), car);
        // Finished cars come first, by shorter race time; the rest rank by total progress and then
        // by how far they are along the player's direction.
        const auto ahead = [](const RankKey& x, const RankKey& y) {
            if (x.finished != y.finished) return x.finished;
            if (x.finished) return x.raceTime < y.raceTime;
            if (x.total != y.total) return x.total > y.total;
            return x.along > y.along;
        };
        // A car moves up only past one it is strictly ahead of, which is what keeps equal cars in
        // order.
        for (size_t i = 1; i < _keyed.size(); ++i)
            for (size_t j = i; j > 0 && ahead(_keyed[j].first, _keyed[j - 1].first); --j)
                std::swap(_keyed[j], _keyed[j - 1]);
        for (size_t i = 0; i < _keyed.size(); ++i)
            rankedCars[i] = _keyed[i].second;
    }
    int position = 1;
    for (const auto& car : rankedCars) {
        if (car.get() == static_cast<IRaceCar*>(_car.get())) {
            // RacePosition still holds the last ranking here, so this must run before
            // SetRacePosition: going from 3 to 2 is a gained place.
            if (RaceHooks::CurrentTime() > kBeatAfter && position < _car->RacePosition()) RaceHooks::TriggerBeat();
            // The highest number is the worst place held.
            if (position > _car->MaxRacePosition()) _car->SetMaxRacePosition(position);
        }
        car->SetRacePosition(position);
        ++position;
    }
}

// The flag adds a lap's worth so that progress does not drop at the seam. With 40 marks in lap 1,
// index 39 gives 39, and index 2 with the flag gives 2 + 40 = 42.
int MapInfo::TotalProgress(IRaceCar& car) const {
    return car.ProgressIndex() + _progressMarksCount * (car.Laps() - 1 + (car.SutureReached() ? 1 : 0));
}

ProgressMark* MapInfo::MarkByIndex(int index) const {
    const int position = PositionOfIndex(index);
    return position >= 0 ? _progressMarks[static_cast<size_t>(position)].get() : nullptr;
}

int MapInfo::PositionOfIndex(int index) const {
    auto it = _positionByIndex.find(index);
    return it == _positionByIndex.end() ? -1 : it->second;
}

// Returns the mark the car counts as being at, and its distance. That is the nearest active mark,
// unless the checks at the end hold the car at its current one.
ProgressMark* MapInfo::GetClosestMark(IRaceCar& car, float& distance) {
    distance = 0.0f;
    if (!_marksCollected || _progressMarks.empty()) return nullptr;
    const int c = car.ProgressIndex();
    // In trigger mode the stored index decides and the distance stays 0, so a resettable mark with
    // a positive range counts as within reach.
    if (c >= 0 && useTriggerMarks) return MarkByIndex(c);

    const Vector3 position = car.Trans()->position();
    const int n = static_cast<int>(_progressMarks.size());
    // The search begins at the current mark, so among equally near marks the current one wins,
    // then those after it. An unknown index begins at the first.
    const int startAt = std::max(PositionOfIndex(c), 0);
    float best = std::numeric_limits<float>::max();
    ProgressMark* closest = nullptr;
    for (int i = 0; i < n; ++i) {
        ProgressMark* mark = _progressMarks[static_cast<size_t>((startAt + i) % n)].get();
        if (!mark || !mark->gameObject()->activeInHierarchy()) continue;
        const float squared = (mark->Position() - position).sqrMagnitude();
        if (squared < best) {
            best = squared;
            closest = mark;
        }
    }
    if (!closest) return nullptr;
    const int k = closest->Index();
    const float d = std::sqrt(best);
    ProgressMark* current = c >= 0 ? MarkByIndex(c) : nullptr;

    // A car off the road cannot jump two or more marks at once.
    const int jump = std::abs(k - c);
    // A jump of count - 1 is the step across the lap seam, such as 39 to 0 with 40 marks, and is
    // let through. Other jumps are held back while the new mark is too far and the current one is
    // still within markInvalidDistance; beyond that the nearest mark is accepted.
    if (current && jump != _progressMarksCount - 1 && jump >= 2 && d > markEffectiveDistance) {
        const float toCurrent = (current->Position() - position).magnitude();
        if (toCurrent < markInvalidDistance) {
            distance = toCurrent;
            return current;
        }
    }
    // A car falls back one mark only within half that mark's width of it.
    if (current && k == c - 1 && d > closest->Trans()->lossyScale().x / 2.0f) {
        distance = (current->Position() - position).magnitude();
        return current;
    }
    distance = d;
    return closest;
}

// The same order as in UpdatePositions, as a three-way result: negative when car1 is ahead,
// positive when car2 is, 0 when they are level.
int MapInfo::CompareCarProgress(IRaceCar& car1, IRaceCar& car2) {
    if (car1.FinishLineReached() != car2.FinishLineReached()) return car1.FinishLineReached() ? -1 : 1;
    if (car1.FinishLineReached()) return Sign(car1.RaceTime() - car2.RaceTime());
    const int total1 = TotalProgress(car1);
    const int total2 = TotalProgress(car2);
    if (total1 != total2) return total2 - total1;
    const RankKey key1 = KeyOf(car1);
    const RankKey key2 = KeyOf(car2);
    return Sign(key2.along - key1.along);
}

// Picks a mark for the road side camera: the current one while it is still ahead and beyond the
// threshold, otherwise the next one if it is within 200. It returns -1 when there is nothing to
// choose from.
int MapInfo::GetRoadSideMarkIndex(float threshold) {
    if (!_car) return -1;
    const int m = _car->ProgressIndex();
    if (m < 0 || !_marksCollected || RaceHooks::InMenu()) return -1;
    ProgressMark* current = MarkByIndex(m);
    if (!current) return -1;
    int automatic = 0;
    for (const auto& mark : _progressMarks)
        if (mark && !mark->manual) ++automatic;
    // After the last automatic mark the count goes on at 1, not 0: with 40 of them, 39 is followed
    // by 1.
    const int next = m == automatic - 1 ? 1 : m + 1;
    const Vector3 car = _car->transform()->position();
    const Vector3 toMark = current->Position() - car;
    if (toMark.magnitude() > threshold && Vector3::Dot(toMark, _car->Velocity()) > 0.0f) return m;
    ProgressMark* nextMark = MarkByIndex(next);
    if (!nextMark) return m;
    return (nextMark->Position() - car).magnitude() > 200.0f ? m : next;
}

// Puts the camera beside a mark, on the side nearer the car. A negative index lets
// GetRoadSideMarkIndex choose.
void MapInfo::SetupRoadSideCamera(int index) {
    if (index < 0) {
        index = GetRoadSideMarkIndex(10.0f);
        if (index == -1) return;
    }
    ProgressMark* mark = MarkByIndex(index);
    if (!mark || !_car) return;
    Engine::Transform* m = mark->Trans();
    const Vector3 car = _car->transform()->position();
    // At least as high as the car: for a mark at y 0 and a car at y 12 the rise is 12, whatever
    // the random value.
    const float up = std::max(Engine::Random::Range(3.0f, 8.0f), car.y - m->position().y);
    const float side = Engine::Random::Range(1.0f, 8.0f);
    const Vector3 base = m->position() + m->up() * up;
    const Vector3 minus = base - m->right() * side;
    const Vector3 plus = base + m->right() * side;
    RaceHooks::SetRoadSideCamera((minus - car).sqrMagnitude() < (plus - car).sqrMagnitude() ? minus : plus);
}

void MapInfo::SetupRaceEndCamera() {
    if (!_car) return;
    const Vector3 car = _car->transform()->position();
    const Vector3 velocity = _car->Velocity();
    const Vector3 normal = _car->GroundNormal();
    // Turning the velocity a quarter turn about the ground normal gives the sideways direction,
    // also on banked road.
    Vector3 side = Engine::Quaternion::AngleAxis(90.0f, normal) * velocity;
    // For a car at rest there is no direction to scale, so the sideways shift is dropped instead
    // of dividing by 0.
    side = side.magnitude() > 1e-5f ? side / side.magnitude() : Vector3::zero();
    const float r1 = Engine::Random::Range(0.5f, 1.0f);
    const float r2 = Engine::Random::Range(-8.0f, 8.0f);
    const float r3 = Engine::Random::Range(5.0f, 10.0f);
    // The point lies where the car would be in 0.5 to 1 s, up to 8 to either side and 5 to 10 off
    // the ground along its normal.
    RaceHooks::SetRoadSideCamera(car + velocity * r1 + side * r2 + normal * r3);
}

ENGINE_REFLECT(MapInfo::LevelGoalObjects, "Game.MapInfo+LevelGoalObjects", FIELD(goal), FIELD(gameObj));
ENGINE_REFLECT_BASES(MapInfo, "Game.MapInfo", BASES(Engine::Component), FIELD(cameraFarHigh), FIELD(cameraFarLow),
                     FIELD(shadowDistance), FIELD(requireDepthTexture), FIELD(allowReflectionProbes),
                     FIELD(postProcessProfile),
                     FIELD(fresnelViewTrans), FIELD(minimap), FIELD(carPosition), FIELD(carRotation),
                     FIELD(useTriggerMarks), FIELD(progressMarks), FIELD(markEffectiveDistance),
                     FIELD(markInvalidDistance), FIELD(jumpingResetDuration), FIELD(gameOverDelay), FIELD(tracks),
                     FIELD(checkpointContainers), FIELD(levelGoalObjects), FIELD(cinematicSetups));

} // namespace Game
