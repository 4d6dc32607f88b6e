/*
 * Shows one car, the player's or a ghost's, on the 3D stage with its numbers, stars and owner. The
 * ShowCar calls store the car, body and ghost in static state, so they work before the window
 * exists; Refresh then reads that state and asks the stage for its picture. A ghost has to be
 * stored before the car's ShowCar, which may refresh at once. The window owns the body: it is made
 * in ShowCar and destroyed when the window is hidden or another car is opened.
 */
#include "game/showroom/FullCarPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarPerf.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PerfSystem.h"
#include "game/garage/VisualSystem.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/showroom/FullCarPresentation.h"
#include "game/track/Layers.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/BodyAttachments.h"
#include "game/vehicles/PlayerCar.h"

#include <span>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(FullCarPreview, "Game.FullCarPreview", BASES(Vantrel::UI::ModalWindow), FIELD(playerLabel),
                     FIELD(nameLabel), FIELD(rarityLabel), FIELD(typeLabel), FIELD(rarityTag), FIELD(stars),
                     FIELD(speedLabel), FIELD(hpLabel), FIELD(meleeLabel), FIELD(rangedLabel), FIELD(unlockTip),
                     FIELD(carImage));

namespace {

Engine::Ref<FullCarPreview> s_previewInstance;

void SetNumber(const Engine::Ref<Vantrel::UI::Label>& label, float value) {
    if (label) label->SetTextDirectly(Engine::Format("{0:N0}", value));
}

// The reference is emptied together with the destruction, so later checks of the body see none. An
// empty one is accepted.
void DestroyBody(Engine::Ref<Body>& body) {
    if (body) Engine::Object::Destroy(body->gameObject());
    body.Reset();
}

// The back button reaches the window through its designer event.
[[maybe_unused]] const bool s_previewCommandsRegistered = [] {
    Vantrel::Events::EventCommandRegistry::Instance().Register<&FullCarPreview::OnBackClick>("Game.FullCarPreview",
                                                                                           "OnBackClick");
    return true;
}();

} // namespace

FullCarPreview* FullCarPreview::Instance() {
    if (s_previewInstance) return s_previewInstance.get();
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    // A missing service, a missing window or one of another type gives null. Nothing is kept then,
    // so the next call looks again.
    auto* window = ui ? dynamic_cast<FullCarPreview*>(ui->GetWindow(std::string(WindowKey))) : nullptr;
    s_previewInstance = window;
    return window;
}

// Builds the new body before the window opens, because Refresh hands it to the stage. A null car
// opens the upgrade popup instead and leaves the stored car and body alone.
void FullCarPreview::ShowCar(const std::shared_ptr<CarModel>& car, const std::shared_ptr<VisualProfile>& profile) {
    if (!car) {
        UIManager::ShowUpgradePopup("");
        return;
    }
    s_car = car;
    // A body left from an opening that never showed makes way for the new one.
    if (FullCarPresentation* stage = FullCarPresentation::Instance(); stage && stage->Car() == s_body.get())
        stage->Release();
    // Comes after the stage's Release, which still hides the body it holds. That Release is also
    // what lets the next Setup take the new body.
    DestroyBody(s_body);
    // The body stands on its own in the scene: it is made under a holder that is then let go.
    Engine::GameObject* holder = Engine::GameObject::Create("FullCarPreviewBody");
    s_body = Body::Load(car->configId, Layers::Player(), holder->transform());
    // The body must leave the holder before the holder is destroyed, or it would go with it; true
    // keeps its place in the world.
    if (s_body) s_body->transform()->SetParent(nullptr, true);
    Engine::Object::Destroy(holder);
    if (Body* body = s_body.get()) {
        // It may drop onto the platform and tilt, but neither slide nor turn.
        auto* rigid = body->gameObject()->AddComponent<Engine::Rigidbody>();
        // Without a player car the new rigidbody keeps its default mass and interpolation.
        if (PlayerCar* player = PlayerCar::Instance(); player && player->rigid) {
            rigid->SetMass(player->rigid->mass());
            rigid->SetInterpolation(player->rigid->interpolation());
        }
        // A body alone has only its wheels' colliders; a box of its size lets it rest on the platform.
        auto* box = body->gameObject()->AddComponent<Engine::BoxCollider>();
        box->SetSize(body->size);
        // The box is raised by half its height so that its underside lies at the body's origin: a
        // height of 1.4 gives a centre at 0.7 and a box from 0 to 1.4.
        box->SetCenter({0.0f, body->size.y / 2.0f, 0.0f});
        rigid->SetConstraints(Engine::RigidbodyConstraints::FreezePositionX |
                              Engine::RigidbodyConstraints::FreezePositionZ |
                              Engine::RigidbodyConstraints::FreezeRotationY);
        if (profile && body->customizer) body->customizer->UpdateCar(profile);
    }
    // Read before ShowInterface changes the current interface. Opening another car from within the
    // preview keeps the earlier answer, so the back button still finds the race summary.
    if (UIManager::CurrentInterface() != InterfaceType::FullCarPreview)
        s_wasSummary = UIManager::CurrentInterface() == InterfaceType::RaceSummary;
    // Opened again while it shows: the new car takes the stage at once.
    if (FullCarPreview* window = Instance(); window && window->IsVisible()) window->Refresh();
    UIManager::ShowInterface(InterfaceType::FullCarPreview, true);
}

