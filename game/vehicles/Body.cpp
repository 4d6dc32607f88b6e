/*
 * Builds a car's body under a parent and then drives its visible side: wheels, lamps, flames and
 * spray. Load instantiates the template, or a plain substitute, and Init gathers the renderers,
 * materials and lights into lists that the later setters walk; whatever joins the body after Init
 * is not in those lists. The wheels vector is the shared state behind the ground queries and wheel
 * effects, and its order matters, since the first two entries are posed as front wheels. Init must
 * run before the setters do anything useful. Start and OnDestroy pair the subscription to the
 * customizer.
 */
#include "game/vehicles/Body.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/RaceFlow.h"
#include "game/garage/CarCustomizer.h"
#include "game/track/Ground.h"
#include "game/vehicles/BodyAttachments.h"
#include "game/vehicles/CarWheel.h"

#include <string>

namespace Game {

using Engine::Vector3;

// Yaw of 20 degrees towards the body's -x, the pose UpdateWheels gives the first two wheels in the
// menu.
const Engine::Quaternion Body::FrontWheelsRot = Engine::Quaternion::AngleAxis(-20.0f, Vector3::up());
const Engine::Quaternion Body::DefWheelsRot = Engine::Quaternion::identity();

namespace {
// The plain body's wheels.
constexpr float kWheelRadius = 0.36f;
constexpr float kSuspension = 0.3f;
// Stiff enough to carry the downforce of three times the car's weight within the travel.
constexpr float kSpring = 90000.0f;
constexpr float kDamper = 9000.0f;
} // namespace

// Returns null only without a parent. A bad id, an empty slot or a template lacking a Body all end
// in the plain body. An empty template list does so silently, while a missing entry in a filled
// list is logged: with five templates, id 5 logs an error and still yields a car.
Body* Body::Load(int id, int layer, Engine::Transform* parent) {
    if (!parent) return nullptr;
    Body* body = nullptr;
    const std::vector<std::shared_ptr<Engine::Prefab>> cars = RaceFlow::CarTemplates();
    if (id >= 0 && id < static_cast<int>(cars.size()) && cars[static_cast<size_t>(id)]) {
        Engine::GameObject* go = Engine::Instantiate(cars[static_cast<size_t>(id)], parent, false);
        body = go ? go->GetComponent<Body>() : nullptr;
        if (go && !body) {
            Engine::Debug::LogError("Car body " + std::to_string(id) + " has no Body component");
            // The instance is already parented by now, so it has to go before the plain body takes
            // its place.
            Engine::Object::Destroy(go);
        }
    } else if (!cars.empty()) {
        Engine::Debug::LogError("No car body for car " + std::to_string(id));
    }
    if (!body) {
        Engine::GameObject* go = Engine::GameObject::Create("Body");
        go->transform()->SetParent(parent, false);
        body = go->AddComponent<Body>();
        // The plain body is built like a template: nose along its +z, turned to the car's nose.
        body->localRot = Engine::Quaternion::AngleAxis(180.0f, Vector3::up());
    }
    // Under an inactive parent the body has not woken yet, so Init is called here too; if Awake
    // already ran it, this call returns at once.
    body->Init();
    Engine::Transform* trans = body->transform();
    trans->SetLocalPosition(body->localPos);
    trans->SetLocalRotation(body->localRot);
    trans->SetLocalScale(body->localScale);
    std::vector<Engine::MeshRenderer*> renderers;
    // Inactive children are included, so that objects ApplyVisualDependents switches on later
    // already have the layer and cast no shadow.
    body->gameObject()->GetComponentsInChildren(renderers, true);
    for (Engine::MeshRenderer* renderer : renderers) {
        renderer->gameObject()->SetLayer(layer);
        renderer->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
    }
    std::vector<Engine::Collider*> colliders;
    body->gameObject()->GetComponentsInChildren(colliders, true);
    for (Engine::Collider* collider : colliders)
        collider->gameObject()->SetLayer(layer);
    body->gameObject()->SetLayer(layer);
    return body;
}

void Body::Awake() {
    Init();
}

// The cached _gameObj doubles as the "already initialised" mark. Wheels are made first because the
// loop at the end sorts them into sides, and the attachments are initialised once the body's own
// lists are filled.
void Body::Init() {
    if (_gameObj) return;
    _gameObj = gameObject();
    _trans = transform();
    if (wheels.empty()) MakeWheels();
    std::vector<Engine::MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, true);
    _renderers.assign(renderers.begin(), renderers.end());
    if (customizer && customizer->body) _bodyRenderer = customizer->body->gameObject()->GetComponent<Engine::MeshRenderer>();
    // Null materials are dropped here, which is why the brake light methods use the entries
    // without a check.
    _bodyMaterials.clear();
    if (_bodyRenderer)
        for (const auto& material : _bodyRenderer->materials())
            if (material) _bodyMaterials.push_back(material);
    std::vector<Engine::Light*> lights;
    gameObject()->GetComponentsInChildren(lights, true);
    _headLights.assign(lights.begin(), lights.end());
    if (attachments) attachments->Init(this);
    // One common anchor makes all parts of the body sample probes at the same point, so
    // neighbouring parts do not differ in lighting.
    for (Engine::MeshRenderer* renderer : renderers)
        renderer->SetProbeAnchor(transform());
    for (Wheel& wheel : wheels) {
        Engine::Transform* at = wheel.trans ? wheel.trans.get() : (wheel.collider ? wheel.collider->transform() : nullptr);
        // The fire keeps its world pose and from then on follows the visual wheel, which
        // UpdateWheels moves with the suspension.
        if (wheel.fire && wheel.trans) wheel.fire->transform()->SetParent(wheel.trans.get(), true);
        if (!at) continue;
        // Sides are judged in the body's own frame, so its placing under the car does not matter.
        // A wheel at exactly x = 0 counts as left and one at z = 0 as rear. A wheel with neither a
        // visual nor a collider keeps all four flags false.
        const Vector3 local = transform()->InverseTransformPoint(at->position());
        wheel.Front = local.z > 0.0f;
        wheel.Rear = !wheel.Front;
        wheel.Right = local.x > 0.0f;
        wheel.Left = !wheel.Right;
    }
}

