/*
 * Mounts parts on a car body and runs them while they are there. Each part slot holds several
 * items but has at most one active; installing an item instantiates its template at every mount
 * point, and the stage is then passed on to the attachments, where weapon attachments use it to
 * pick their weapon. The shield and bull bar read the player car's shield each frame and remove
 * themselves once it is gone. Hiding keeps the instances for reuse, while releasing destroys them,
 * so the next install builds new ones. Init has to supply the body before anything is installed.
 */
#include "game/vehicles/BodyAttachments.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/RaceFlow.h"
#include "game/garage/PartSystem.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/Weapon.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game {

using Engine::Vector3;

// ---- BodyAttachment ----

void BodyAttachment::Init(Body* body) {
    // The renderers get the body as probe anchor, as the body's own renderers do, so an attachment
    // is lit like the car it sits on. Without a body the anchor is left unchanged.
    _trans = transform();
    _gameObj = gameObject();
    for (const auto& renderer : renderers) {
        if (!renderer) continue;
        renderer->SetReceiveShadows(false);
        renderer->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
        renderer->SetLightProbeUsage(Engine::LightProbeUsage::BlendProbes);
        renderer->SetReflectionProbeUsage(Engine::ReflectionProbeUsage::BlendProbes);
        if (body) renderer->SetProbeAnchor(body->transform());
    }
}

// Returns early only when the flag and the object's state agree. They can differ: a bull bar that
// has broken off clears _active while its object stays active, and both Show and Hide must still
// work then.
void BodyAttachment::Show() {
    if (_active && gameObject()->activeSelf()) return;
    _active = true;
    gameObject()->SetActive(true);
}

void BodyAttachment::Hide() {
    if (!_active && !gameObject()->activeSelf()) return;
    _active = false;
    gameObject()->SetActive(false);
}

void BodyAttachment::Release() {
    Engine::Object::Destroy(gameObject());
}

void BodyAttachment::SetStage(int /*stage*/) {}

// ---- BullBar ----

void BullBar::ResetModel() {
    if (model) {
        model->SetParent(transform(), false);
        model->SetLocalPosition(Vector3::zero());
        model->SetLocalRotation(Engine::Quaternion::identity());
    }
    if (collider) collider->SetEnabled(false);
    if (rigid) rigid->SetIsKinematic(true);
}

void BullBar::Show() {
    BodyAttachment::Show();
    ResetModel();
    // A Hide may still be pending from an earlier break. With a new bar shown one second after it,
    // that call would otherwise hide the bar two seconds later.
    CancelInvoke("Hide");
}

void BullBar::Hide() {
    BodyAttachment::Hide();
    // After a break the model hangs free in the scene, so deactivating this object does not reach
    // it; taking it back under the inactive object is what makes it vanish.
    ResetModel();
}

void BullBar::Update() {
    PlayerCar* car = PlayerCar::Instance();
    if (!_active || !car || car->CurrentShield() > 0.0f) return;
    // Breaks off with the car's velocity.
    _active = false;
    if (model) model->SetParent(nullptr, true);
    if (collider) collider->SetEnabled(true);
    if (rigid) {
        // The body must stop being kinematic first, as a kinematic one does not take a velocity.
        rigid->SetIsKinematic(false);
        rigid->SetVelocity(car->Velocity());
    }
    CancelInvoke("Hide");
    Invoke("Hide", [this] { Hide(); }, 3.0f);
}

// ---- MeleeAttachment / RangedAttachment ----

void MeleeAttachment::Awake() {
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &MeleeAttachment::OnCountdownStart));
    RaceFlow::OnGameStart.Add(Engine::Delegate<void()>(this, &MeleeAttachment::OnGameStart));
}

void MeleeAttachment::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &MeleeAttachment::OnCountdownStart));
    RaceFlow::OnGameStart.Remove(Engine::Delegate<void()>(this, &MeleeAttachment::OnGameStart));
}

// The chosen weapon is held back from the start of the countdown until the game starts.
void MeleeAttachment::OnCountdownStart() {
    if (_weapon) _weapon->SetActivated(false);
}

void MeleeAttachment::OnGameStart() {
    if (_weapon) _weapon->SetActivated(true);
}

// Switches the old weapon off before choosing, so at most one is active. The stage is clamped to
// the list: with three weapons, stage 5 picks index 2 and stage -1 picks index 0. An empty list
// leaves no weapon at all.
void MeleeAttachment::SetStage(int stage) {
    if (_weapon) _weapon->SetActive(false);
    _weapon.Reset();
    if (weapons.empty()) {
        Engine::Debug::LogError("Attachment " + gameObject()->name() + " has no weapons");
        return;
    }
    const int index = std::clamp(stage, 0, static_cast<int>(weapons.size()) - 1);
    _weapon = weapons[static_cast<size_t>(index)];
    if (_weapon) _weapon->SetActive(true);
}

