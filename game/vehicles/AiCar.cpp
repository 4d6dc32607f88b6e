/*
 * Drives an enemy car whose speed is held in km/h and divided by 3.6 wherever it becomes a
 * velocity. Update works per frame: it wakes the car near the player, puts it to sleep far away,
 * and handles wheels, smoke and the track position. FixedUpdate works per physics step: it picks
 * speed and yaw, writes them to the rigidbody and stores the results. The collision callbacks run
 * between steps, correct those stored values or replay them onto the body, and leave contact
 * counts that steer the next step. Damage turns the car into a wreck that physics moves, and
 * ResetStatus restores the starting state.
 */
#include "game/vehicles/AiCar.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/RaceFlow.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"
#include "game/track/Layers.h"
#include "game/track/SplineTrack.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"
#include "game/vehicles/LifeBar.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"
#include "game/vehicles/Skidmarks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game {

namespace {

using Engine::Vector3;

// Vectors shorter than 1e-5 give zero rather than a huge or undefined quotient, so callers can
// receive a direction of length 0.
Vector3 Normalised(const Vector3& v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Vector3::zero();
}

// The player car's nose is its transform's -z axis and its right is local -x.
Vector3 PlayerForward(const PlayerCar* car) { return -car->transform()->forward(); }
Vector3 PlayerRight(const PlayerCar* car) { return -car->transform()->right(); }

// RaceEnd counts too, so Update keeps the enemies going after the race has ended.
bool Playing() {
    const GameState state = RaceFlow::CurrentState();
    return state == GameState::Gameplay || state == GameState::RaceEnd;
}

// LookAt aims the bar's +z at the camera; the half turn then points +z away from it, so the bar is
// seen from its -z side.
void TurnLifeBar(Engine::Transform* bar) {
    const Engine::Transform* camera = RaceView::CameraTransform();
    if (!bar || !camera) return;
    bar->LookAt(camera->position());
    bar->Rotate(Vector3::up(), 180.0f);
}

} // namespace

void AiCar::Awake() {
    Enemy::Awake();
    _startPosition = transform()->position();
    _startRotation = transform()->eulerAngles();
    _skidmarkIds.fill(0);
    BuildWheels();
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &AiCar::OnGameOver));
}

// The parts are merged only while s_wheelMesh is empty, and the wheels then share that one mesh.
// With no usable part the method returns before touching the filters, so they keep the mesh they
// had.
void AiCar::BuildWheels() {
    if (!s_wheelMesh) {
        std::vector<Engine::CombineInstance> parts;
        for (const auto& mesh : wheelMeshes)
            if (mesh) parts.push_back({mesh, Engine::Matrix4x4::identity(), 0});
        if (parts.empty()) return;
        s_wheelMesh = std::make_shared<Engine::Mesh>();
        s_wheelMesh->SetName("AiCarWheel");
        // Identity matrices leave the vertices where the part meshes have them, so the parts must
        // already be modelled around a common origin.
        s_wheelMesh->CombineMeshes(parts, true);
    }
    for (const Wheel& wheel : wheels)
        if (wheel.meshFilter) wheel.meshFilter->SetSharedMesh(s_wheelMesh);
}

void AiCar::OnDestroy() {
    Enemy::OnDestroy();
    // The delegate has to name the same object and method as the one added in Awake, otherwise the
    // event would go on calling a destroyed car.
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &AiCar::OnGameOver));
}

void AiCar::OnGameOver() {
    // Done here as well as in Sleep because Sleep leaves a wreck's body alone; at game over wrecks
    // must freeze too.
    if (Engine::Rigidbody* body = Rigid()) body->SetIsKinematic(true);
    Sleep();
}

void AiCar::Trigger() {
    Enemy::Trigger();
    // A TrackMover is placed by its transform along the track, so physics must not move it; the
    // other types are driven through the body's velocity.
    if (Engine::Rigidbody* body = Rigid()) body->SetIsKinematic(type == Type::TrackMover);
    SetWheels(true);
    SetWeaponsActivated(true);
}

