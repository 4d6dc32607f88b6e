/*
 * Runs the ghost cars: a pool of instances, each dressed from a RaceGhost and driven along its
 * records by GhostBase. SetGhost or SetRealtimeGhost takes a run and enters the car in the shared
 * active list; the countdown readies the listed cars, and ClearGhost empties a car for reuse. Each
 * frame GhostBase moves the car first, and GhostUpdate then derives fade, slip angle, nitro,
 * wheels, run speed and label from that step. Trigger events track laps and the finish, and hooks
 * filled at program start let the online code reach the cars by index.
 */
#include "game/online/RealtimeMatch.h"
#include "game/vehicles/GhostCar.h"

#include "engine/core/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "game/core/RaceFlow.h"
#include "game/core/ReplayState.h"
#include "game/racing/RaceTimeManager.h"
#include "game/garage/CarSystem.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/track/Layers.h"
#include "game/track/ActionTrigger.h"
#include "game/racing/MapInfo.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/SetMaterialPropertyBlock.h"
#include "game/garage/VisualSystem.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarWheel.h"
#include "game/vehicles/NitroManager.h"
#include "game/vehicles/Skidmarks.h"
#include "game/vehicles/PlayerCar.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Game {

namespace {

constexpr float kSmallVector = 0.00001f;

std::vector<Engine::Ref<GhostCar>>& Pool() {
    static std::vector<Engine::Ref<GhostCar>> pool;
    return pool;
}

// The lead or lag factor: 1 for one mark, falling by 0.5 / `span` per further mark to 0.5.
float OffsetFactor(int offset, float span) {
    // With a span of 5, three marks give (3 - 1) / 5 = 0.4 and a factor of 0.8; six or more give
    // 0.5. Zero marks make this negative, and the factor is 1.
    const float a = (static_cast<float>(std::abs(offset)) - 1.0f) / span;
    return a >= 0.0f ? 1.0f - 0.5f * std::min(a, 1.0f) : 1.0f;
}

} // namespace

// ---- DynamicSpeedConfig ----------------------------------------------------------------------------

DynamicSpeedConfig::Params DynamicSpeedConfig::GetParams(float progress) const {
    // The start is exclusive and the end inclusive, so neighbouring sections do not overlap.
    // Progress 0 is outside a section that starts at 0 and gets the defaults. Where sections do
    // overlap, the first one wins.
    for (const Params& section : sections)
        if (section.startThreshold < progress && progress <= section.endThreshold) return section;
    return _defaultParams;
}

DynamicSpeedConfig DynamicSpeedConfig::ScaleDifficulty(float difficulty) const {
    DynamicSpeedConfig scaled;
    // Iterates over copies, so the source config, which may be shared, stays as it is. The
    // thresholds are carried over unscaled.
    for (Params section : sections) {
        section.aheadSpeedFactor *= difficulty;
        section.besideSpeedFactor *= difficulty;
        section.behindSpeedFactor *= difficulty;
        scaled.sections.push_back(section);
    }
    return scaled;
}

// ---- the pool --------------------------------------------------------------------------------------

GhostCar* GhostCar::GetInstance(int i) {
    if (i < 0) return nullptr;
    auto& pool = Pool();
    // Cars that went with their world (a test's) leave the pool.
    pool.erase(std::remove_if(pool.begin(), pool.end(), [](const auto& car) { return !car; }), pool.end());
    // The pool grows to i + 1 cars, so car i is always the one asked for.
    while (static_cast<int>(pool.size()) <= i) {
        const std::shared_ptr<Engine::Prefab> ghostTemplate = RaceFlow::GhostCarTemplate();
        if (!ghostTemplate) return nullptr;
        Engine::GameObject* go = Engine::Instantiate(ghostTemplate);
        if (!go) return nullptr;
        auto* car = go->GetComponent<GhostCar>();
        // A template without a GhostCar is of no use to the pool; its instance is destroyed so
        // that it does not linger in the scene.
        if (!car) {
            Engine::Object::Destroy(go);
            return nullptr;
        }
        // Pooled cars are reused from race to race and must outlive the scene they were created
        // in.
        Engine::Object::DontDestroyOnLoad(go);
        pool.emplace_back(car);
    }
    return pool[static_cast<size_t>(i)].get();
}