// Stores a copy and opens nothing itself. A ghost without visuals is ignored, and a stored one
// lasts until the window is hidden.
void FullCarPreview::ShowCar(const RaceGhost& ghost) {
    if (ghost.visuals) s_ghost = std::make_shared<RaceGhost>(ghost);
}

void FullCarPreview::ShowPreviewCar() {
    const std::shared_ptr<VisualProfile>& preview = VisualSystem::PreviewProfile();
    if (!preview || !s_body || !s_body->customizer) return;
    s_body->customizer->UpdateCar(preview);
}

// A value of 3 lights stars 0, 1 and 2. Zero or less lights none, and a value above the number of
// stars lights them all.
void FullCarPreview::UpdateStarsValue(int starVal) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetEnabled(static_cast<int>(i) < starVal);
}

void FullCarPreview::OnWillShow() {
    ModalWindow::OnWillShow();
    Refresh();
}

// A stored ghost supplies the numbers, the owner and the star count, while the name, rarity and
// class below still come from s_car. So both must describe the same car.
void FullCarPreview::Refresh() {
    if (!s_car) s_car = CarSystem::CurrentCarModel();
    CarPerf perf;
    std::string owner;
    int starCount = 0;
    if (s_ghost) {
        const std::vector<float> values = s_ghost->carPerf.value_or(std::vector<float>{});
        perf = PerfSystem::GetDisplayPerf(CarPerf::FromArray(std::span<const float>(values)));
        owner = s_ghost->Username();
        starCount = s_ghost->stars;
    } else {
        if (s_car) {
            perf = PerfSystem::GetDisplayPerf(s_car->Perf());
            starCount = s_car->stars;
        }
        owner = MatchSystem::User().username;
        // Done for the player's own car only; a ghost's body keeps its attachments as they are.
        if (s_body && s_body->attachments) s_body->attachments->ResetParts();
    }
    if (unlockTip) unlockTip->gameObject()->SetActive(false);
    SetNumber(speedLabel, perf.speed);
    SetNumber(hpLabel, static_cast<float>(perf.hp));
    SetNumber(meleeLabel, static_cast<float>(perf.melee));
    SetNumber(rangedLabel, static_cast<float>(perf.ranged));
    if (playerLabel) {
        // A name from outside is shown as the characters it is made of, never as markup.
        playerLabel->SetSupportRichText(false);
        playerLabel->SetParameter(0, owner);
    }
    UpdateStarsValue(starCount);
    if (s_car) {
        if (nameLabel) nameLabel->SetText(s_car->NameLocaleKey());
        if (const char* key = s_car->RarityLocaleKey(); key && rarityLabel) rarityLabel->SetText(key);
        if (const char* key = s_car->TypeLocaleKey(); key && typeLabel) typeLabel->SetText(key);
        if (const CarConfig* config = s_car->Config(); config && rarityTag)
            rarityTag->SetColor(GraphicManager::GetRarityColor(config->rarity));
    }
    if (carImage) {
        FullCarPresentation* stage = FullCarPresentation::Instance();
        // Setup returns a picture already held without looking at the body, so a changed body
        // shows only because ShowCar released the stage before.
        carImage->SetTexture(stage ? stage->Setup(s_body.get()) : nullptr);
        carImage->SetEnabled(true);
    }
}