void AiCar::Sleep() {
    SetTriggered(false);
    // Asleep it keeps its place until it wakes (a wreck keeps falling).
    if (Engine::Rigidbody* body = Rigid(); body && !Damaged()) body->SetIsKinematic(true);
    SetWheels(false);
    SetWeaponsActivated(false);
    SetSmokeEmission(0.0f);
    CancelInvoke("EndCrash");
}

// Switched-off wheels also drop out of GroundedWheels and GetGroundNormal, which both test
// enabled().
void AiCar::SetWheels(bool active) {
    for (const Wheel& wheel : wheels)
        if (wheel.collider) wheel.collider->SetEnabled(active);
}

void AiCar::SetSmokeEmission(float emission) {
    if (smokeFront) smokeFront->emission().rateOverTime = Engine::ParticleSystem::MinMaxCurve(emission * 0.5f);
    if (smokeRear) smokeRear->emission().rateOverTime = Engine::ParticleSystem::MinMaxCurve(emission);
}

int AiCar::GroundedWheels() const {
    int grounded = 0;
    for (const Wheel& wheel : wheels)
        if (wheel.collider && wheel.collider->enabled() && wheel.collider->Grounded()) ++grounded;
    return grounded;
}

// Averages the normals of the touching wheels: (0, 1, 0) and (0.6, 0.8, 0) give about (0.32, 0.95,
// 0). With no wheel down the car's own up axis stands in, so slip and steering still have a plane
// to work in.
Vector3 AiCar::GetGroundNormal() {
    Vector3 sum = Vector3::zero();
    int grounded = 0;
    for (const Wheel& wheel : wheels) {
        if (!wheel.collider || !wheel.collider->enabled() || !wheel.collider->Grounded()) continue;
        sum += wheel.collider->GroundNormal();
        ++grounded;
    }
    if (grounded == 0) return transform()->up();
    return Normalised(sum / static_cast<float>(grounded));
}

// Returns the change of speed for one physics step, not per second; FixedUpdate adds it without
// multiplying by the step. The clamp also stops it overshooting: at speed 3 with target 0 and
// brakeDecel 5 the result is -3, which lands exactly on 0.
float AiCar::GetAcceleration() {
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return -_currentSpeed;
    if (Damaged()) return -car->brakeDecel;
    // Wall contacts hold an ordinary car down to slowSpeedThreshold; an elite one keeps its top
    // speed through them.
    float target = elite || _collisionContacts < 1 ? car->StraightTopSpeed() * topSpeedFactor : car->slowSpeedThreshold;
    const Vector3 toPlayer = car->transform()->position() - transform()->position();
    const float distance = toPlayer.magnitude();
    if (distance > stopRange) {
        target = 0.0f;
    } else if (Vector3::Dot(toPlayer, PlayerForward(car)) > 0.0f && (decelRange <= 0.0f || distance > decelRange)) {
        // Reached when the player is ahead of this car, seen along the player's nose: the target
        // then follows the player's speed. A decelRange of 0 or less applies this at any distance
        // up to stopRange.
        target = std::abs(car->CurrentSpeed()) * decelSpeedFactor;
    }
    return Engine::Mathf::Clamp(target - _currentSpeed, -car->brakeDecel, car->StraightAccel());
}

// Types other than Smasher aim decelRange ahead of the player along its travel. A Smasher aims
// beside the spot the player reaches in 0.2 s, with s choosing the side from where the player lies
// relative to the car's own travel.
Vector3 AiCar::GetTargetPosition() {
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return transform()->position();
    const Vector3 p = car->transform()->position();
    const Vector3 v = car->VelocityDir();
    if (type != Type::Smasher) return p + v * decelRange;
    const Vector3 q = p + v * car->CurrentSpeedMps() * 0.2f;
    const Vector3 position = transform()->position();
    const float s = Vector3::SignedAngle(p - position, _velocityDir, _groundNormal) >= 0.0f ? 1.0f : -1.0f;
    const Body* body = car->CurrentBody();
    const float w = body ? body->size.x : 0.0f;
    const Vector3 r = PlayerRight(car);
    // From ahead of the player the side is flipped and 2 is added to the offset. For a body 2 wide
    // that is 3 to one side, against 1 to the other side when coming from behind.
    if (Vector3::Dot(PlayerForward(car), position - p) > 0.0f) return q - r * s * (2.0f + w * 0.5f);
    return q + r * s * (w * 0.5f);
}

