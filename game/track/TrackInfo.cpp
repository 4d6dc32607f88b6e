/*
 * Keeps the volumes of a track and its finish gate in step with their sizes and with the race.
 * Each size setter stores the value and passes it to a shared helper that shapes the box. The
 * countdown event decides whether the gate starts visible, and it is listened to only between
 * enable and disable.
 */
#include "game/track/TrackInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/RaceFlow.h"
#include "game/track/RaceHooks.h"
#include "game/track/SplineTrack.h"

namespace Game {

namespace {
void SizeBox(Engine::BoxCollider* box, const Engine::Vector3& size) {
    if (!box) return;
    box->SetSize(size);
    // The box stands on its frame's origin and reaches forward from half a unit behind it: size
    // (10, 4, 21) gives centre (0, 2, 10), so z runs from -0.5 to 20.5.
    box->SetCenter({0.0f, size.y / 2.0f, (size.z - 1.0f) / 2.0f});
}
} // namespace

void TrackInfo::OnEnable() {
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &TrackInfo::OnCountdownStart));
}

void TrackInfo::OnDisable() {
    // The delegate is built anew here, so it must name the same object and method as the one added
    // in OnEnable.
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &TrackInfo::OnCountdownStart));
}

void TrackInfo::OnCountdownStart() {
    // With a checkpoint the gate shows once the last lap reaches it.
    if (finishGate) finishGate->gameObject()->SetActive(!(checkpoint && checkpoint->gameObject()->activeSelf()));
}

void TrackInfo::ShowFinishGate() {
    if (finishGate) finishGate->gameObject()->SetActive(true);
}

void TrackInfo::SetCheckpointSize(const Engine::Vector3& size) {
    checkpointSize = size;
    SizeBox(checkpointCollider.get(), size);
}

void TrackInfo::SetEndSize(const Engine::Vector3& size) {
    endSize = size;
    SizeBox(endCollider.get(), size);
    // The gate follows the width alone: an x of 10 lifts it by 5 and scales it by 10 on every
    // axis.
    if (finishGate) {
        finishGate->SetLocalPosition(Engine::Vector3::up() * (size.x / 2.0f));
        finishGate->SetLocalScale(Engine::Vector3::one() * size.x);
    }
}

void TrackInfo::SetSutureSize(const Engine::Vector3& size) {
    sutureSize = size;
    SizeBox(sutureCollider.get(), size);
}

ENGINE_REFLECT_BASES(TrackInfo, "Game.TrackInfo", BASES(Engine::Component), FIELD(track), FIELD(start),
                     FIELD(checkpoint), FIELD(end), FIELD(finishGate), FIELD(suture), FIELD(checkpointCollider),
                     FIELD(endCollider), FIELD(sutureCollider), FIELD(laps), FIELD(gameOverDelay),
                     FIELD(startDistance), FIELD(startOffset), FIELD(checkpointDistance), FIELD(checkpointOffset),
                     FIELD(checkpointSize), FIELD(endDistance), FIELD(endOffset), FIELD(endSize),
                     FIELD(sutureDistance), FIELD(sutureOffset), FIELD(sutureSize));

} // namespace Game