void FullCarPreview::OnWillHide() {
    ModalWindow::OnWillHide();
    // Stopped as the hiding begins, so the tip is not moved further on a closing window.
    StopRoutine(UnlockRoutine);
}

void FullCarPreview::OnHidden() {
    ModalWindow::OnHidden();
    s_ghost.reset();
    // The image lets go of the picture before the stage releases it, and the body goes last
    // because the stage still switches it off.
    if (carImage) carImage->SetTexture(nullptr);
    if (FullCarPresentation* stage = FullCarPresentation::Instance()) stage->Release();
    DestroyBody(s_body);
}

void FullCarPreview::OnBackClick() {
    UIElement::Hide();
    if (s_wasSummary) UIManager::ShowInterface(InterfaceType::RaceSummary, true);
    else UIManager::ShowLastInterface();
}

void FullCarPreview::OnPointerDown(Engine::PointerEventData& /*eventData*/) {
    // A press only starts the control; the stage's Update reads the finger's travel itself until
    // the release.
    if (FullCarPresentation* stage = FullCarPresentation::Instance()) stage->StartControl();
}

void FullCarPreview::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    if (FullCarPresentation* stage = FullCarPresentation::Instance()) stage->StopControl();
}

// Slides the tip to its place, holds it for 0.3 seconds, then fades it out while it moves on. It
// runs on real time, so a paused game does not hold it up.
Engine::Routine FullCarPreview::PlayUnlockAnimation() {
    co_yield Engine::Wait::SecondsRealtime(0.1f);
    Engine::CanvasGroup* tip = unlockTip.get();
    if (!tip) co_return;
    Engine::Transform* place = tip->transform();
    place->SetLocalPosition(TipStartPos);
    tip->SetAlpha(1.0f);
    tip->gameObject()->SetActive(true);
    do {
        // Covers a share of the remaining way, about 0.13 at 60 frames per second, so the steps
        // shrink and zero is only approached. That is why the loop ends at a distance of 0.01.
        const float step = Engine::Mathf::Clamp01(8.0f * Engine::Time::unscaledDeltaTime());
        place->SetLocalPosition(Engine::Vector3::Lerp(place->localPosition(), Engine::Vector3::zero(), step));
        co_yield Engine::Wait::NextFrame();
    } while (Engine::Vector3::Distance(place->localPosition(), Engine::Vector3::zero()) > 0.01f);
    co_yield Engine::Wait::SecondsRealtime(0.3f);
    do {
        const float step = Engine::Mathf::Clamp01(8.0f * Engine::Time::unscaledDeltaTime());
        // The alpha shrinks by the same share: at 60 frames per second it falls from 1 to 0.01 in
        // about 33 frames. It alone ends the loop, with the tip close to TipFinalPos but not
        // exactly on it.
        tip->SetAlpha(Engine::Mathf::Lerp(tip->alpha(), 0.0f, step));
        place->SetLocalPosition(Engine::Vector3::Lerp(place->localPosition(), TipFinalPos, step));
        co_yield Engine::Wait::NextFrame();
    } while (tip->alpha() > 0.01f);
    tip->gameObject()->SetActive(false);
}

} // namespace Game