// With all wheels grounded the mount takes its direction from its parent's forward and the ground
// normal; in the air, or without a car or parent, it goes back to its rest pose on the parent.
void RangedAttachment::Update() {
    PlayerCar* car = PlayerCar::Instance();
    Engine::Transform* trans = transform();
    if (!car || !car->AllGrounded() || !trans->parent()) {
        trans->SetLocalRotation(Engine::Quaternion::identity());
        return;
    }
    const Vector3 n = car->GroundNormal();
    const Vector3 forward = PlayerCar::Planar(trans->parent()->forward(), n);
    // A direction of almost no length defines no rotation, so the mount keeps its last one.
    if (forward.sqrMagnitude() < 1e-10f) return;
    trans->SetRotation(Engine::Quaternion::LookRotation(forward, car->transform()->up()));
}

// ---- Shield ----

void Shield::Update() {
    PlayerCar* car = PlayerCar::Instance();
    if (!car || car->CurrentShield() <= 0.0f || car->MaxHp() <= 0) {
        // Clearing the count makes the plates be laid out afresh for the next shield. Hide
        // deactivates the object, which also stops this Update until an install shows it again.
        _count = 0;
        Hide();
        return;
    }
    // One plate for each half of the maximum health begun, up to the number of models: with 100
    // health, a shield of 30 gives ceil(0.6) = 1 plate and one of 120 gives ceil(2.4) = 3.
    const int count = std::min(static_cast<int>(std::ceil(2.0f * car->CurrentShield() / static_cast<float>(car->MaxHp()))),
                               static_cast<int>(models.size()));
    if (count != _count) {
        for (size_t i = 0; i < models.size(); ++i) {
            if (!models[i]) continue;
            const bool shown = static_cast<int>(i) < count;
            if (shown) {
                Engine::Transform* plate = i < transforms.size() && transforms[i] ? transforms[i].get() : models[i]->transform();
                // Spreads the shown plates evenly round the car; three of them stand at 0, 120 and
                // 240 degrees.
                plate->SetLocalRotation(Engine::Quaternion::AngleAxis(360.0f / static_cast<float>(count) * static_cast<float>(i), Vector3::up()));
            }
            models[i]->gameObject()->SetActive(shown);
        }
        _count = count;
    }
    // Half a turn per second, whatever the frame rate.
    transform()->Rotate(Vector3{0.0f, 180.0f * Engine::Time::deltaTime(), 0.0f});
}

// ---- Items and slots ----

void BodyAttachments::Item::Install(Body* body) {
    // Instances from an earlier install are only shown again, so repeated installs never stack
    // copies on a mount point.
    if (created) {
        for (const auto& attachment : Attachments)
            if (attachment) attachment->Show();
        return;
    }
    if (!template_) return;
    // Set before the loop, so a template without a BodyAttachment is reported once per point and
    // not tried again until Release.
    created = true;
    for (const auto& point : transforms) {
        if (!point) continue;
        Engine::GameObject* go = Engine::Instantiate(template_, point.get(), false);
        BodyAttachment* attachment = go ? go->GetComponent<BodyAttachment>() : nullptr;
        if (!attachment) {
            Engine::Debug::LogError("Attachment template " + template_->path() + " has no BodyAttachment");
            if (go) Engine::Object::Destroy(go);
            continue;
        }
        attachment->Init(body);
        Attachments.emplace_back(attachment);
    }
}

void BodyAttachments::Item::Hide() {
    for (const auto& attachment : Attachments)
        if (attachment) attachment->Hide();
}

void BodyAttachments::Item::Release() {
    for (const auto& attachment : Attachments)
        if (attachment) attachment->Release();
    Attachments.clear();
    created = false;
}

// An index outside the items changes nothing in the slot. Installing the item already active keeps
// its instances and only updates the stage.
void BodyAttachments::PartAttachment::Install(Body* body, int subType, int stage) {
    if (subType < 0 || subType >= static_cast<int>(items.size())) {
        Engine::Debug::LogError("Part item " + std::to_string(subType) + " is not in the slot's " +
                                std::to_string(items.size()) + " items");
        return;
    }
    // Has to come before activeItem is set: Release works on the active item and resets activeItem
    // to -1.
    if (activeItem != subType) Release();
    activeItem = subType;
    items[static_cast<size_t>(subType)].Install(body);
    SetStage(stage);
}

void BodyAttachments::PartAttachment::SetStage(int stage) {
    Item* item = ActiveItem();
    if (!item) return;
    for (const auto& attachment : item->Attachments)
        if (attachment) attachment->SetStage(stage);
    Stage = stage;
}

void BodyAttachments::PartAttachment::Release() {
    if (Item* item = ActiveItem()) item->Release();
    activeItem = -1;
    Stage = -1;
}

void BodyAttachments::Init(Body* body) {
    _body = body;
    Validate();
}

