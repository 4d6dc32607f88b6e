/*
 * Counts the pictures that hold the shared stage and releases it when the last one lets go. The
 * component's enabled flag doubles as the mark that this picture holds the stage, so repeated
 * Setup or Release calls change the count only once. Presses are passed on to the stage as the
 * start and end of a drag.
 */
#include "game/showroom/CarPreview.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "game/showroom/CarPresentation.h"

namespace Game {

void CarPreview::Setup() {
    if (enabled()) return;
    SetEnabled(true);
    CarPresentation* stage = CarPresentation::Instance();
    if (carImage) {
        carImage->SetEnabled(true);
        carImage->SetTexture(stage ? stage->Setup() : nullptr);
    } else if (stage) {
        stage->Setup();
    }
    ++s_dependencies;
}

void CarPreview::Release() {
    if (!enabled()) return;
    SetEnabled(false);
    // A finger may still be down; its later release is then ignored.
    _pressed = false;
    if (carImage) {
        carImage->SetEnabled(false);
        carImage->SetTexture(nullptr);
    }
    if (--s_dependencies <= 0) {
        s_dependencies = 0;
        if (CarPresentation* stage = CarPresentation::Instance()) stage->Release();
    }
}

// A picture destroyed while enabled gives up its hold, which would otherwise stay in the count.
void CarPreview::OnDestroy() {
    if (enabled() && s_dependencies > 0) Release();
}

void CarPreview::OnPointerDown(Engine::PointerEventData& /*eventData*/) {
    _pressed = true;
    if (CarPresentation* stage = CarPresentation::Instance()) stage->StartControl();
}

void CarPreview::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    if (!_pressed) return; // the press began elsewhere: no tap on stale positions
    _pressed = false;
    if (CarPresentation* stage = CarPresentation::Instance()) stage->StopControl();
}

ENGINE_REFLECT_BASES(CarPreview, "Game.CarPreview", BASES(Engine::Component), FIELD(carImage));

} // namespace Game