// The result is the local yaw rate that FixedUpdate eases towards, not a physical torque. The
// cases are ranked: a wall being touched, then the Smasher's target, then an obstacle ahead, then
// the Blocker's target.
float AiCar::GetTorque() {
    if (Damaged()) return 0.0f;
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return 0.0f;
    // Steering grows with speed, so a standing car does not spin on the spot: with a threshold of
    // 60, a speed of 30 gives half the steering.
    const float f = Engine::Mathf::Clamp(_currentSpeed / car->slowSpeedThreshold, 0.0f, 1.0f);
    // The sign is the opposite of the contact side, so the car turns away from the wall.
    if (_collisionSignX != 0) return f * maxTorque * static_cast<float>(-_collisionSignX);
    Engine::Transform* trans = transform();
    const Vector3 forward = trans->forward();
    if (type == Type::Smasher) {
        const float a = Vector3::SignedAngle(forward, GetTargetPosition() - trans->position(), trans->up());
        return f * Engine::Mathf::Clamp(a, -maxTorque, maxTorque);
    }
    const Vector3 centre = trans->position() - _velocityDir * bodySize.z * 0.5f;
    const Vector3 half{castExtents.x + bodySize.x * 0.5f, bodySize.y * 0.5f, 0.0f};
    Engine::RaycastHit hit;
    // The box has no depth and reaches as far as the car travels in one second plus castExtents.y:
    // at 72 km/h that is 20 plus the margin. It starts half a body length back, so obstacles
    // beside the nose are met too.
    if (Engine::Physics::BoxCast(centre, half, forward, hit, trans->rotation(), _currentSpeed / 3.6f + castExtents.y,
                                 car->SlipRayMask(), Engine::QueryTriggerInteraction::Ignore)) {
        // Projection needs a real plane, so a zero ground normal falls back to the raw hit normal.
        const Vector3 m = _groundNormal.magnitude() < Engine::Mathf::Epsilon
                              ? hit.normal()
                              : Vector3::ProjectOnPlane(hit.normal(), _groundNormal);
        // fmod keeps the sign and folds the angle to less than a quarter turn: 135 gives 45 and
        // -120 gives -30.
        const float a = std::fmod(Vector3::SignedAngle(forward, m, _groundNormal), 90.0f);
        return f * Engine::Mathf::Clamp(a, -maxTorque, maxTorque);
    }
    if (type == Type::Blocker) {
        const float a = Vector3::SignedAngle(forward, GetTargetPosition() - trans->position(), trans->up());
        return f * Engine::Mathf::Clamp(a, -0.5f, 0.5f);
    }
    return 0.0f;
}

void AiCar::Update() {
    Enemy::Update();
    if (!Playing()) return;
    PlayerCar* car = PlayerCar::Instance();
    if (!car) return;
    const float d2 = (car->transform()->position() - transform()->position()).sqrMagnitude();
    // Waking ends this frame's work; wheels and track movement start on the next one. sleepRange
    // has to be larger than range, otherwise a car between the two would wake and sleep on
    // alternate frames.
    if (!Triggered()) {
        if (d2 < range * range) Trigger();
        return;
    }
    if (d2 >= sleepRange * sleepRange) {
        Sleep();
        return;
    }
    UpdateWheels();
    TurnLifeBar(lifeBarTrans.get());
    if (lifeBar) lifeBar->UpdateHp(CurrentHp(), hp, 0.0f, false);
    if (type == Type::TrackMover && !Damaged() && track) {
        // The track position advances by metres per frame: 36 km/h over 0.02 s adds 0.2.
        _trackDistance += _currentSpeed / 3.6f * Engine::Time::deltaTime();
        // Past the end, the overshoot is carried on from circularDistance: with length 1000 and
        // circularDistance 200, 1003 becomes 203. A negative circularDistance means the track has
        // no loop.
        if (_trackDistance > track->length && circularDistance >= 0.0f)
            _trackDistance = _trackDistance - track->length + circularDistance;
        PlaceOnTrack();
    }
}

