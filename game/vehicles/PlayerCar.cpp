#include "game/vehicles/PlayerCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/GameManager.h"
#include "game/core/PlaybackSystem.h"
#include "game/core/RaceManager.h"
#include "game/core/RaceTimeManager.h"
#include "game/track/MapInfo.h"
#include "game/track/SplineTrack.h"
#include "game/track/TrackInfo.h"
#include "game/track/TrackSegment.h"

#include <algorithm>
#include <cstddef>

namespace Game {

namespace {
constexpr float kRouteStep = 2.0f;

Engine::Ref<PlayerCar>& Cached() {
    static Engine::Ref<PlayerCar> instance;
    return instance;
}
} // namespace

PlayerCar* PlayerCar::Instance() {
    Engine::Ref<PlayerCar>& cached = Cached();
    if (!cached) cached = Engine::FindObjectOfType<PlayerCar>(true);
    return cached.get();
}

void PlayerCar::OnDestroy() {
    GameManager::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &PlayerCar::OnCountdownStart));
    if (Cached().get() == this) Cached().Reset();
}

Engine::Vector3 PlayerCar::Velocity() const {
    if (autoDriveSpeed > 0.0f) return _driveVelocity;
    return rigid ? rigid->velocity() : Engine::Vector3::zero();
}

void PlayerCar::Awake() {
    GameManager::OnCountdownStart.Add(Engine::Delegate<void()>(this, &PlayerCar::OnCountdownStart));
}

void PlayerCar::OnCountdownStart() {
    finishLineReached = false;
    checkpointReached = false;
    sutureReached = false;
    laps = 1;
    raceTime = 0.0f;
    drivenDistance = 0.0f;
    _driveVelocity = Engine::Vector3::zero();
    MapInfo* map = RaceManager::GetMapInfo();
    if (!map) return;
    transform()->SetPositionAndRotation(map->StartPosition(), Engine::Quaternion::Euler(map->StartRotation()));
    BuildRoute();
}

void PlayerCar::BuildRoute() {
    _route.clear();
    _routeDistance = 0.0f;
    const auto sample = [this](SplineTrack* track, const TrackSegment* segment) {
        if (!track || !(track->length > 0.0f)) return;
        // A hidden segment lies far below its place: its points are read with it put back there for
        // the moment.
        Engine::Transform* frame = segment ? segment->transform() : nullptr;
        const Engine::Vector3 was = frame ? frame->position() : Engine::Vector3::zero();
        if (frame) frame->SetPosition(segment->PlacedPosition());
        for (float d = 0.0f;; d += kRouteStep) {
            const auto point = track->GetPointAtDistance(std::min(d, track->length));
            if (!point) break;
            const Engine::Vector3 p = point->position;
            if (_route.empty() || (p - _route.back()).sqrMagnitude() > 0.01f) _route.push_back(p);
            if (d >= track->length) break;
        }
        if (frame) frame->SetPosition(was);
    };
    const auto& segments = RaceManager::TrackSegments();
    bool any = false;
    for (const auto& segment : segments)
        if (segment) {
            any = true;
            sample(segment->GetComponentInChildren<SplineTrack>(true), segment.get());
        }
    if (!any)
        if (MapInfo* map = RaceManager::GetMapInfo()) sample(map->Track(), nullptr);
    // Start from the route point nearest to where the car stands.
    const Engine::Vector3 at = transform()->position();
    size_t nearest = 0;
    for (size_t i = 1; i < _route.size(); ++i)
        if ((_route[i] - at).sqrMagnitude() < (_route[nearest] - at).sqrMagnitude()) nearest = i;
    if (nearest > 0) _route.erase(_route.begin(), _route.begin() + static_cast<std::ptrdiff_t>(nearest));
}

