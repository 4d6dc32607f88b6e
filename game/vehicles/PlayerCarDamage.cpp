// The player car's contacts, crashes, health and shield. The car sets its own velocity each physics
// step, so its contacts decide how a hit changes its direction, speed and spin: the ground keeps it
// running along it, obstacles crash it (speed, health, a turn away or a bounce back), and a glancing hit
// in a slip becomes a slide along the obstacle.
#include "game/vehicles/PlayerCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/RaceFlow.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/racing/Bouncer.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"
#include "game/track/Layers.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Engine::Vector3;

namespace {

float Sign(float value) {
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

} // namespace

// ---- Contacts ----

float PlayerCar::CrashStrength(float hitAngle, float speed) {
    return (hitAngle / 180.0f) * (hitAngle / 180.0f) * std::fabs(speed) / 100.0f;
}

void PlayerCar::HandleContact(const Engine::Collision& collision, bool begins) {
    if (RaceFlow::CurrentState() == GameState::Menu || !rigid || collision.contactCount() < 1) return;
    const Engine::Collider* other = collision.collider();
    if (!other) return;
    const int layer = other->gameObject()->layer();
    const bool ground = Layers::Contains(GroundMask(), layer);
    const bool obstacle = Layers::Contains(HittingMask(), layer);
    const bool destroyable = destroyableMask != 0 && Layers::Contains(destroyableMask, layer);
    const Engine::ContactPoint& contact = collision.GetContact(0);
    const Vector3 cn = contact.normal();
    const Vector3 n = GroundNormal();
    Engine::Transform* trans = transform();
    const Vector3 p = trans->position();
    const float f = Angle(cn, _velocityDir);
    const float e = Angle(cn, trans->forward());
    const bool ahead = Vector3::Dot(contact.point() - p, rigid->velocity()) > 0.0f;
    const bool frontalStatic = obstacle && _allGrounded && !collision.rigidbody() && e < 45.0f;
    const float speedSign = _currentSpeed >= 0.0f ? 1.0f : -1.0f;

    if (begins && ground) {
        _groundContacts = std::max(1, _groundContacts + 1);
        if (Angle(cn, n) > 5.0f) _weightTransfer = 0.0f;
    }
    // A bouncer's throw keeps the spin and the direction it gave.
    if (_allGrounded && !Bouncer::Bouncing()) {
        // A destroyable or a wall adds no spin; any other hit no turn about the ground normal. A wall's
        // push acts high on the body, far above the low centre of mass: the roll it gave would tip the car
        // up the wall.
        const bool wall = obstacle && Angle(cn, n) >= 60.0f;
        rigid->SetAngularVelocity(destroyable || wall ? trans->TransformDirection(_currentTorque)
                                                      : Planar(rigid->angularVelocity(), n));
        if (ground && f < 165.0f && ahead) {
            _velocityDir = Planar(_velocityDir, cn);
            rigid->SetVelocity(_velocityDir * (_currentSpeed / 3.6f));
        } else if (begins && collision.rigidbody()) {
            _velocityDir = Planar(_velocityDir, n);
            rigid->SetVelocity(_velocityDir * (_currentSpeed / 3.6f));
        } else {
            Vector3 velocity = Planar(rigid->velocity(), n);
            if (wall) {
                // Along the wall, not into it: the solver stops the contact point, not the body, so what
                // is left of the approach would press the car into the wall again next step.
                const Vector3 away = Normalise(Planar(cn, n));
                velocity = velocity - away * std::min(0.0f, Vector3::Dot(velocity, away));
            }
            rigid->SetVelocity(velocity);
            _velocityDir = Normalise(velocity) * speedSign;
        }
    }
    // A contact more like a floor is no crash.
    if (!obstacle || Angle(cn, n) < 60.0f) return;
    if (!begins) {
        _crashing = true;
        UpdateCollision(contact.point());
        return;
    }
    if (_drifting) _crashedDrift = true;
    if (!_crashing) {
        const float q = CrashStrength(f, _currentSpeed);
        _currentSpeed -= q * collisionEnterDecel;
        _crashing = true;
        ++_crashesCount;
        RaceEventManager::Trigger(RaceEvent::Type::Crash, RaceEvent::State::Start);
        VibrationManager::Haptic(VibrationManager::HapticTypes::SoftImpact);
        if (SoundManager* sound = SoundManager::Instance())
            sound->Play(SoundManager::Sound::Crash, std::min(q, 1.0f), SoundManager::RandomPitch(0.5f, 1.2f),
                        contact.point());
        Damage(collisionDamage);
        const Vector3 nose = -trans->forward();
        if (frontalStatic) {
            if (q <= 1.0f && EffectiveSlipping()) {
                // Glances off along the obstacle.
                const Vector3 t = Normalise(Planar(Planar(_velocityDir, cn), n));
                const Vector3 w = Normalise(Planar(cn, n));
                _crashedDrift = true;
                _sliding = true;
                _slideStartTime = Engine::Time::time();
                _currentSpeed = std::max(stopSlidingSpeed, _currentSpeed);
                _velocityDir = Normalise(t + w * q);
            } else {
                // Bounces back: the negative speed drives it backwards.
                _drifting = _sliding = false;
                _currentSpeed = -std::max(slowSpeedThreshold, CurrentAccel() * 0.5f / Engine::Time::fixedDeltaTime());
                _velocityDir = nose;
            }
        } else if (_allGrounded && _slipAngle > 45.0f && EffectiveDrifting()) {
            _velocityDir = nose;
        }
        rigid->SetVelocity(_velocityDir * (_currentSpeed / 3.6f));
    }
    DropRecentRewindTarget();
    ++_collisionContacts;
    UpdateCollision(contact.point());
}

void PlayerCar::UpdateCollision(const Vector3& point) {
    Engine::Transform* trans = transform();
    const Vector3 local = trans->InverseTransformPoint(point);
    _collisionSignX = static_cast<int>(Sign(local.x));
    _collisionSignZ = static_cast<int>(Sign(local.z));
    if (crashParticle) {
        // Sparks on the side of the contact.
        crashParticle->transform()->SetPosition(
            trans->TransformPoint(_centerOfMass + Vector3::right() * static_cast<float>(_collisionSignX)));
        crashParticle->emission().enabled = true;
        if (!crashParticle->isPlaying()) crashParticle->Play();
    }
    CancelInvoke("CrashEnd");
}

void PlayerCar::CrashEnd() {
    _collisionSignX = _collisionSignZ = 0;
    _crashing = false;
}

void PlayerCar::OnCollisionEnter(const Engine::Collision& collision) {
    HandleContact(collision, true);
}

void PlayerCar::OnCollisionStay(const Engine::Collision& collision) {
    HandleContact(collision, false);
}

void PlayerCar::OnCollisionExit(const Engine::Collision& collision) {
    if (RaceFlow::CurrentState() == GameState::Menu) return;
    const Engine::Collider* other = collision.collider();
    if (!other) return;
    const int layer = other->gameObject()->layer();
    // An end reported without its beginning (the contact began before a reset) counts nothing.
    if (Layers::Contains(GroundMask(), layer)) _groundContacts = std::max(0, _groundContacts - 1);
    if (Layers::Contains(HittingMask(), layer)) {
        const bool last = _collisionContacts <= 1;
        _collisionContacts = std::max(0, _collisionContacts - 1);
        if (last) {
            if (crashParticle) crashParticle->emission().enabled = false;
            CancelInvoke("CrashEnd");
            Invoke("CrashEnd", [this] { CrashEnd(); }, 0.2f);
            RaceEventManager::Trigger(RaceEvent::Type::Crash, RaceEvent::State::End);
        }
    }
}

// ---- Health and shield ----

void PlayerCar::AddHp(float value) {
    if (!(value > 0.0f)) return;
    const float before = _currentHp;
    _currentHp = std::min(_currentHp + value, static_cast<float>(_maxHp));
    OnHpChange.Invoke(_currentHp - before);
}

void PlayerCar::AddMaxHp(int hp) {
    if (_maxHp <= 0) return;
    _maxHp = std::max(0, _maxHp + hp);
    AddHp(static_cast<float>(hp));
}

void PlayerCar::AddShield(float value) {
    if (_maxHp <= 0) return;
    _currentShield += value;
}

void PlayerCar::Damage(float damage) {
    if (!(damage > 0.0f)) return;
    const float before = _currentHp;
    if (_currentShield > 0.0f) {
        _currentShield -= damage;
        if (_currentShield < 0.0f) {
            _currentHp = std::max(0.0f, _currentHp + _currentShield);
            _currentShield = 0.0f;
        }
    } else {
        _currentHp = std::max(0.0f, _currentHp - damage);
    }
    OnHpChange.Invoke(_currentHp - before);
}

} // namespace Game
