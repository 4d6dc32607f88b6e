/*
 * Maps a reward's claim state to icons, transparency and frame shine, and answers for the amount
 * on its face, using the face cards that ItemCard provides.
 */
#include "game/menus/RewardItemCard.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ShineEffect.h"
#include "game/menus/CarCard.h"
#include "game/menus/CurrencyCard.h"
#include "game/menus/PartCard.h"

namespace Game {

ENGINE_REFLECT_BASES(RewardItemCard, "Game.RewardItemCard", BASES(ItemCard), FIELD(canvasGroup), FIELD(lockIcon),
                     FIELD(checkIcon), FIELD(getTip), FIELD(zoomAnimation));

namespace {

void ShowObject(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

void RewardItemCard::SetStatus(Status status) {
    _status = status;
    ShowObject(lockIcon, status == Status::Locked);
    ShowObject(checkIcon, status == Status::Granted);
    ShowObject(getTip, status == Status::Available);
    if (canvasGroup) canvasGroup->SetAlpha(status == Status::Granted ? 0.5f : 1.0f);
    // Only a granted reward goes on to the shine. The type is checked first so that just the face
    // matching the item is asked for; boxes and currencies have no shine to stop here.
    if (status != Status::Granted) return;
    if (Type() == ItemType::Part) {
        if (PartCard* face = GetPartCard(); face && face->frameShiny) face->frameShiny->Stop();
    } else if (Type() == ItemType::Car) {
        if (CarCard* face = GetCarCard(); face && face->frameShiny) face->frameShiny->Stop();
    }
}

void RewardItemCard::SetZooming(bool zooming) {
    // Recorded even without an animation, so Zooming() reports the requested state, not whether
    // something is playing.
    _zooming = zooming;
    if (!zoomAnimation) return;
    if (zooming) {
        zoomAnimation->Play();
    } else {
        zoomAnimation->Stop();
        // A stopped pulse leaves its pose: the card goes back to its own size.
        transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

int RewardItemCard::Amount() const {
    if (Type() != ItemType::Currency) return 1;
    // Being const, this only reads the currency face; while there is none, the amount is 0.
    const CurrencyCard* face = MadeCurrencyCard();
    return face ? face->Amount() : 0;
}

} // namespace Game