void PlayerCar::FixedUpdate() {
    // A replay moves the car itself.
    if (PlaybackSystem::Playback()) return;
    if (!(autoDriveSpeed > 0.0f) || _route.size() < 2) return;
    const GameState state = GameManager::CurrentState();
    if (state != GameState::Gameplay && state != GameState::RaceEnd) {
        _driveVelocity = Engine::Vector3::zero();
        return;
    }
    const float step = autoDriveSpeed / 3.6f * Engine::Time::fixedDeltaTime();
    _routeDistance += step;
    // Walk the polyline to the new distance.
    float left = _routeDistance;
    size_t i = 0;
    for (; i + 1 < _route.size(); ++i) {
        const float piece = (_route[i + 1] - _route[i]).magnitude();
        if (left <= piece) break;
        left -= piece;
    }
    if (i + 1 >= _route.size()) {
        _driveVelocity = Engine::Vector3::zero(); // the end of the road
        return;
    }
    const Engine::Vector3 a = _route[i];
    const Engine::Vector3 b = _route[i + 1];
    const float piece = (b - a).magnitude();
    const Engine::Vector3 direction = piece > 0.0f ? (b - a) / piece : transform()->forward();
    const Engine::Vector3 position = a + direction * std::min(left, piece);
    _driveVelocity = direction * (autoDriveSpeed / 3.6f);
    drivenDistance += step;
    const Engine::Quaternion rotation = Engine::Quaternion::LookRotation(direction);
    if (rigid && rigid->isKinematic()) {
        rigid->MovePosition(position);
        rigid->MoveRotation(rotation);
    } else {
        transform()->SetPositionAndRotation(position, rotation);
    }
}

void PlayerCar::OnTriggerEnter(Engine::Collider* other) {
    MapInfo* map = RaceManager::GetMapInfo();
    TrackInfo* info = map ? map->GetTrackInfo() : nullptr;
    if (!other || !info) return;
    const Engine::Transform* volume = other->transform();
    if (info->checkpoint && volume == info->checkpoint.get()) {
        checkpointReached = true;
        if (laps >= map->Laps()) map->ShowFinishGate();
    } else if (info->end && volume == info->end.get() && !finishLineReached &&
               GameManager::CurrentState() == GameState::Gameplay) {
        finishLineReached = true;
        raceTime = RaceTimeManager::CurrentTime();
        if (GameManager* manager = GameManager::Instance()) manager->WinRace();
    }
}

float PlayerCar::RaceTime() const {
    return RaceTimeManager::LastRaceTime();
}

void PlayerCar::SetCurrentBody() {
    ++_bodiesSet;
}

void PlayerCar::ResetFromLastCheckpoint() {
    if (GameManager::CurrentState() != GameState::Gameplay) return;
    ++_resets;
}

void PlayerCar::AddHp(float value) {
    if (!(value > 0.0f)) return;
    const float before = hp;
    hp = std::min(hp + value, maxHp);
    OnHpChange.Invoke(hp - before);
}

void PlayerCar::Damage(float damage) {
    if (!(damage > 0.0f)) return;
    const float before = hp;
    if (shield > 0.0f) {
        shield -= damage;
        if (shield < 0.0f) {
            hp = std::max(0.0f, hp + shield);
            shield = 0.0f;
        }
    } else {
        hp = std::max(0.0f, hp - damage);
    }
    OnHpChange.Invoke(hp - before);
}

void PlayerCar::UpdateResetPoint(const Engine::Transform* point) {
    if (!point) return;
    _resetPosition = point->position();
    _resetRotation = point->rotation() * Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up());
}

// ---- what the recorder and the replay read and feed ---------------------------------------------

void PlayerCar::InputImer(float axisX) {
    steerInput = Engine::Mathf::Clamp(axisX, -1.0f, 1.0f);
}

void PlayerCar::ResetVelocity() {
    drifting = false;
    slipping = false;
    steerInput = 0.0f;
    if (rigid && !rigid->isKinematic()) {
        rigid->SetVelocity(transform()->forward() * rigid->velocity().magnitude());
        rigid->SetAngularVelocity(Engine::Vector3::zero());
    }
}

float PlayerCar::TimeSinceGroundedChange() const {
    return Engine::Time::time() - groundedChangeTime;
}

// ---- end of the recorder and replay block --------------------------------------------------------

ENGINE_REFLECT_BASES(PlayerCar, "Game.PlayerCar", BASES(RaceCar), FIELD(jumping), FIELD(drivenDistance), FIELD(hp),
                     FIELD(maxHp), FIELD(rigid), FIELD(autoDriveSpeed), FIELD(cameraTarget),
                     FIELD(cameraParents));

} // namespace Game