void Body::MakeWheels() {
    const float x = size.x * 0.5f - 0.15f;
    const float z = size.z * 0.5f - 0.75f;
    const Vector3 places[] = {{-x, 0.0f, z}, {x, 0.0f, z}, {-x, 0.0f, -z}, {x, 0.0f, -z}};
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (size_t i = 0; i < 4; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create(names[i]);
        // Set up while inactive, so that the wheel wakes with its values.
        go->SetActive(false);
        go->SetLayer(gameObject()->layer());
        go->transform()->SetParent(transform(), false);
        // Raised by radius plus travel, 0.36 + 0.3 = 0.66 m above the body's origin, so a fully
        // extended wheel just reaches down to the origin's height.
        go->transform()->SetLocalPosition(places[i] + Vector3{0.0f, kWheelRadius + kSuspension, 0.0f});
        // The spring holds the car's weight at 0.4 of the travel.
        auto* physics = go->AddComponent<Engine::WheelCollider>();
        physics->SetSuspensionSpring({kSpring, kDamper, 0.4f});
        auto* wheel = go->AddComponent<CarWheel>();
        wheel->mode = CarWheel::Mode::PhysicsWheel;
        wheel->wheelRadius = kWheelRadius;
        wheel->springTravel = kSuspension;
        wheel->springStiffness = kSpring;
        wheel->damperStiffness = kDamper;
        go->SetActive(true);
        Wheel entry;
        entry.collider = wheel;
        wheels.push_back(entry);
    }
}

// The look is applied once by hand, since OnUpdate only reports later changes. _subscribed lets
// OnDestroy remove the delegate only if it was added.
void Body::Start() {
    ApplyVisualDependents();
    if (customizer) {
        customizer->OnUpdate.Add(Engine::Delegate<void()>(this, &Body::ApplyVisualDependents));
        _subscribed = true;
    }
}

void Body::OnDestroy() {
    if (_subscribed && customizer)
        customizer->OnUpdate.Remove(Engine::Delegate<void()>(this, &Body::ApplyVisualDependents));
    _subscribed = false;
}

void Body::ApplyVisualDependents() {
    if (!customizer) return;
    for (const VisualDependent& dependent : visualDependents) {
        if (!dependent.sceneObject) continue;
        // Several dependents may share a type with different indices; choosing index 2 shows those
        // requiring 2 and hides the others of that type.
        const bool active = customizer->Profile().GetIndex(dependent.type) == dependent.requiredIndex;
        if (dependent.sceneObject->activeSelf() != active) dependent.sceneObject->SetActive(active);
    }
}

void Body::Update() {
    UpdateWheels(false);
}