// Accepts any transform inside a car, such as that of a collider deep in its body. Cars without a
// run are not in the active list and are not found.
GhostCar* GhostCar::GetInstance(const Engine::Transform* trans) {
    for (GhostCar* car : ActiveCars())
        for (const Engine::Transform* t = trans; t; t = t->parent())
            if (t == car->transform()) return car;
    return nullptr;
}

// Holds plain pointers, so a car must leave the list before it is gone; ClearGhost and OnDestroy
// both see to that.
std::vector<GhostCar*>& GhostCar::ActiveCars() {
    static std::vector<GhostCar*> cars;
    return cars;
}

std::vector<GhostCar*> GhostCar::PoolCars() {
    std::vector<GhostCar*> cars;
    for (const auto& car : Pool())
        if (car) cars.push_back(car.get());
    return cars;
}

// ---- the run ---------------------------------------------------------------------------------------

void GhostCar::TakeRun(std::shared_ptr<RaceGhost> ghost) {
    // The run is stored first because SetupCar reads the car's look from `_ghost`.
    _ghost = std::move(ghost);
    SetNameText(_ghost->Username());
    auto& cars = ActiveCars();
    if (std::find(cars.begin(), cars.end(), this) == cars.end()) cars.push_back(this);
    SetupCar(_ghost->CarId());
}

void GhostCar::SetGhost(std::shared_ptr<RaceGhost> ghost) {
    // This also clears the speed mode, so SetSpeedConfig, SetAutoDynamic or SetConstantSpeed must
    // be called after the run is set. A null run leaves the car empty and hidden.
    ClearGhost();
    if (!ghost) return;
    smoothing = 1.0f;
    timeOffset = 0.0f;
    // Copies the samples while `ghost` still holds the run; the next call moves it away.
    records = ghost->GetRecords();
    TakeRun(std::move(ghost));
}

void GhostCar::SetRealtimeGhost(std::shared_ptr<RaceGhost> ghost, float smoothingValue, float timeOffsetValue) {
    ClearGhost();
    if (!ghost) return;
    smoothing = smoothingValue;
    timeOffset = timeOffsetValue;
    // A live run has no finish time yet: it counts as infinitely late until a time is set. The
    // records stay empty here and are filled through the GhostRecords hook.
    ghost->time = std::numeric_limits<float>::infinity();
    TakeRun(std::move(ghost));
}

void GhostCar::SetGhostTime(float time) {
    if (_ghost) _ghost->time = time;
}

void GhostCar::SetSpeedConfig(std::shared_ptr<const DynamicSpeedConfig> config) {
    // The speed modes exclude each other, so each setter clears the other two and the last call
    // wins.
    _speedConfig = std::move(config);
    _autoDynamic = false;
    _constantSpeed = 0.0f;
}

void GhostCar::SetAutoDynamic(bool on) {
    _speedConfig.reset();
    _autoDynamic = on;
    _constantSpeed = 0.0f;
}

void GhostCar::SetConstantSpeed(float speed) {
    _speedConfig.reset();
    _autoDynamic = false;
    _constantSpeed = speed;
}

void GhostCar::ClearGhost() {
    _ghost.reset();
    _speedConfig.reset();
    _autoDynamic = false;
    _constantSpeed = 0.0f;
    records.clear();
    SetVisible(false);
    auto& cars = ActiveCars();
    cars.erase(std::remove(cars.begin(), cars.end(), this), cars.end());
}

void GhostCar::SetVisible(bool visible) {
    if (holder) holder->SetActive(visible);
    if (minimapIcon) minimapIcon->SetActive(visible);
}

int GhostCar::ProgressOffset() const {
    // Positive when the ghost is ahead of the player, negative when it is behind; without a player
    // it is measured from 0.
    PlayerCar* player = PlayerCar::Instance();
    return _progressIndex - (player ? player->ProgressIndex() : 0);
}

bool GhostCar::Dynamic() const {
    return (_speedConfig != nullptr) || _autoDynamic || _constantSpeed > 0.0f;
}

Engine::Transform* GhostCar::Trans() {
    // May be asked for before Awake has filled the cached pointer.
    if (!trans) trans = transform();
    return trans;
}

Body* GhostCar::CurrentBody() const {
    return _currentBody.get();
}