// Only reports. Item::Install passes over a missing template silently, so this is where it shows
// up. The shield and bull bar are optional and are checked only when they have mount points.
void BodyAttachments::Validate() const {
    auto check = [](const char* slot, const Item& item, size_t index) {
        if (!item.template_)
            Engine::Debug::LogError(std::string("Attachment ") + slot + " item " + std::to_string(index) + " has no template");
    };
    const std::pair<const char*, const PartAttachment*> slots[] = {
        {"armor", &armor}, {"meleeWeapon", &meleeWeapon}, {"rangedWeapon", &rangedWeapon}};
    for (const auto& [name, slot] : slots)
        for (size_t i = 0; i < slot->items.size(); ++i)
            check(name, slot->items[i], i);
    if (!shield.transforms.empty()) check("shield", shield, 0);
    if (!bullBar.transforms.empty()) check("bullBar", bullBar, 0);
}

// Part types without a slot give null, which the callers treat as nothing to do, or as stage -1.
BodyAttachments::PartAttachment* BodyAttachments::GetPartAttachment(PartType type) {
    switch (type) {
    case PartType::Armor: return &armor;
    case PartType::Melee: return &meleeWeapon;
    case PartType::Ranged: return &rangedWeapon;
    default: return nullptr;
    }
}

void BodyAttachments::InstallPart(PartType type, int subType, int stage) {
    if (PartAttachment* slot = GetPartAttachment(type)) slot->Install(_body.get(), subType, stage);
}

void BodyAttachments::InstallRandomPart(PartType type, int stage) {
    PartAttachment* slot = GetPartAttachment(type);
    if (!slot) return;
    // A slot already in use keeps its item and only changes stage, so the random choice is made
    // just for an empty slot.
    if (slot->ActiveItem()) {
        slot->SetStage(stage);
        return;
    }
    if (slot->items.empty()) return;
    const int subType = Engine::Random::Range(0, static_cast<int>(slot->items.size()));
    slot->Install(_body.get(), subType, stage);
    const char* kind = type == PartType::Armor ? "armour" : (type == PartType::Melee ? "melee" : "ranged");
    Engine::Debug::Log(std::string("The car installs its ") + kind + " part " + std::to_string(subType) + " at stage " +
                       std::to_string(stage));
}

void BodyAttachments::UninstallPart(PartType type) {
    if (PartAttachment* slot = GetPartAttachment(type)) slot->Release();
}

int BodyAttachments::GetPartStage(PartType type) {
    const PartAttachment* slot = GetPartAttachment(type);
    return slot ? slot->Stage : -1;
}

// Brings the slots back to the parts installed in the garage, each at stage 0, and empties those
// without one. The loop depends on the numeric values of PartType: a type above 3 would be
// skipped.
void BodyAttachments::ResetParts() {
    for (int t = 0; t <= 3; ++t) {
        const auto type = static_cast<PartType>(t);
        if (const CarPart* part = PartSystem::GetInstalledPart(type))
            InstallPart(type, part->SubType(), 0);
        else if (PartAttachment* slot = GetPartAttachment(type))
            slot->Release();
    }
    shield.Hide();
}

// The shield is shown before the car gets its value, but within the same call. If the car's shield
// is still zero at the next Shield::Update, the plates hide themselves again.
void BodyAttachments::AddShield(float value) {
    shield.Install(_body.get());
    PlayerCar* car = PlayerCar::Instance();
    if (car && car->MaxHp() > 0) car->AddShield(value);
}

ENGINE_REFLECT_BASES(BodyAttachment, "Game.BodyAttachment", BASES(Engine::Component), FIELD(renderers));
ENGINE_REFLECT_BASES(BullBar, "Game.BullBar", BASES(BodyAttachment), FIELD(model), FIELD(rigid), FIELD(collider));
ENGINE_REFLECT_BASES(MeleeAttachment, "Game.MeleeAttachment", BASES(BodyAttachment), FIELD(weapons));
ENGINE_REFLECT_BASES(RangedAttachment, "Game.RangedAttachment", BASES(MeleeAttachment));
ENGINE_REFLECT_BASES(Shield, "Game.Shield", BASES(BodyAttachment), FIELD(transforms), FIELD(models));
// `template` is a C++ keyword, so the member is named template_ and registered by hand to keep the
// plain name in the reflected data.
ENGINE_REFLECT(BodyAttachments::Item, "Game.BodyAttachments+Item",
               ::Engine::Detail::MakeField<Self>("template", &Self::template_, ::Engine::FieldFlags::Public),
               FIELD(transforms));
ENGINE_REFLECT(BodyAttachments::PartAttachment, "Game.BodyAttachments+PartAttachment", FIELD(items));
ENGINE_REFLECT_BASES(BodyAttachments, "Game.BodyAttachments", BASES(Engine::Component), FIELD(armor),
                     FIELD(meleeWeapon), FIELD(rangedWeapon), FIELD(shield), FIELD(bullBar));

} // namespace Game