// If the track has no point for the distance, the car stays where it is.
void AiCar::PlaceOnTrack() {
    if (!track) return;
    if (auto point = track->GetPointAtDistance(_trackDistance))
        transform()->SetPositionAndRotation(point->position, point->rotation);
}

void AiCar::UpdateWheels() {
    PlayerCar* car = PlayerCar::Instance();
    const float stopSpeed = car ? car->stopSlidingSpeed : 10.0f;
    const bool skid = _allGrounded && _currentSpeed > stopSpeed && _slipping;
    // Smoke rises with the slip angle: 15 degrees gives half of maxSmokeEmission, 30 or more gives
    // all of it.
    SetSmokeEmission(skid ? maxSmokeEmission * std::min(1.0f, std::abs(_signedSlipAngle) / 30.0f) : 0.0f);
    const float dt = Engine::Time::deltaTime();
    Skidmarks* marks = Skidmarks::Instance();
    const size_t count = std::min<size_t>(wheels.size(), 4);
    for (size_t i = 0; i < count; ++i) {
        const Wheel& wheel = wheels[i];
        // The steering sign flips between gripping and skidding, and a wreck's wheels ease back to
        // straight. Only the first two wheels show this angle, so the front pair must come first
        // in the list.
        const float steer =
            Damaged() ? 0.0f : Engine::Mathf::Clamp(skid ? _signedSlipAngle : -_signedSlipAngle, -45.0f, 45.0f);
        _wheelAngles.x += _currentSpeed * 10.0f * dt;
        // The factor is capped at 1 so that a long frame, such as 0.2 s giving 1.4, lands on the
        // target instead of beyond it.
        _wheelAngles.y += (steer - _wheelAngles.y) * Engine::Mathf::Clamp(7.0f * dt, 0.0f, 1.0f);
        if (!wheel.collider) continue;
        if (marks) {
            const float intensity = skid && wheel.collider->Grounded() ? 0.5f : 0.0f;
            // Called with intensity 0 as well, and the returned id is passed back in on the next
            // frame, so each wheel keeps its own running id.
            _skidmarkIds[i] = marks->AddSkidMark(wheel.collider->GetGroundPosition(), wheel.collider->GroundNormal(),
                                                 intensity, _skidmarkIds[i]);
        }
        if (wheel.trans) {
            wheel.trans->SetPosition(wheel.collider->GetPosition(false));
            wheel.trans->SetLocalRotation(
                Engine::Quaternion::Euler(_wheelAngles.x, i < 2 ? -_wheelAngles.y : 0.0f, 0.0f));
        }
    }
}