float GhostCar::RaceTime() const {
    return _ghost ? _ghost->time : 0.0f;
}

// ---- race hooks ------------------------------------------------------------------------------------

void GhostCar::Awake() {
    GhostBase::Awake();
    ActionTrigger::OnEnter.Add(Engine::Delegate<void(ActionTrigger*, Engine::Collider*)>(this, &GhostCar::ActionTriggerEnter));
    // The fallback for a car with no separate moving part: the whole object follows the run.
    if (!movingTrans) movingTrans = transform();
    SetVisible(false);
    SetSmokeEmission(0.0f);
}

void GhostCar::OnDestroy() {
    auto& cars = ActiveCars();
    cars.erase(std::remove(cars.begin(), cars.end(), this), cars.end());
    ActionTrigger::OnEnter.Remove(
        Engine::Delegate<void(ActionTrigger*, Engine::Collider*)>(this, &GhostCar::ActionTriggerEnter));
    GhostBase::OnDestroy();
}

void GhostCar::OnCountdownStart() {
    GhostBase::OnCountdownStart();
    auto& cars = ActiveCars();
    // Every pooled car hears the countdown; one without a run stays hidden and goes no further.
    if (std::find(cars.begin(), cars.end(), this) == cars.end()) return;
    // OnGameOver switched the component off.
    SetEnabled(true);
    _fade = 0.0f;
    timeScale = 1.0f;
    _checkpointReached = _sutureReached = _finishLineReached = false;
    _laps = 1;
    _lastPosition = -1;
    // Parked under the chase camera until it first shows: out of sight, and near the race, so that
    // nothing measuring from the player car takes it for a car far away.
    const Engine::Transform* cameraTrans = RaceView::CameraTransform();
    const Engine::Vector3 cameraPos = cameraTrans ? cameraTrans->position() : transform()->position();
    _hidingPos = cameraPos + Engine::Vector3{0.0f, -10.0f, 0.0f};
    transform()->SetPosition(_hidingPos);
    _parked = true;
    SetAlpha(0.0f);
    SetVisible(true);
    // SetNitro ignores a call that changes nothing. Pretending the nitro is on makes the next line
    // really stop the flame.
    _nitroInuse = true;
    SetNitro(false);
    SetSmokeEmission(0.0f);
    _wheelAngles = Engine::Vector2::zero();
    if (_currentBody) _currentBody->UpdateWheels(true);
    if (infoObj) infoObj->SetActive(RaceFlow::IsMatchMode() && !ReplayState::Playback());
}

void GhostCar::OnRaceEnd() {
    // Concerns only ghosts whose speed was altered: their recorded time no longer matches this
    // race, and they have not crossed the line.
    if (!enabled() || ReplayState::Playback() || !Dynamic() || _finishLineReached || records.empty() || !_ghost)
        return;
    // Estimates the finish as if the rest were driven at recorded pace: at 60 s, with 55 s of a 70
    // s run covered, it is 60 + 70 - 55 = 75 s.
    _ghost->time = RaceTimeManager::CurrentTime() + records.back().time - progressTime;
}

void GhostCar::OnGameOver() {
    GhostBase::OnGameOver();
    SetEnabled(false);
    SetNitro(false);
    SetSmokeEmission(0.0f);
}

void GhostCar::OnPostGameOver() {
    ClearGhost();
    RaceView::LeaveGameplayCanvas(Trans());
}

void GhostCar::Update() {
    // Moves the car, which sets the velocity and progress that GhostUpdate reads.
    GhostBase::Update();
    if (!gameStarted || records.empty()) return;
    GhostUpdate();
}

// ---- the per-frame step ----------------------------------------------------------------------------

