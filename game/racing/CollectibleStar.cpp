/*
 * Spins a star and takes it off the road when a player or ghost car enters its trigger volume. The
 * handlers stay subscribed while the object is inactive, so the countdown can bring a collected
 * star back. The count is static, shared by all stars, and each star's countdown handler sets it
 * to zero.
 */
#include "game/racing/CollectibleStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/core/RaceFlow.h"
#include "game/race/sound/SoundManager.h"
#include "game/track/Layers.h"

namespace Game {

namespace {
constexpr float kSpinSpeed = 200.0f; // degrees per second
constexpr SoundManager::Sound kStarSounds[3] = {SoundManager::Sound::Star1, SoundManager::Sound::Star2,
                                                SoundManager::Sound::Star3};
} // namespace

void CollectibleStar::Awake() {
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &CollectibleStar::OnCountdownStart));
    RaceFlow::OnGameOver.Add(Engine::Delegate<void()>(this, &CollectibleStar::OnGameOver));
}

void CollectibleStar::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &CollectibleStar::OnCountdownStart));
    RaceFlow::OnGameOver.Remove(Engine::Delegate<void()>(this, &CollectibleStar::OnGameOver));
}

void CollectibleStar::ApplyRotation() {
    if (model) model->SetLocalRotation(Engine::Quaternion::Euler(90.0f, _angle, 0.0f));
}

void CollectibleStar::OnCountdownStart() {
    _angle = 0.0f;
    ApplyRotation();
    _collectedAmount = 0;
    gameObject()->SetActive(true);
}

void CollectibleStar::OnGameOver() {
    gameObject()->SetActive(false);
}

void CollectibleStar::Update() {
    _angle -= kSpinSpeed * Engine::Time::deltaTime();
    ApplyRotation();
}

void CollectibleStar::OnTriggerEnter(Engine::Collider* other) {
    if (!other) return;
    const int layer = other->gameObject()->layer();
    if (layer == Layers::Player()) {
        gameObject()->SetActive(false);
        // The count is read before it is raised: 0, 1 and 2 play Star1, Star2 and Star3, and the
        // fourth star starts over with Star1.
        if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(kStarSounds[_collectedAmount % 3], 0.3f, 1.0f, 0.0f);
        ++_collectedAmount;
    } else if (layer == Layers::Ghost()) {
        // Gone for the player as well until the next countdown; there is no sound and the count
        // stays as it is.
        gameObject()->SetActive(false);
    }
}

ENGINE_REFLECT_BASES(CollectibleStar, "Game.CollectibleStar", BASES(Engine::Component), FIELD(model));

} // namespace Game
