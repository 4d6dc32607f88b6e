/*
 * Sizes and colours a road gate, detects the player car in its trigger volume and reports a pass
 * or a miss. Awake gathers the tinted planes and calls Setup, which lays out the parts from width
 * and picks model and colour for type. OnTriggerEnter checks the car's state and goes through
 * SetPassed before raising OnPass; the end volume calls EndTriggerEnter, which raises OnMiss while
 * _passed is false. Colours live in _matPropertyBlocks, whose entries match _renderers by index,
 * so both lists must grow together.
 */
#include "game/racing/Checkpoint.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/track/Layers.h"
#include "game/core/RaceFlow.h"
#include "game/track/RaceHooks.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>

namespace Game {

namespace {
constexpr const char* kFade = "Fade";
constexpr float kFadeRate = 10.0f;

void SetLocalX(Engine::Transform* t, float x) {
    Engine::Vector3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}
void SetScaleX(Engine::Transform* t, float x) {
    Engine::Vector3 s = t->localScale();
    s.x = x;
    t->SetLocalScale(s);
}
} // namespace

Engine::Color Checkpoint::TypeColor(CheckpointType type) {
    switch (type) {
    case CheckpointType::Drifting: return {0.39f, 0.0f, 0.33f, 1.0f};
    case CheckpointType::Nitro: return {0.41f, 0.32f, 0.0f, 1.0f};
    case CheckpointType::Normal: break;
    }
    return {0.0f, 0.39f, 0.06f, 1.0f};
}

void Checkpoint::Awake() {
    _colorId = Engine::Shader::PropertyToID("_TintColor");
    // The search starts at the parent, so planes that are siblings of this object are tinted too;
    // without a parent it starts at the object itself.
    Engine::Transform* parent = transform()->parent();
    Engine::GameObject* root = parent ? parent->gameObject() : gameObject();
    std::vector<Engine::Renderer*> renderers;
    root->GetComponentsInChildren<Engine::Renderer>(renderers, true);
    for (Engine::Renderer* r : renderers) {
        if (!r->gameObject()->name().starts_with("pPlane")) continue;
        if (std::find(_renderers.begin(), _renderers.end(), Engine::Ref<Engine::Renderer>(r)) != _renderers.end())
            continue;
        _renderers.emplace_back(r);
        Engine::MaterialPropertyBlock block;
        r->GetPropertyBlock(block);
        _matPropertyBlocks.push_back(std::move(block));
    }
    Setup();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &Checkpoint::OnCountdownStart));
}

void Checkpoint::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &Checkpoint::OnCountdownStart));
}

const std::vector<Engine::Ref<Engine::Transform>>& Checkpoint::Bars() {
    // Collected on first use and then kept; while nothing is found the list stays empty and the
    // next call searches again.
    if (_bars.empty()) {
        CollectBars(_bars, left, "polySurface10");
        CollectBars(_bars, right, "polySurface9");
    }
    return _bars;
}

void Checkpoint::CollectBars(std::vector<Engine::Ref<Engine::Transform>>& collection,
                             const std::vector<Engine::Ref<Engine::Transform>>& holders, std::string_view name) {
    for (const auto& holder : holders) {
        if (!holder) continue;
        if (Engine::Transform* bar = holder->Find(name)) collection.emplace_back(bar);
    }
}

void Checkpoint::Setup() {
    const float w = width;
    // The enum value is the index into models, so Drifting shows models[1]. With visible false all
    // of them are hidden.
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i]) models[i]->SetActive(visible && static_cast<int>(i) == static_cast<int>(type));
    for (const auto& t : widthExact)
        if (t) SetScaleX(t.get(), w);
    for (const auto& t : widthDependent)
        if (t) SetScaleX(t.get(), w * 0.25f);
    // Width 4 is the neutral layout, where the offsets are 0 and the quarter-width scales are 1. A
    // width of 8 gives 6.4 here, -6.4 for the R list and a quarter-width scale of 2.
    for (const auto& t : widthDependentL)
        if (t) SetLocalX(t.get(), (w - 4.0f) * 1.6f);
    for (const auto& t : widthDependentR)
        if (t) SetLocalX(t.get(), (w - 4.0f) * -1.6f);
    for (const auto& p : widthDependentShape)
        if (p) p->shape().scale.x = w * 0.25f * 3.52f;
    // Dividing by the world scale compensates for it: width 8 gives -2 at scale 1 and -1 at scale
    // 2.
    for (const auto& t : left)
        if (t) SetLocalX(t.get(), (w - 4.0f) * -0.5f / t->lossyScale().x);
    for (const auto& t : right)
        if (t) SetLocalX(t.get(), (w - 4.0f) * 0.5f / t->lossyScale().x);
    for (const auto& t : center)
        if (t) SetScaleX(t.get(), w * 0.25f);
    // At width 4 this is (3.97 - 2.69) / 1.28 = 1, at width 8 about 4.1. Below a width of about
    // 2.71 the difference turns negative, and max keeps the bar from being mirrored.
    for (const auto& bar : Bars())
        if (bar) SetScaleX(bar.get(), std::max(0.0f, w * 0.9925f - 2.69f) / 1.28f);
    SetCurrentColor(TypeColor(type));
}