void GhostCar::GhostUpdate() {
    Engine::Transform* moving = movingTrans ? movingTrans.get() : transform();
    const Engine::Vector3 normal = _currentBody ? _currentBody->GroundNormal() : Engine::Vector3::up();
    PlayerCar* player = PlayerCar::Instance();
    // With no player the distance is infinite, and the car shows at full strength.
    const float d = player ? Engine::Vector3::Distance(moving->position(), player->transform()->position())
                           : std::numeric_limits<float>::infinity();
    // The closer the ghost, the fainter it is, so it hides less of the player's view: 0.25 at
    // distance 0, 0.625 at 3, and 1 from 6 on.
    const float distanceFactor = 0.25f + 0.75f * std::min(d / 6.0f, 1.0f);
    // In the first two seconds a ghost within 3 units of the player stays invisible, as on a
    // shared start position; otherwise it fades in smoothly.
    if (RaceTimeManager::CurrentTime() <= 2.0f && d <= 3.0f)
        _fade = 0.0f;
    else
        _fade += (1.0f - _fade) * Engine::Mathf::Clamp(7.0f * Engine::Time::deltaTime(), 0.0f, 1.0f);

    // The slip angle: from the direction of motion to the heading (the model faces its -z axis).
    const Engine::Vector3 heading = -moving->forward();
    // A car that does not move has no direction of motion; using the heading makes its slip angle
    // 0.
    Engine::Vector3 motion = velocity == Engine::Vector3::zero() ? heading : PlayerCar::Normalise(velocity);
    _signedSlipAngle = PlayerCar::SignedAngle(motion, heading, normal);

    SetAlpha(distanceFactor * _fade);
    SetNitro(progressTime < totalTime && pathEntry.nitro);
    UpdateWheels();
    UpdateTimeScale();
    UpdateInfo();
    _parked = _fade <= 0.0f;
    // Comes last because GhostBase has already moved the car this frame; while it is invisible it
    // goes back to its hiding place.
    if (_parked) transform()->SetPosition(_hidingPos);
}

void GhostCar::UpdateTimeScale() {
    if (records.empty()) return;
    const float length = records.back().time;
    const int offset = ProgressOffset();
    const float dt = Engine::Time::deltaTime();
    // Closes half of the gap per second, about 1/120 of it per frame at 60 frames per second, so
    // the ghost's pace changes without a jerk.
    const float step = Engine::Mathf::Clamp(0.5f * dt, 0.0f, 1.0f);
    if (_speedConfig && !_speedConfig->sections.empty()) {
        const float f = OffsetFactor(offset, 5.0f);
        const float progress = length > 0.0f ? Engine::Mathf::Clamp(progressTime / length, 0.0f, 1.0f) : 0.0f;
        const DynamicSpeedConfig::Params p = _speedConfig->GetParams(progress);
        // Three marks give f = 0.8. Ahead by three with a factor of 0.9, the run slows to 0.72;
        // behind by three with a factor of 1.1, it speeds up to 1.1 / 0.8 = 1.375.
        const float target = offset >= 1   ? f * p.aheadSpeedFactor
                             : offset == 0 ? p.besideSpeedFactor
                                           : p.behindSpeedFactor / f;
        timeScale += (target - timeScale) * step;
    } else if (_autoDynamic) {
        const float f = OffsetFactor(offset, 3.0f);
        const float now = RaceTimeManager::CurrentTime();
        // With more than 5 s of the run's length left on the clock, a ghost two marks ahead aims
        // for 0.8 × 0.83 = 0.67, and one four or more behind for 1.2 / 0.5 = 2.4. Near the end, or
        // level with the player, it steers back to the recorded time instead: 0.2 s late gives
        // 1.2, within 0.3 to 1.5.
        float target;
        if (length - now > 5.0f && offset != 0)
            target = offset >= 1 ? 0.8f * f : 1.2f / f;
        else
            target = Engine::Mathf::Clamp(now + 1.0f - progressTime, 0.3f, 1.5f);
        timeScale += (target - timeScale) * step;
    } else {
        // The plain modes take effect at once, without easing.
        timeScale = _constantSpeed > 0.0f ? _constantSpeed : 1.0f;
    }
}