// The fields written at the end, such as _allGrounded and _groundNormal, still hold the previous
// step's values until then, and the code above relies on that. Moving those assignments up would
// change the downforce and the weapon switching.
void AiCar::FixedUpdate() {
    if (!Triggered()) return;
    Engine::Rigidbody* body = Rigid();
    PlayerCar* car = PlayerCar::Instance();
    if (!body || !car) return;
    Engine::Transform* trans = transform();
    const float step = Engine::Time::fixedDeltaTime();
    const int grounded = GroundedWheels();
    const Vector3 n = GetGroundNormal();
    const Vector3 forward = trans->forward();
    // Measured before _velocityDir is turned towards the nose below, so it is the slip the car
    // entered this step with.
    const float sigma = Vector3::SignedAngle(_velocityDir, forward, n);
    const bool alive = !Damaged();
    const bool mover = type == Type::TrackMover;

    // With at least three wheels down the push follows the car's own axis and presses it onto
    // banked or steep ground; otherwise it follows the world's vertical.
    const Vector3 down = (_allGrounded ? trans->up() : Vector3::up()) * Engine::Physics::gravity().y * car->downforceFactor;
    if (!body->isKinematic()) body->AddForce(down, Engine::ForceMode::Acceleration);

    if (grounded >= 3 || (mover && alive)) {
        _currentSpeed = std::max(0.0f, _currentSpeed + GetAcceleration());
        // Travel follows the nose gradually: at a step of 0.02 s it closes 12% of the gap, and the
        // part left over is the slip angle.
        _velocityDir = Vector3::Slerp(_velocityDir, forward, 6.0f * step);
        if (!body->isKinematic()) body->SetVelocity(_velocityDir * _currentSpeed / 3.6f);
    } else if (alive) {
        // In the air physics bends the direction but the stored speed is imposed, so a jump
        // neither gains nor loses speed.
        _velocityDir = Normalised(body->velocity());
        body->SetVelocity(_velocityDir * _currentSpeed / 3.6f);
    } else {
        // A wreck off its wheels belongs to physics; its motion is only read back, so the stored
        // values are right when it lands on them.
        _velocityDir = Normalised(body->velocity());
        _currentSpeed = body->velocity().magnitude() * 3.6f;
    }

    const float t = GetTorque();
    Vector3 w = trans->InverseTransformDirection(body->angularVelocity());
    const float k = Engine::Mathf::Clamp(6.0f * step, 0.0f, 1.0f);
    if (grounded >= 3) {
        _jumping = false;
        w.y += (t - w.y) * k;
    } else if (alive) {
        float ze = trans->eulerAngles().z;
        float inUse = ze;
        if (_jumping) {
            // Roll is tracked without wrapping so that a flip can count past 360. From a stored
            // 350, a reading of 10 is taken as 370 and adds 20; from 10, a reading of 350 is taken
            // as -10 and subtracts 20.
            const float a = std::fmod(std::fmod(_jumpAngleZ, 360.0f) + 360.0f, 360.0f);
            if (ze < 90.0f && a > 270.0f)
                ze += 360.0f;
            else if (ze > 270.0f && a < 90.0f)
                ze -= 360.0f;
            _jumpAngleZ += ze - a;
            inUse = _jumpAngleZ;
        } else {
            // On the first airborne step the roll rate decides whether to flip: 0.9 truncates to 0
            // and means none, 1.4 or more than that means one full turn in that direction.
            const float s = Engine::Mathf::Clamp(std::trunc(w.z), -1.0f, 1.0f);
            const float a = s * 360.0f + ze;
            _jumping = true;
            _jumpAngleZ = ze;
            const float rad = a * Engine::Mathf::Deg2Rad;
            // Bends the goal towards the nearest upright roll. Without a flip, 90 leads to 0, 270
            // leads to 360, and 30 leads to about 18.
            const float c = std::sin(rad) >= 0.0f ? std::cos(rad) - 1.0f : 1.0f - std::cos(rad);
            _desiredAngleZ = a + c * 90.0f;
        }
        // Pitch and yaw are calmed only when neither wheels nor body touch the ground, so a car
        // resting on its side can still be turned by the contact.
        if (grounded == 0 && _groundContacts == 0) {
            w.x += (0.0f - w.x) * k;
            w.y += (0.0f - w.y) * k;
        }
        // Covers a tenth of the remaining roll per step: 90 degrees left at a 0.02 s step gives
        // about 7.85 rad/s, or 9 degrees in this step.
        w.z = (_desiredAngleZ - inUse) * Engine::Mathf::Deg2Rad / step / 10.0f;
    }
    // Kept in local axes, so UndoContact can reapply it after the car has turned.
    _currentTorque = w;
    if (!body->isKinematic()) body->SetAngularVelocity(trans->TransformDirection(w));

    // Compares with the previous step's _allGrounded, so weapons are switched only when grounding
    // changes, and landing never rearms a wreck.
    if (grounded < 3 && _allGrounded) {
        SetWeaponsActivated(false);
    } else if (grounded >= 3 && !_allGrounded) {
        SetWeaponsActivated(alive);
    }
    _allGrounded = grounded >= 3;
    _groundNormal = n;
    _grounded = grounded >= 1;
    _signedSlipAngle = sigma;
    _slipping = grounded >= 3 && std::abs(sigma) > car->stopSlidingAngle;
}

// ---- collisions ------------------------------------------------------------------------------------

void AiCar::UndoContact() {
    // Overwrites what the contact did to the body with the motion stored by the last step, so the
    // hit does not deflect the car. A kinematic body has no such motion to restore.
    Engine::Rigidbody* body = Rigid();
    if (!body || body->isKinematic()) return;
    body->SetVelocity(_velocityDir * _currentSpeed / 3.6f);
    body->SetAngularVelocity(transform()->TransformDirection(_currentTorque));
}

