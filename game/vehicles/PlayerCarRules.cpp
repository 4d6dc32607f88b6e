// The player car's race rules: what the track's action volumes mean for it (laps, the finish, resets,
// cancelling the race), the checks that put it back on the track (stuck on its body, reset and cancel
// ground), driving against the track, and the rewind along its recorded path.
#include "engine/core/Debug.h"
#include "game/vehicles/RaceView.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/RaceFlow.h"
#include "game/core/RecordPath.h"
#include "game/core/ReplayState.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/track/ActionTrigger.h"
#include "game/racing/MapInfo.h"
#include "game/racing/ProgressMark.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"
#include "game/vehicles/PlayerCar.h"
#include "game/track/SplineTrack.h"

namespace Game {

using Engine::Vector3;
using Type = RaceEvent::Type;
using State = RaceEvent::State;

namespace {

// Race seconds played back per second of a rewind.
constexpr float kRewindSpeed = 10.0f;
// Seconds of clean driving between two rewind targets, and the least age of the one a rewind takes.
constexpr float kRewindSpacing = 1.0f;

void EndRace() {
    RaceFlow::EndRace(false, 0.5f, CameraType::Static);
}

} // namespace

// Walks from the collider's transform up through its parents, so a collider on a wheel or body
// child counts as the car's. A null collider leaves the walk empty and gives false.
bool PlayerCar::Owns(const Engine::Collider* collider) const {
    for (const Engine::Transform* t = collider ? collider->transform() : nullptr; t; t = t->parent())
        if (t == transform()) return true;
    return false;
}

// ---- the track's action volumes ----

void PlayerCar::ActionTriggerEnter(ActionTrigger* trigger, Engine::Collider* source) {
    if (!trigger || RaceFlow::CurrentState() != GameState::Gameplay || !Owns(source)) return;
    MapInfo* map = MapInfo::Loaded();
    // Without a loaded map the race counts as one lap, so the first track end finishes it.
    const int mapLaps = map ? map->Laps() : 1;
    switch (trigger->type) {
    case ActionTrigger::Type::Checkpoint:
        checkpointReached = true;
        // laps starts at 1 and names the lap being driven. In a race of 3 the gate therefore
        // appears at the checkpoint only once laps is 3.
        if (map && laps >= mapLaps) map->ShowFinishGate();
        break;
    case ActionTrigger::Type::TrackEnd:
        // Where the map uses checkpoints, crossing the end without one changes nothing: neither
        // the lap nor the flags move.
        if (!checkpointReached && map && map->CheckpointEnabled()) return;
        if (laps < mapLaps) {
            // Both flags start afresh for the new lap. With mapLaps 2, the first valid crossing
            // raises laps from 1 to 2 and the second takes the finish branch.
            checkpointReached = sutureReached = false;
            ++laps;
            RaceEventManager::Trigger(Type::NewLap, State::Complete);
        } else {
            finishLineReached = true;
            // Stored before WinRace, so raceTime already holds the finishing time when the win is
            // handled.
            raceTime = RaceTimeManager::CurrentTime();
            RaceFlow::WinRace();
        }
        break;
    case ActionTrigger::Type::Suture:
        // Counts once per lap, since sutureReached stays set until the track end clears it.
        // Progress then restarts at mark 0.
        if (checkpointReached && !sutureReached) {
            sutureReached = true;
            progressIndex = 0;
        }
        break;
    case ActionTrigger::Type::Reset:
        ResetFromLastCheckpoint();
        break;
    case ActionTrigger::Type::Cancel:
        // The reset must come first: it does nothing outside Gameplay, a state that ending the
        // race may leave.
        ResetFromLastCheckpoint();
        EndRace();
        break;
    }
}

// ---- resets ----

void PlayerCar::ResetFromLastCheckpoint() {
    if (RaceFlow::CurrentState() != GameState::Gameplay || ReplayState::Playback()) return;
    ++_resets;
    // The car stays disabled and frozen while it is moved; ResumeDriving undoes both 0.01 s later.
    SetEnabled(false);
    FreezeCar();
    transform()->SetPositionAndRotation(_checkpointPosition, _checkpointRotation);
    if (rigid) {
        rigid->SetPosition(_checkpointPosition);
        rigid->SetRotation(_checkpointRotation);
    }
    ResetParameters();
    // Forgets the movement history, so the jump to the reset point is not taken for driving. The
    // stuck check also waits until _distances has filled again.
    _prevPos.reset();
    _distances.Clear();
    // Drops a restart still pending from an earlier reset, so two resets in quick succession
    // resume once.
    CancelInvoke("ResumeDriving");
    Invoke("ResumeDriving", [this] { ResumeDriving(); }, 0.01f);
    RaceView::DimCamera();
    OnReset.Invoke();
    RaceEventManager::Trigger(Type::Reset, State::Complete);
}

void PlayerCar::ResumeDriving() {
    UnfreezeCar();
    SetEnabled(true);
    // Speeds are kept in km/h and the body takes m/s. A top speed of 180 with a factor of 0.5
    // gives 90 km/h, which is 25 m/s.
    _currentSpeed = StraightTopSpeed() * resettingSpeedFactor;
    if (rigid) rigid->SetVelocity(_velocityDir * (_currentSpeed / 3.6f));
}

void PlayerCar::UpdateResetPoint(const Engine::Transform* point) {
    if (!point) return;
    _checkpointPosition = point->position();
    // The car drives along its negative forward axis, as ResetVelocity shows. The half turn makes
    // that direction match the point's forward.
    _checkpointRotation = point->rotation() * Engine::Quaternion::AngleAxis(180.0f, Vector3::up());
}

void PlayerCar::ResetVelocity() {
    _drifting = false;
    _sliding = false;
    _currentTorque = Vector3::zero();
    _velocityDir = -transform()->forward();
    if (rigid && !rigid->isKinematic()) {
        // Keeps the speed but turns it along the car's heading, so sideways or vertical motion
        // becomes motion straight ahead.
        rigid->SetVelocity(_velocityDir * rigid->velocity().magnitude());
        rigid->SetAngularVelocity(Vector3::zero());
        rigid->ResetInertiaTensor();
        rigid->SetCenterOfMass(_centerOfMass);
    }
    if (Body* body = CurrentBody()) body->UpdateWheels(true);
    _inputAxis = 0.0f;
    RaceView::ClearTouches();
}

// Runs the checks in order of priority and stops at the first that acts. While a rewind plays, the
// others are skipped, and a pause holds the rewind too.
void PlayerCar::CheckResetting() {
    if (RaceFlow::Paused() || RaceFlow::TimeScalePaused() || ReplayState::Playback() ||
        RaceFlow::CurrentState() != GameState::Gameplay)
        return;
    if (PlayRewind()) return;
    // Resting on the body: less than 2 m in the last 30 physics steps.
    if (!_allGrounded && _groundContacts > 0 && _distances.Full()) {
        float moved = 0.0f;
        for (float step : _distances)
            moved += step;
        // Thirty steps of 0.05 m add up to 1.5 m and reset the car; steps of 0.07 m make 2.1 m and
        // do not.
        if (moved < 2.0f) {
            ResetFromLastCheckpoint();
            return;
        }
    }
    if (_groundType == GroundType::Reset) {
        ResetFromLastCheckpoint();
        return;
    }
    if (_groundType == GroundType::Cancel) {
        // Unlike the Cancel volume, this ground ends the race without moving the car to its reset
        // point.
        EndRace();
        return;
    }
    MapInfo* map = MapInfo::Loaded();
    const auto* marks = map ? map->ProgressMarks() : nullptr;
    // A map without progress marks gets neither the air time check nor the direction check below.
    if (!marks || marks->empty()) return;
    // In the air too long without a stunt: outside chapter races back to the reset point.
    if (map->jumpingResetDuration > 0.0f && JumpingDuration() - StuntDuration() > map->jumpingResetDuration) {
        // With a limit of 4 s, a jump of 6 s that includes 1 s of stunt counts as 5 s and gets
        // here.
        RaceFlow::TryRevive();
        return;
    }
    CheckDirection(*marks);
}

void PlayerCar::CheckDirection(const std::vector<Engine::Ref<ProgressMark>>& marks) {
    const int i = progressIndex;
    const int l = _lastProgressIndex;
    const int count = static_cast<int>(marks.size());
    if (i != l) {
        // Reaching the previous mark, also across the lap's wrap, is driving backwards.
        const bool reversed = l >= 0 && (l == i + 1 || l + count == i + 1);
        // With 10 marks, going from 5 to 4 is reversed, and so is 0 to 9, since 0 + 10 equals 9 +
        // 1. A last index of -1 means no mark yet and never counts. The event fires only when the
        // flag changes.
        if (reversed != _reversedDirection) {
            _reversedDirection = reversed;
            RaceEventManager::Trigger(Type::DirectionChange, State::Complete);
        }
    } else if (i >= 0 && i < count - 1 && _reversedDirection) {
        // Still at the same mark: a car that has turned round is cleared as soon as its velocity
        // points towards the next mark, without having to reach it. The last mark has no successor
        // in the list and is left out.
        const ProgressMark* here = marks[static_cast<size_t>(i)].get();
        const ProgressMark* next = marks[static_cast<size_t>(i) + 1].get();
        if (here && next) {
            const Vector3 along = next->transform()->position() - here->transform()->position();
            if (Vector3::Dot(along, _velocityDir) > 0.0f) {
                _reversedDirection = false;
                RaceEventManager::Trigger(Type::DirectionChange, State::Complete);
            }
        }
    }
    _lastProgressIndex = i;
}

// ---- rewind ----

void PlayerCar::UpdateRewindTarget() {
    // Only steady driving on at least three wheels leaves a target, so a rewind does not end in a
    // crash or a drift.
    if (GroundedWheels() < 3 || _crashing || _drifting || _sliding || Rewinding()) return;
    const float now = RaceTimeManager::CurrentTime();
    if (_rewindTargets.empty() || now - _rewindTargets.back() > kRewindSpacing) _rewindTargets.push_back(now);
}

// Removes the newest target while it is under a second old. With targets at 10.0 and 11.2, a call
// at 11.5 drops 11.2; a lone target is kept so that Rewind still has one.
void PlayerCar::DropRecentRewindTarget() {
    if (_rewindTargets.size() >= 2 && RaceTimeManager::CurrentTime() - _rewindTargets.back() < kRewindSpacing)
        _rewindTargets.pop_back();
}

void PlayerCar::Rewind() {
    if (_rewindTargets.empty()) return;
    const float now = RaceTimeManager::CurrentTime();
    float target = _rewindTargets.back();
    // Takes targets from the newest back until one is old enough. With 8.0, 9.5 and 10.8 at time
    // 11.2, 10.8 is too recent and 9.5 is chosen, leaving 8.0. The last one left is used whatever
    // its age.
    while (_rewindTargets.size() > 1) {
        target = _rewindTargets.back();
        _rewindTargets.pop_back();
        if (now - target >= kRewindSpacing) break;
        target = _rewindTargets.back();
    }
    // A kinematic body is not moved by forces, so physics does not fight the recorded poses.
    if (rigid) rigid->SetIsKinematic(true);
    _rewindTarget = target;
    _rewindAnchor = now;
}

bool PlayerCar::PlayRewind() {
    if (_rewindAnchor <= 0.0f) return false;
    // The anchor runs back through race time from the moment of the rewind. Going from 20 to 15
    // takes half a second, and a 0.02 s step covers 0.2 s of the record.
    _rewindAnchor -= Engine::Time::deltaTime() * kRewindSpeed;
    if (_rewindTarget < _rewindAnchor) {
        if (const std::vector<RecordEntry>* records = RaceRecording::Records()) {
            const PathEntry pose = GetPathEntry(*records, _rewindAnchor);
            const Engine::Quaternion rotation = Engine::Quaternion::Euler(pose.rotation);
            transform()->SetPositionAndRotation(pose.position, rotation);
            if (rigid) {
                rigid->SetPosition(pose.position);
                rigid->SetRotation(rotation);
            }
        }
        // True tells CheckResetting to skip its other checks, even when there was no record to
        // pose the car from.
        return true;
    }
    // Must come before the restart below, which gives the body a velocity again.
    if (rigid) rigid->SetIsKinematic(false);
    _rewindTarget = _rewindAnchor = 0.0f;
    // The old targets are replaced by the present time, so the next rewind has a starting entry.
    _rewindTargets.assign(1, RaceTimeManager::CurrentTime());
    ResetParameters();
    ResumeDriving();
    OnReset.Invoke();
    RaceEventManager::Trigger(Type::Reset, State::Complete);
    Engine::Debug::Log("check reset");
    return true;
}

// ---- where the car is along the track ----

float PlayerCar::GetTrackDistance() {
    // Distances count along the race's whole road: a segment's own distance (its ground meshes' third
    // texture channel) starts after the segments before it.
    const MapInfo* map = MapInfo::Loaded();
    const Body* body = CurrentBody();
    if (body)
        for (const Body::Wheel& wheel : body->wheels) {
            const CarWheel* carWheel = wheel.collider.get();
            if (!carWheel || !carWheel->RaycastHit()) continue;
            const Engine::RaycastHit& hit = *carWheel->RaycastHit();
            const auto* mesh = dynamic_cast<const Engine::MeshCollider*>(hit.collider());
            const auto& data = mesh ? mesh->sharedMesh() : nullptr;
            if (!data || data->uv3.empty() || hit.triangleIndex() < 0) continue;
            // Each triangle owns three entries in the index list, so triangle 4 starts at entry
            // 12. The distance is that of its first corner, not of the exact hit point.
            const size_t corner = static_cast<size_t>(hit.triangleIndex()) * 3;
            if (corner >= data->triangles.size()) continue;
            const int vertex = data->triangles[corner];
            if (vertex < 0 || static_cast<size_t>(vertex) >= data->uv3.size()) continue;
            const SplineTrack* track = mesh->gameObject()->GetComponentInParent<SplineTrack>();
            const float start = map && track ? map->RaceTrackStart(track) : 0.0f;
            // A segment starting at 400 with 35 in the channel gives 435. A negative start counts
            // as 0.
            _trackDistance = std::max(start, 0.0f) + data->uv3[static_cast<size_t>(vertex)].x;
            return _trackDistance;
        }
    // Wheels that report no ray hit (the physics engine's wheels) or stand off the road: where the car
    // is along the race's road.
    if (map) _trackDistance = map->GetRaceDistance(transform()->position());
    // With neither a usable hit nor a map, this is still the last distance found.
    return _trackDistance;
}

} // namespace Game