void GhostCar::UpdateWheels() {
    const float v = velocity.magnitude();
    const PlayerCar* player = PlayerCar::Instance();
    // Uses the player car's own sliding limits, so that ghosts smoke and mark under the same
    // conditions; the constants serve a scene without a player.
    const float stopSpeed = player ? player->stopSlidingSpeed : 10.0f;
    const float stopAngle = player ? player->stopSlidingAngle : 6.0f;
    Body* body = _currentBody.get();
    // A slide needs at least three wheels on the ground, enough speed, enough slip and a run that
    // has not ended.
    const bool sliding = body && progressTime < totalTime && body->GroundedCount() >= 3 && v > stopSpeed &&
                         std::abs(_signedSlipAngle) > stopAngle;
    // Grows with the slip angle and is full from 30° on: 15° gives half of the maximum. An
    // invisible car gives no smoke.
    SetSmokeEmission(sliding && _fade > 0.0f ? maxSmokeEmission * std::min(std::abs(_signedSlipAngle) / 30.0f, 1.0f)
                                             : 0.0f);
    if (!body) return;
    const float dt = Engine::Time::deltaTime();
    // The sign flips when a slide begins, so the front wheels turn the other way than in normal
    // cornering.
    const float steerGoal = Engine::Mathf::Clamp(sliding ? _signedSlipAngle : -_signedSlipAngle, -45.0f, 45.0f);
    // One id per wheel, -1 meaning no mark yet. A body with another number of wheels starts
    // afresh.
    if (_skidmarkIds.size() != body->wheels.size()) _skidmarkIds.assign(body->wheels.size(), -1);
    Skidmarks* marks = Skidmarks::Instance();
    // With four wheels the roll advances by 4 × 10 × speed × dt per frame, so a change to the
    // wheel count also changes how fast the wheels spin.
    for (size_t i = 0; i < body->wheels.size(); ++i) {
        const Body::Wheel& wheel = body->wheels[i];
        // The shared angles move once per wheel.
        _wheelAngles.x += v * 10.0f * dt;
        _wheelAngles.y = Engine::Mathf::Lerp(_wheelAngles.y, steerGoal, Engine::Mathf::Clamp(7.0f * dt, 0.0f, 1.0f));
        if (const CarWheel* ground = wheel.collider.get(); ground && marks) {
            const bool marking = sliding && ground->Grounded() && _fade > 0.0f;
            // Each wheel hands back the id of its last mark and keeps the new one, so its marks
            // stay apart from those of the other wheels. The call is made with strength 0 too when
            // the wheel is not marking.
            _skidmarkIds[i] = marks->AddSkidMark(ground->GetGroundPosition(), ground->GroundNormal(),
                                                 marking ? 0.5f : 0.0f, _skidmarkIds[i]);
        }
        Engine::Transform* trans = wheel.trans.get();
        if (!trans) continue;
        // Only the first two wheels steer, so the body must list its front wheels first.
        const float steer = i < 2 ? -_wheelAngles.y : 0.0f;
        trans->SetLocalRotation(Engine::Quaternion::Euler(_wheelAngles.x, steer, 0.0f));
    }
}

void GhostCar::UpdateInfo() {
    // The race's own camera: the menu's car stand keeps a camera of its own far off.
    const Engine::Camera* camera = RaceView::GameCamera();
    if (!camera) camera = Engine::Camera::main();
    if (!camera) return;
    const Engine::Transform* cameraTrans = camera->transform();
    if (infoTrans) {
        const Engine::Vector3 toCamera = cameraTrans->position() - infoTrans->position();
        // A label exactly at the camera has no direction to look in and keeps its rotation.
        if (toCamera.sqrMagnitude() > kSmallVector) {
            // LookRotation turns the label's z axis to the camera; the half turn then points it
            // away, with the label still upright to the view.
            infoTrans->SetRotation(Engine::Quaternion::LookRotation(toCamera, cameraTrans->up()) *
                                   Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::up()));
        }
    }
    if (!infoObj || !infoObj->activeSelf()) return;
    // The texts are set only when the place changes; the countdown sets the last place to -1,
    // which forces the first update.
    if (_racePosition != _lastPosition) {
        const std::string text = std::to_string(_racePosition);
        if (posMesh) posMesh->SetText(text);
        if (posShadowMesh) posShadowMesh->SetText(text);
        _lastPosition = _racePosition;
    }
    const Engine::Transform* moving = movingTrans ? movingTrans.get() : transform();
    // Grows with distance and field of view, so the number keeps roughly the same size on screen:
    // 50 units away at 60° gives 0.3.
    const float scale =
        Engine::Vector3::Distance(cameraTrans->position(), moving->position()) * camera->fieldOfView() / 10000.0f;
    if (posTrans) posTrans->SetLocalScale({scale, scale, scale});
    if (posShadowTrans) posShadowTrans->SetLocalScale({scale, scale, scale});
}