// In the menu the wheels get a fixed pose on every call; in other states their rotation is left
// alone here. Positions are copied from the colliders in every state, for wheels having both
// parts.
void Body::UpdateWheels(bool force) {
    if (RaceFlow::CurrentState() == GameState::Menu)
        for (size_t i = 0; i < wheels.size(); ++i)
            if (wheels[i].trans) wheels[i].trans->SetLocalRotation(i < 2 ? FrontWheelsRot : DefWheelsRot);
    for (Wheel& wheel : wheels)
        if (wheel.trans && wheel.collider) wheel.trans->SetPosition(wheel.collider->GetPosition(force));
}

void Body::ResetWheels() {
    for (Wheel& wheel : wheels)
        if (wheel.trans) wheel.trans->SetLocalRotation(DefWheelsRot);
}

int Body::GroundedCount() const {
    int count = 0;
    for (const Wheel& wheel : wheels)
        if (wheel.collider && wheel.collider->Grounded()) ++count;
    return count;
}

Engine::Collider* Body::GroundCollider(size_t index) const {
    if (index >= wheels.size() || !wheels[index].collider) return nullptr;
    return wheels[index].collider->GroundCollider();
}

// Only grounded wheels count, so one wheel in the air does not bend the result. Normals (0, 1, 0)
// and (0.6, 0.8, 0) average to (0.3, 0.9, 0), which is then scaled to length 1.
Vector3 Body::GetGroundNormal() const {
    Vector3 sum = Vector3::zero();
    int count = 0;
    for (const Wheel& wheel : wheels) {
        if (!wheel.collider || !wheel.collider->Grounded()) continue;
        sum += wheel.collider->GroundNormal();
        ++count;
    }
    if (count == 0) return transform()->up();
    const Vector3 mean = sum / static_cast<float>(count);
    // Opposed normals can cancel out; the result is then the zero vector, so callers cannot rely
    // on unit length.
    return mean.magnitude() > 1e-5f ? mean.normalized() : Vector3::zero();
}

// Takes the first match in wheel order rather than an average. Ground moving at 0.1 m/s or slower
// counts as still.
Vector3 Body::GetGroundVelocity() const {
    for (const Wheel& wheel : wheels) {
        if (!wheel.collider) continue;
        const Ground* ground = Ground::Get(wheel.collider->GroundCollider());
        if (ground && ground->Rigid() && ground->Rigid()->velocity().magnitude() > 0.1f) return ground->Rigid()->velocity();
    }
    return Vector3::zero();
}

bool Body::HeadLightsOn() const {
    for (const auto& light : _headLights)
        if (light && light->enabled()) return true;
    return false;
}

void Body::SetHeadLights(bool active) {
    for (const auto& light : _headLights)
        if (light) light->SetEnabled(active);
}

void Body::SetBrakeLights(bool active) {
    // Every material of the body part: the lamps are a sub-mesh of the body with their own material.
    for (const auto& material : _bodyMaterials)
        material->SetFloat(BrakeIntensity, active ? 2.3f : 0.0f);
}

// Takes the highest value among the materials that have the property, so it reads 2.3 after the
// lamps are switched on and 0 when no material has it.
float Body::BrakeLightIntensity() const {
    float intensity = 0.0f;
    for (const auto& material : _bodyMaterials)
        if (material->HasProperty(BrakeIntensity)) intensity = std::max(intensity, material->GetFloat(BrakeIntensity));
    return intensity;
}

void Body::SetReflectionProbeUsage(bool on) {
    for (const auto& renderer : _renderers)
        if (renderer)
            renderer->SetReflectionProbeUsage(on ? Engine::ReflectionProbeUsage::BlendProbes : Engine::ReflectionProbeUsage::Off);
}

void Body::ExhaustFire::SetSize(float size) {
    // The size scales the particles' lifetime, not their scale: size 2 gives 0.04 * 2 = 0.08 s. It
    // starts from the basic value each time, so repeated calls do not add up.
    for (const auto& particle : particles)
        if (particle) particle->main().startLifetime = Engine::ParticleSystem::MinMaxCurve(_basicLifetime * size);
}