Engine::Color Checkpoint::CurrentColor() const {
    if (_matPropertyBlocks.empty()) return Engine::Color::clear();
    return _matPropertyBlocks.front().GetColor(_colorId);
}

void Checkpoint::SetCurrentColor(const Engine::Color& color) {
    ApplyColor(color);
}

void Checkpoint::ApplyColor(const Engine::Color& color) {
    for (size_t i = 0; i < _matPropertyBlocks.size(); ++i) {
        _matPropertyBlocks[i].SetColor(_colorId, color);
        if (_renderers[i]) _renderers[i]->SetPropertyBlock(_matPropertyBlocks[i]);
    }
}

void Checkpoint::SetPassed(bool value) {
    if (value == _passed) return;
    _passed = value;
    // With pass effects the method ends inside this block: no recolouring, fade, PlayWellDone call
    // or emission change.
    if (!passEffects.empty()) {
        for (const auto& effect : passEffects) {
            if (!effect) continue;
            if (value)
                effect->Play(true);
            else
                effect->Stop(true);
        }
        return;
    }
    // The pass colour must be in the blocks before Fade reads its starting colour from them.
    SetCurrentColor(value ? PassColor() : TypeColor(type));
    // A fade still running from an earlier pass would otherwise keep overwriting the restored type
    // colour.
    StopRoutine(kFade);
    if (value) {
        if (gameObject()->activeInHierarchy()) StartRoutine(kFade, Fade());
        RaceHooks::PlayWellDone();
    }
    for (const auto& p : widthDependentShape)
        if (p) p->emission().enabled = !value;
}

Engine::Routine Checkpoint::Fade() {
    Engine::Color color = CurrentColor();
    co_yield Engine::Wait::NextFrame();
    while (true) {
        // Removes a share of the remaining alpha each frame: at 60 frames per second 10/60, about
        // a sixth, so 0.59 becomes 0.49 and then 0.41. Clamp01 stops a frame longer than 0.1 s
        // from overshooting below zero.
        color.a += (0.0f - color.a) * Engine::Mathf::Clamp01(kFadeRate * Engine::Time::deltaTime());
        if (!(color.a > 0.01f)) {
            color.a = 0.0f;
            ApplyColor(color);
            co_return;
        }
        ApplyColor(color);
        co_yield Engine::Wait::NextFrame();
    }
}

void Checkpoint::OnTriggerEnter(Engine::Collider* other) {
    if (!other || other->gameObject()->layer() != Layers::Player() || _passed) return;
    PlayerCar* car = PlayerCar::Instance();
    if (type == CheckpointType::Drifting && !(car && car->Drifting())) return;
    if (type == CheckpointType::Nitro && !(car && car->BoostingFactor() > 0.0f)) return;
    // _passed is set first, so OnPass listeners already see Passed() as true and further player
    // colliders entering the gate are ignored.
    SetPassed(true);
    OnPass.Invoke(this);
}

void Checkpoint::EndTriggerEnter() {
    if (!_passed) OnMiss.Invoke(this);
}

void CheckpointEnd::OnTriggerEnter(Engine::Collider* other) {
    if (checkpoint && other && other->gameObject()->layer() == Layers::Player()) checkpoint->EndTriggerEnter();
}

ENGINE_REFLECT_ENUM(Checkpoint::CheckpointType, "Game.Checkpoint+CheckpointType", VALUE(Normal), VALUE(Drifting),
                    VALUE(Nitro));
ENGINE_REFLECT_BASES(Checkpoint, "Game.Checkpoint", BASES(Engine::Component), FIELD(type), FIELD(width),
                     FIELD(visible), FIELD(passEffects), FIELD(models), FIELD(widthExact), FIELD(widthDependent),
                     FIELD(widthDependentL), FIELD(widthDependentR), FIELD(widthDependentShape), FIELD(left),
                     FIELD(right), FIELD(center));
ENGINE_REFLECT_BASES(CheckpointEnd, "Game.CheckpointEnd", BASES(Engine::Component), FIELD(checkpoint));

} // namespace Game