void GhostCar::SetAlpha(float alpha) {
    if (!_currentBody) return;
    static const int fadeId = Engine::Shader::PropertyToID("_Fade");
    if (CarCustomizer* customizer = _currentBody->customizer.get(); customizer && customizer->wheelsPainter)
        for (const auto& renderer : customizer->wheelsPainter->GetRenderers()) {
            if (!renderer) continue;
            // Reads the block before writing, so that the other values the renderer's block holds
            // survive. The one `_fadeBlock` is reused for all wheels.
            renderer->GetPropertyBlock(_fadeBlock);
            _fadeBlock.SetFloat(fadeId, alpha);
            renderer->SetPropertyBlock(_fadeBlock);
        }
    for (const auto& material : _fadeMaterials) material->SetFloat(fadeId, alpha);
    for (const auto& material : _standardMaterials) {
        // Standard materials have no use for `_Fade` here and fade through their colour. The alpha
        // is scaled from its first value, not from the current one, which would shrink further
        // each frame: 0.4 at a fade of 0.5 gives 0.2.
        Engine::Color color = material->GetColor("_Color");
        const auto found = _defAlphaByMat.find(material);
        color.a = (found != _defAlphaByMat.end() ? found->second : 1.0f) * alpha;
        material->SetColor("_Color", color);
    }
    for (const auto& particle : _currentBody->exhaustFire.particles) {
        if (!particle) continue;
        // One colour, without building a gradient each frame.
        Engine::ParticleSystem::MinMaxGradient& start = particle->main().startColor;
        Engine::Color color = start.color;
        color.a = alpha;
        start.mode = Engine::ParticleSystemGradientMode::Color;
        start.color = start.colorMin = start.colorMax = color;
    }
    if (nameMesh) nameMesh->SetColor({1.0f, 1.0f, 1.0f, alpha});
    if (posMesh) posMesh->SetColor({1.0f, 1.0f, 1.0f, alpha});
    if (posShadowMesh) posShadowMesh->SetColor({0.0f, 0.0f, 0.0f, alpha});
}

void GhostCar::SetNitro(bool active) {
    // Called every frame; the flame is started or stopped only when the state changes.
    if (_nitroInuse == active) return;
    _nitroInuse = active;
    if (!_currentBody) return;
    if (active) {
        // The enhanced flame of the race's nitro; its default look without a nitro manager.
        const NitroManager* nitro = NitroManager::Instance();
        _currentBody->PlayExhaustFire(nitro ? nitro->enhancedSize : 3.0f,
                                      nitro ? nitro->enhancedColor : Engine::Color{1.0f, 0.26f, 0.0f, 1.0f});
    } else {
        _currentBody->StopExhaustFire();
    }
}

void GhostCar::SetSmokeEmission(float emission) {
    if (smokeRear) smokeRear->emission().rateOverTime = Engine::ParticleSystem::MinMaxCurve(emission);
    if (smokeFront) smokeFront->emission().rateOverTime = Engine::ParticleSystem::MinMaxCurve(0.5f * emission);
}

void GhostCar::SetNameText(const std::string& name) {
    // Names come from other players: shown as typed, never read as markup.
    if (nameMesh) nameMesh->SetText(name);
}

// ---- dressing --------------------------------------------------------------------------------------

void GhostCar::SetupCar(int carId) {
    // A body of the same model is kept and only dressed again, which saves loading it.
    if (_currentBody && _modelId != carId) {
        Engine::Object::Destroy(_currentBody->gameObject());
        _currentBody.Reset();
    }
    const bool known = CarSystem::GetCarModel(carId) != nullptr;
    // An id outside the catalogue is shown with the model of car 0.
    if (!known) carId = 0;
    if (!_currentBody) {
        _modelId = carId;
        Engine::Transform* parent = holder ? holder->transform() : transform();
        _currentBody = Body::Load(carId, Layers::Ghost(), parent);
        _skidmarkIds.assign(_currentBody ? _currentBody->wheels.size() : 0, -1);
        SetupMaterials();
    }
    if (!_currentBody || !_currentBody->customizer) return;
    // The look the run carries; one that cannot dress the car (fewer than ten values) gives way to the
    // car's factory look, and a car outside the catalogue wears car 0's.
    std::shared_ptr<VisualProfile> look = _ghost ? _ghost->GetVisualSettings() : nullptr;
    if (!look) look = VisualSystem::GetDefaultProfile(carId);
    else if (!known) look = VisualSystem::GetProfile(0);
    // Runs for a kept body as well, because the look belongs to the run and not to the model.
    _currentBody->customizer->UpdateCar(std::move(look));
}