void AiCar::WallTest(const Engine::Collision& collision, const Vector3& n, bool count) {
    // Surfaces within 60 degrees of the ground normal count as drivable slopes, not walls.
    if (Vector3::Angle(n, _groundNormal) <= 60.0f || collision.contactCount() == 0) return;
    const Vector3 local = transform()->InverseTransformPoint(collision.GetContact(0).point());
    _collisionSignX = local.x > 0.0f ? 1 : (local.x < 0.0f ? -1 : 0);
    // Stay contacts only refresh the side. A new contact also counts, brakes, and cancels the
    // pending EndCrash that would clear the side while the car is touching again.
    if (!count) return;
    _collisionContacts += 1;
    if (PlayerCar* car = PlayerCar::Instance()) _currentSpeed = std::max(0.0f, _currentSpeed - car->collisionEnterDecel);
    CancelInvoke("EndCrash");
}

void AiCar::AfterContact(const Engine::Collision& /*collision*/, bool ground, bool hitting) {
    if (!_grounded || Damaged() || ground) return;
    Engine::Rigidbody* body = Rigid();
    if (elite && !hitting) {
        UndoContact();
    } else if (hitting && body && !body->isKinematic()) {
        _currentTorque = {0.0f, -static_cast<float>(_collisionSignX) * maxTorque, 0.0f};
        Vector3 velocity = body->velocity();
        // Dropping the part along the ground normal keeps a wall from throwing the car upwards:
        // (10, 3, 0) on level ground becomes (10, 0, 0).
        velocity -= Vector3::Project(velocity, _groundNormal);
        body->SetVelocity(velocity);
        body->SetAngularVelocity(transform()->TransformDirection(_currentTorque));
        _velocityDir = Normalised(velocity);
    }
}

void AiCar::OnCollisionEnter(const Engine::Collision& collision) {
    PlayerCar* car = PlayerCar::Instance();
    Engine::Rigidbody* body = Rigid();
    if (!car || !body) return;
    const Vector3 n = collision.contactCount() > 0 ? collision.GetContact(0).normal() : Vector3::zero();
    // Near 180 the car runs straight into the surface; a missing normal or a standing car gives 0.
    const float a = n.sqrMagnitude() > 0.0f && _velocityDir.sqrMagnitude() > 0.0f ? Vector3::Angle(n, _velocityDir) : 0.0f;
    const int layer = collision.gameObject() ? collision.gameObject()->layer() : -1;
    const bool ground = Layers::Contains(car->GroundMask(), layer);
    const bool hitting = Layers::Contains(car->HittingMask(), layer);
    if (layer == Layers::Player()) {
        // _crashingPlayer lets one crash hurt both cars once, however many contacts it produces.
        if (!_crashingPlayer && !Damaged()) {
            const Vector3 point = collision.contactCount() > 0 ? collision.GetContact(0).point() : transform()->position();
            if (SoundManager* sounds = SoundManager::Instance()) {
                // The angle counts squared: head-on at 100 km/h plays at full volume, a 90 degree
                // scrape at the same speed at a quarter.
                const float volume = Engine::Mathf::Clamp((a / 180.0f) * (a / 180.0f) * _currentSpeed / 100.0f, 0.0f, 1.0f);
                sounds->Play(SoundManager::Sound::Crash, volume, SoundManager::RandomPitch(0.5f, 1.2f), point);
            }
            VibrationManager::Haptic(VibrationManager::HapticTypes::RigidImpact);
            char line[160];
            std::snprintf(line, sizeof line, "Enemy %s rams the player car", gameObject()->name().c_str());
            Engine::Debug::Log(line);
            const bool boosting = car->BoostingFactor() > 0.0f;
            const Vector3 velocity = car->rigid ? car->rigid->velocity() : collision.impulse();
            const float own = static_cast<float>(damage);
            // Boosting favours the player: with a damage of 20 the enemy takes 40 and the player
            // 10, instead of 20 each.
            Damage(point, velocity, boosting ? own * 2.0f : own, true, false);
            car->Damage(boosting ? own * 0.5f : own);
            CancelInvoke("EndCrashingPlayer");
        }
        _velocityDir = Normalised(body->velocity());
        _crashingPlayer = true;
        _playerContacts += 1;
    } else if (ground) {
        // FixedUpdate reads this count to tell a car lying on its body from one in free flight.
        _groundContacts += 1;
    } else if (hitting && type != Type::TrackMover) {
        WallTest(collision, n, true);
        _velocityDir = Normalised(body->velocity());
    } else {
        UndoContact();
    }
    AfterContact(collision, ground, hitting);
}