void Body::ExhaustFire::SetColor(const Engine::Color& color) {
    for (const auto& particle : particles) {
        if (!particle) continue;
        Engine::Gradient& gradient = particle->colorOverLifetime().color.gradient;
        // The keys are a copy, so the change only takes effect through SetKeys. Only the second
        // colour key is replaced; the first one and the alpha keys stay, and a gradient with fewer
        // than two keys is left as it is.
        std::vector<Engine::GradientColorKey> keys = gradient.colorKeys();
        if (keys.size() < 2) continue;
        keys[1].color = color;
        gradient.SetKeys(keys, gradient.alphaKeys());
    }
}

// Size and colour are set before the playing check, so calling this again adjusts a burning flame
// without restarting it.
void Body::ExhaustFire::Play(float size, const Engine::Color& color) {
    SetSize(size);
    SetColor(color);
    if (_isPlaying) return;
    _isPlaying = true;
    for (const auto& particle : particles)
        if (particle) particle->Play();
}

void Body::ExhaustFire::Stop() {
    if (!_isPlaying) return;
    _isPlaying = false;
    for (const auto& particle : particles)
        if (particle) particle->Stop();
}

void Body::SetExhaustFireSize(float size) { exhaustFire.SetSize(size); }
void Body::SetExhaustFireColor(const Engine::Color& color) { exhaustFire.SetColor(color); }
// Uses the body's own exhaustFireColor, which replaces a colour set earlier through
// SetExhaustFireColor.
void Body::PlayExhaustFire(float size) { exhaustFire.Play(size, exhaustFireColor); }
void Body::PlayExhaustFire(float size, const Engine::Color& color) { exhaustFire.Play(size, color); }
void Body::StopExhaustFire() { exhaustFire.Stop(); }

void Body::PlayWheelFires() {
    for (Wheel& wheel : wheels)
        if (wheel.fire && !wheel.fire->isPlaying()) wheel.fire->Play();
}

void Body::StopWheelFires() {
    for (Wheel& wheel : wheels)
        if (wheel.fire && wheel.fire->isPlaying()) wheel.fire->Stop();
}

// The effects are created on the first call and kept for later ones. If the prefab cannot be
// loaded, the list stays empty and the next call tries again.
void Body::SetWaterEffect(bool active) {
    if (_waterEffects.empty()) {
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("WaterEffect");
        if (!prefab) return;
        Engine::GameObject* holder = Engine::GameObject::Create("WheelEffects");
        holder->transform()->SetParent(transform(), false);
        for (const Wheel& wheel : wheels) {
            Engine::Transform* at = wheel.trans ? wheel.trans.get() : (wheel.collider ? wheel.collider->transform() : nullptr);
            if (!at) continue;
            Engine::GameObject* effect = Engine::Instantiate(prefab, holder->transform(), false);
            if (!effect) continue;
            const bool right = transform()->InverseTransformPoint(at->position()).x >= 0.0f;
            effect->transform()->SetPosition(at->position());
            // Points the effect's forward backwards along the body, tilted 30 degrees up and 10
            // degrees outwards: yaw 170 leans to +x on the right, 190 to -x on the left.
            effect->transform()->SetLocalRotation(Engine::Quaternion::Euler(-30.0f, right ? 170.0f : 190.0f, 0.0f));
            effect->transform()->SetLocalScale(Vector3::one());
            if (auto* particles = effect->GetComponent<Engine::ParticleSystem>()) _waterEffects.emplace_back(particles);
        }
    }
    for (const auto& effect : _waterEffects) {
        if (!effect) continue;
        // Switching off only ends the emission, so the spray already in the air lives out its
        // time.
        effect->emission().enabled = active;
        if (active && !effect->isPlaying()) effect->Play();
    }
}

// The four side flags are not listed, as Init works them out from the wheels' positions.
ENGINE_REFLECT(Body::Wheel, "Game.Body+Wheel", FIELD(trans), FIELD(collider), FIELD(fire));
ENGINE_REFLECT(Body::VisualDependent, "Game.Body+VisualDependent", FIELD(type), FIELD(sceneObject), FIELD(requiredIndex));
ENGINE_REFLECT(Body::ExhaustFire, "Game.Body+ExhaustFire", FIELD(particles));
ENGINE_REFLECT_BASES(Body, "Game.Body", BASES(Engine::Component), FIELD(customizer), FIELD(size), FIELD(chassisHeight),
                     FIELD(colliders), FIELD(wheels), FIELD(exhaustFire), FIELD(exhaustFireColor),
                     FIELD(visualDependents), FIELD(localPos), FIELD(localRot), FIELD(localScale), FIELD(attachments),
                     FIELD(cameraParents));

} // namespace Game