void GhostCar::SetupMaterials() {
    _defAlphaByMat.clear();
    _fadeMaterials.clear();
    _standardMaterials.clear();
    // The list is turned into a map once, for quick look-ups by shader name.
    if (_shaderReplacements.empty())
        for (const ShaderReplacement& pair : shaderReplacements) _shaderReplacements[pair.from] = pair.to;
    if (!_currentBody) return;
    // The wheels share one see-through material, faded through their property block.
    std::set<const Engine::Renderer*> wheelRenderers;
    std::shared_ptr<Engine::Material> wheelMaterial;
    if (const CarCustomizer* customizer = _currentBody->customizer.get(); customizer && customizer->wheelsPainter) {
        const auto& painted = customizer->wheelsPainter->GetRenderers();
        for (const auto& renderer : painted)
            if (renderer) wheelRenderers.insert(renderer.get());
        const Engine::MeshRenderer* first = painted.empty() ? nullptr : painted.front().get();
        if (first && first->sharedMaterial() && first->sharedMaterial()->shader()) {
            wheelMaterial = first->sharedMaterial();
            const auto replacement = _shaderReplacements.find(wheelMaterial->shader()->name());
            if (replacement != _shaderReplacements.end())
                if (auto shader = Engine::Shader::Find(replacement->second)) {
                    // The shader is changed on a copy, because the original material may be in use
                    // on other cars.
                    wheelMaterial = std::make_shared<Engine::Material>(*wheelMaterial);
                    wheelMaterial->SetShader(shader);
                }
        }
    }
    std::vector<Engine::Renderer*> renderers;
    _currentBody->gameObject()->GetComponentsInChildren(renderers, true);
    for (Engine::Renderer* renderer : renderers) {
        if (wheelRenderers.count(renderer)) {
            // The renderers share this one material, so SetAlpha sets the wheels' fade per
            // renderer through property blocks.
            if (wheelMaterial) renderer->SetSharedMaterial(wheelMaterial);
            renderer->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
            continue;
        }
        std::vector<std::shared_ptr<Engine::Material>> materials = renderer->materials();
        for (const auto& material : materials) {
            if (!material || !material->shader()) continue;
            // Taken before the shader is swapped: the test against `standardShader` below is about
            // the original shader.
            const std::string before = material->shader()->name();
            const auto replacement = _shaderReplacements.find(before);
            if (replacement != _shaderReplacements.end())
                if (auto shader = Engine::Shader::Find(replacement->second)) material->SetShader(shader);
            if (before == standardShader) {
                _standardMaterials.insert(material);
                // Remembers the material's own alpha before SetAlpha first changes it.
                _defAlphaByMat[material] = material->GetColor("_Color").a;
            } else {
                _fadeMaterials.insert(material);
            }
        }
        renderer->SetMaterials(std::move(materials));
        renderer->SetShadowCastingMode(Engine::ShadowCastingMode::Off);
    }
}

// ---- track volumes ---------------------------------------------------------------------------------

bool GhostCar::Owns(const Engine::Collider* collider) const {
    // A null collider belongs to no car, so the loop does not run and the answer is false.
    for (const Engine::Transform* t = collider ? collider->transform() : nullptr; t; t = t->parent())
        if (t == transform()) return true;
    return false;
}

void GhostCar::ActionTriggerEnter(ActionTrigger* trigger, Engine::Collider* source) {
    if (trigger) OnActionTrigger(static_cast<TriggerType>(trigger->type), source);
}