void AiCar::OnCollisionStay(const Engine::Collision& collision) {
    PlayerCar* car = PlayerCar::Instance();
    Engine::Rigidbody* body = Rigid();
    if (!car || !body) return;
    const Vector3 n = collision.contactCount() > 0 ? collision.GetContact(0).normal() : Vector3::zero();
    const int layer = collision.gameObject() ? collision.gameObject()->layer() : -1;
    const bool ground = Layers::Contains(car->GroundMask(), layer);
    const bool hitting = Layers::Contains(car->HittingMask(), layer);
    if (hitting) {
        WallTest(collision, n, false);
        _velocityDir = Normalised(body->velocity());
    } else {
        const Vector3 forward = transform()->forward();
        // Brakes when the surface faces the nose within 45 degrees, or when no normal is known.
        // Level ground under the car is at 90 degrees and does not slow it. The loss repeats for
        // as long as the contact lasts.
        const bool into = n.sqrMagnitude() == 0.0f || Vector3::Angle(forward, -n) < 45.0f;
        if (into && type != Type::TrackMover) _currentSpeed = std::max(0.0f, _currentSpeed - car->collisionEnterDecel);
    }
    AfterContact(collision, ground, hitting);
}

void AiCar::OnCollisionExit(const Engine::Collision& collision) {
    PlayerCar* car = PlayerCar::Instance();
    const int layer = collision.gameObject() ? collision.gameObject()->layer() : -1;
    if (layer == Layers::Player()) {
        // The counts stop at 0 because an exit can arrive without a counted entry, for example
        // from a slope that WallTest ignored or after ResetStatus cleared them.
        _playerContacts = std::max(0, _playerContacts - 1);
        if (_playerContacts == 0) {
            CancelInvoke("EndCrashingPlayer");
            Invoke("EndCrashingPlayer", [this] { _crashingPlayer = false; }, 0.2f);
        }
    } else if (car && Layers::Contains(car->GroundMask(), layer)) {
        _groundContacts = std::max(0, _groundContacts - 1);
    } else if (car && Layers::Contains(car->HittingMask(), layer)) {
        _collisionContacts = std::max(0, _collisionContacts - 1);
        if (_collisionContacts == 0) {
            CancelInvoke("EndCrash");
            // The side is held for 0.2 s after the last wall contact, so the car keeps turning
            // away a little longer.
            Invoke("EndCrash", [this] { _collisionSignX = 0; }, 0.2f);
        }
    }
}

// ---- damage ----------------------------------------------------------------------------------------

void AiCar::Damage(const Vector3& point, const Vector3& velocity, float blow, bool manually, bool melee) {
    // State and mass must be read before the base call, which can wreck the car and change its
    // mass. A drop from 1500 to 600 scales the wheel forces by 0.4.
    const bool wasAlive = !Damaged();
    Engine::Rigidbody* rigid = Rigid();
    const float massBefore = rigid ? rigid->mass() : 0.0f;
    Enemy::Damage(point, velocity, blow, manually, melee);
    // The wreck's body is lighter than the car's; its wheels push it in proportion.
    if (wasAlive && Damaged() && rigid && massBefore > 0.0f) SetWheelForceScale(rigid->mass() / massBefore);
    if (lifeBar) lifeBar->Blink();
    if (lifeBarObj) lifeBarObj->SetActive(true);
    if (!Damaged()) return;
    if (Engine::Rigidbody* body = Rigid()) {
        // A kinematic body ignores forces, so this comes before the push. It also frees a
        // TrackMover, which Update stops placing on the track once it is damaged.
        body->SetIsKinematic(false);
        body->AddForceAtPosition(velocity * 10.0f, point, Engine::ForceMode::Acceleration);
    }
    // Later hits still push the wreck, but only the one that destroyed the car schedules the
    // explosion.
    if (wasAlive) {
        CancelInvoke("Explode");
        Invoke("Explode", [this] { Explode(); }, 0.1f);
    }
}

void AiCar::SetWheelForceScale(float scale) {
    for (const Wheel& wheel : wheels)
        if (wheel.collider) wheel.collider->forceScale = scale;
}

// The push acts along the car's own up axis at a point 5 behind its origin, so it lifts the tail
// and tips the wreck over its nose.
void AiCar::Explode() {
    Engine::Transform* trans = transform();
    if (Engine::Rigidbody* body = Rigid())
        body->AddForceAtPosition(trans->TransformDirection({0.0f, 1000.0f, 0.0f}),
                                 trans->TransformPoint({0.0f, 0.0f, -5.0f}), Engine::ForceMode::Acceleration);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->Play(SoundManager::Sound::Explosion, trans);
    if (explosion) explosion->Play();
}

// The transform is placed first because the body's pose, the travel direction and the ground
// normal are all taken from it. The body stays kinematic until Trigger decides otherwise.
void AiCar::ResetStatus() {
    Enemy::ResetStatus();
    Engine::Transform* trans = transform();
    if (type == Type::TrackMover && track) {
        _trackDistance = trackDistance;
        PlaceOnTrack();
    } else {
        trans->SetPositionAndRotation(_startPosition, Engine::Quaternion::Euler(_startRotation));
    }
    for (const Wheel& wheel : wheels) {
        if (!wheel.trans || !wheel.collider) continue;
        wheel.trans->SetPosition(wheel.collider->GetPosition(true));
        wheel.trans->SetLocalRotation(Engine::Quaternion::identity());
    }
    if (Engine::Rigidbody* body = Rigid()) {
        body->SetIsKinematic(true);
        body->SetPosition(trans->position());
        body->SetRotation(trans->rotation());
    }
    // Without a name this drops all pending calls, so an explosion or a contact timer from the
    // previous run cannot fire after the reset.
    CancelInvoke();
    _velocityDir = trans->forward();
    _currentSpeed = 0.0f;
    _signedSlipAngle = 0.0f;
    // Starting as grounded means the first step sees no landing; if fewer than three wheels touch
    // then, it counts as a take-off and switches the weapons off.
    _grounded = _allGrounded = true;
    _slipping = false;
    _currentTorque = Vector3::zero();
    _groundNormal = trans->up();
    _jumpAngleZ = _desiredAngleZ = 0.0f;
    _groundContacts = _playerContacts = _collisionContacts = _collisionSignX = 0;
    _crashingPlayer = false;
    _jumping = false;
    _wheelAngles = Vector3::zero();
    SetWheelForceScale(1.0f);
    SetSmokeEmission(0.0f);
    if (lifeBarObj) lifeBarObj->SetActive(false);
}

ENGINE_REFLECT_ENUM(AiCar::Type, "Game.AiCar+Type", VALUE(Smasher), VALUE(Racer), VALUE(Blocker), VALUE(TrackMover));
ENGINE_REFLECT(AiCar::Wheel, "Game.AiCar+Wheel", FIELD(trans), FIELD(collider), FIELD(meshFilter));
// Lists the configured fields only; running state such as _currentSpeed is left out and is set up
// again by ResetStatus.
ENGINE_REFLECT_BASES(AiCar, "Game.AiCar", BASES(Enemy), FIELD(damage), FIELD(maxTorque), FIELD(topSpeedFactor),
                     FIELD(decelSpeedFactor), FIELD(range), FIELD(stopRange), FIELD(decelRange), FIELD(sleepRange),
                     FIELD(bodySize), FIELD(castExtents), FIELD(type), FIELD(track), FIELD(trackDistance),
                     FIELD(circularDistance), FIELD(wheels), FIELD(lifeBar), FIELD(lifeBarObj), FIELD(lifeBarTrans),
                     FIELD(smokeFront), FIELD(smokeRear), FIELD(explosion), FIELD(maxSmokeEmission),
                     FIELD(wheelMeshes));

} // namespace Game