void GhostCar::OnActionTrigger(TriggerType type, Engine::Collider* source) {
    // The trigger event is static and reaches every ghost for every collider; each one reacts only
    // to its own.
    if (RaceFlow::CurrentState() == GameState::Menu || !Owns(source)) return;
    switch (type) {
    case TriggerType::Checkpoint:
        _checkpointReached = true;
        break;
    case TriggerType::Suture:
        // Counts once per lap and only after the checkpoint; from here the progress index starts
        // again at 0.
        if (_checkpointReached && !_sutureReached) {
            _sutureReached = true;
            _progressIndex = 0;
        }
        break;
    case TriggerType::TrackEnd: {
        MapInfo* map = MapInfo::Loaded();
        // Where the map uses checkpoints, crossing the end without having passed one does not
        // count as a lap.
        if (!_checkpointReached && map && map->CheckpointEnabled()) return;
        // Laps are counted from 1: on a map with 3 laps the first two crossings raise the count
        // and the third finishes. Without a loaded map the first crossing finishes.
        if (map && _laps < map->Laps()) {
            ++_laps;
            _checkpointReached = _sutureReached = false;
        } else {
            _finishLineReached = true;
            // A ghost whose speed was altered gets the time it really took in this race; others
            // keep their run's time.
            if (Dynamic() && _ghost) _ghost->time = RaceTimeManager::CurrentTime();
        }
        break;
    }
    case TriggerType::Reset:
    case TriggerType::Cancel:
        break;
    }
}

ENGINE_REFLECT(ShaderReplacement, "Game.GhostCar.ShaderReplacement", FIELD(from), FIELD(to));
ENGINE_REFLECT_BASES(GhostCar, "Game.GhostCar", BASES(GhostBase), FIELD(holder), FIELD(minimapIcon), FIELD(infoObj),
                     FIELD(infoTrans), FIELD(posTrans), FIELD(posShadowTrans), FIELD(posMesh), FIELD(posShadowMesh),
                     FIELD(nameMesh), FIELD(smokeFront), FIELD(smokeRear), FIELD(maxSmokeEmission),
                     FIELD(standardShader), FIELD(shaderReplacements));

ENGINE_REFLECT(DynamicSpeedConfig::Params, "Game.DynamicSpeedConfig+Params", FIELD(startThreshold),
               FIELD(endThreshold), FIELD(aheadSpeedFactor), FIELD(besideSpeedFactor), FIELD(behindSpeedFactor));
ENGINE_REFLECT(DynamicSpeedConfig, "Game.DynamicSpeedConfig", FIELD(sections));

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The constant exists for its initialiser, which fills the hooks during static initialisation. The
// online code thus calls the ghosts without depending on GhostCar.
[[maybe_unused]] const bool kGhostCarHooksFilled = [] {
    MatchSystem::SetGhostCar = [](int index, std::shared_ptr<RaceGhost> ghost) {
        GhostCar* car = GhostCar::GetInstance(index);
        if (!car) return;
        // A null run means the slot is to be emptied.
        if (ghost)
            car->SetGhost(std::move(ghost));
        else
            car->ClearGhost();
    };
    MatchSystem::ActiveGhostRuns = [] {
        std::vector<std::pair<std::shared_ptr<RaceGhost>, float>> runs;
        for (GhostCar* car : GhostCar::ActiveCars())
            if (car && car->Ghost()) runs.emplace_back(car->Ghost(), car->RaceTime());
        return runs;
    };
    RealtimeMatch::SetRealtimeGhost = [](int index, std::shared_ptr<RaceGhost> ghost, float smoothing, float offset) {
        // False tells the caller that no car could be provided for this index.
        GhostCar* car = GhostCar::GetInstance(index);
        if (!car) return false;
        car->SetRealtimeGhost(std::move(ghost), smoothing, offset);
        return true;
    };
    RealtimeMatch::GhostRecords = [](int index) -> std::vector<RecordEntry>* {
        GhostCar* car = GhostCar::GetInstance(index);
        // Points into the car's own list, so the caller can add samples while the car drives.
        // ClearGhost empties that list, and without a run the result is null.
        return car && car->Ghost() ? &car->records : nullptr;
    };
    RealtimeMatch::SetGhostTime = [](int index, float time) {
        if (GhostCar* car = GhostCar::GetInstance(index)) car->SetGhostTime(time);
    };
    RealtimeMatch::ClearGhost = [](int index) {
        if (GhostCar* car = GhostCar::GetInstance(index)) car->ClearGhost();
    };
    return true;
}();
} // namespace

} // namespace Game
