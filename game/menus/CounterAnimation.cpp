/*
 * Flies a burst of icons from one place to another when a counter gains something. Play takes
 * icons from the pool of their kind and lists the burst in s_animations; Update moves the bursts
 * through Step, drops the finished ones and hides the overlay window when none is left. The first
 * icon to land runs the callback. The shared state is static and belongs to the component that
 * woke last, so its Awake must have set the configurations and the parent transform before icons
 * can fly. Departures follow real time, while the eased moves advance per frame.
 */
#include "game/menus/CounterAnimation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Window.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/SceneSearch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Game {

ENGINE_REFLECT_ENUM(CounterType, "Game.CounterAnimation+Type", VALUE(Coins), VALUE(Gems), VALUE(NormalKeys),
                    VALUE(SuperKeys), VALUE(Exps), VALUE(Cups), VALUE(Flags), VALUE(Stars));
ENGINE_REFLECT(CounterAnimation::Config, "Game.CounterAnimation+Config", FIELD(type), FIELD(icon), FIELD(particle),
               FIELD(startScale), FIELD(blastScale), FIELD(targetScale), FIELD(blastDistance), FIELD(blastInterval),
               FIELD(blastDirection), FIELD(amountFactor), FIELD(minAmount), FIELD(maxAmount));
ENGINE_REFLECT_BASES(CounterAnimation, "Game.CounterAnimation", BASES(Engine::Component), FIELD(configs));

namespace {

// Each eased move closes this share of the gap per frame.
constexpr float kStepFraction = 0.2f;
// An icon is home within this squared distance of its destination.
constexpr float kArrivalSqrDistance = 0.01f;
// An icon has faded in within this much alpha of its target.
constexpr float kAlphaTolerance = 0.01f;

float RealTime() {
    return Engine::Time::realtimeSinceStartup();
}

// The world length of one screen pixel for icons under `transform`: one unit on an overlay canvas; through
// the canvas's camera (or the UI service's) otherwise.
float BlastFactorAt(Engine::Transform* transform) {
    Engine::Canvas* canvas = transform ? transform->gameObject()->GetComponentInParent<Engine::Canvas>() : nullptr;
    if (canvas) canvas = canvas->rootCanvas();
    if (canvas == nullptr || canvas->renderMode() == Engine::RenderMode::ScreenSpaceOverlay) return 1.0f;
    Engine::Camera* camera = canvas->worldCamera();
    if (camera == nullptr)
        if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>()) camera = ui->Camera();
    if (camera == nullptr) return 1.0f;
    // Two neighbouring pixels give the length: if 1000 pixels span 10 world units, the factor is
    // 0.01 and a blastDistance of 200 becomes 2 units.
    const float factor = Engine::Vector3::Distance(camera->ScreenToWorldPoint({0, 0, 0}),
                                                   camera->ScreenToWorldPoint({1, 0, 0}));
    // A factor of 0 would leave the icons piled on their origin and a non-finite one would give
    // them no usable position, so 1 stands in.
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

std::string TypeName(CounterAnimation::Type type) {
    const std::string_view name = Engine::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

void SetIconScale(Engine::Image* icon, float scale) {
    icon->transform()->SetLocalScale({scale, scale, scale});
}

} // namespace

// ---- the scene component -------------------------------------------------------------------------------

CounterAnimation* CounterAnimation::Instance() {
    static SceneSearchMiss miss;
    return FindSceneSingleton(s_instance, miss, true);
}

void CounterAnimation::Awake() {
    // The component that wakes last takes over the shared state; an older one then does nothing in
    // Update and OnDestroy.
    s_instance = this;
    s_transform = transform();
    // Measured here and not per burst, so it reflects the camera and resolution as they were at
    // Awake.
    s_blastFactor = BlastFactorAt(transform());
    // This scene's configurations only: a later one of a kind replaces an earlier one.
    s_configByType.clear();
    // The map points into configs, so the vector must not grow or be reassigned while the
    // component lives.
    for (Config& config : configs)
        s_configByType[config.type] = &config;
}

void CounterAnimation::OnDestroy() {
    if (s_instance.get() != this) return;
    // The bursts fly in this overlay: they end with it, their callbacks run, and no configuration of it
    // is left behind.
    Stop();
    s_configByType.clear();
    s_transform.Reset();
    s_instance.Reset();
    s_walk.clear();
}

void CounterAnimation::Update() {
    if (s_instance.get() != this) return;
    Step();
    HideOverlayWhenIdle();
}

void CounterAnimation::ShowOverlay() {
    auto* window = GetComponentInParent<Vantrel::UI::Window>(true);
    if (window && !window->IsVisible() && !window->IsShowing()) window->ShowWithoutTransition();
}

void CounterAnimation::HideOverlayWhenIdle() {
    // A burst waiting out its delay is already listed, so it keeps the window up too.
    if (!s_animations.empty()) return;
    auto* window = GetComponentInParent<Vantrel::UI::Window>(true);
    if (window && (window->IsVisible() || window->IsShowing()) && !window->IsHiding()) window->HideWithoutTransition();
}

CounterAnimation::Config* CounterAnimation::GetConfig(Type type) {
    const auto found = s_configByType.find(type);
    return found == s_configByType.end() ? nullptr : found->second;
}

// ---- playing --------------------------------------------------------------------------------------------

int CounterAnimation::Play(Type type, int number, Engine::Transform* trans, Callback callback) {
    return Play(type, number, 0.0f, trans, nullptr, std::move(callback));
}

int CounterAnimation::Play(Type type, int number, float delay, Engine::Transform* trans, Callback callback) {
    return Play(type, number, delay, trans, nullptr, std::move(callback));
}

int CounterAnimation::Play(Type type, int number, Engine::Transform* fromTrans, Engine::Transform* toTrans,
                           Callback callback) {
    return Play(type, number, 0.0f, fromTrans, toTrans, std::move(callback));
}

int CounterAnimation::Play(Type type, int number, float delay, Engine::Transform* fromTrans,
                           Engine::Transform* toTrans, Callback callback) {
    // An id is used up even when nothing flies, so the caller still gets one, and a later Stop
    // with it finds no burst.
    const int id = s_id++;
    if (number <= 0) {
        if (callback) callback();
        return id;
    }
    // The overlay wakes with its window: its configurations are known once it is up.
    if (CounterAnimation* overlay = Instance()) overlay->ShowOverlay();
    Config* config = GetConfig(type);
    if (config == nullptr || !config->icon || fromTrans == nullptr || !s_transform) {
        Engine::Debug::LogWarning("CounterAnimation: no " + TypeName(type) +
                                  " icons to fly; the reward is shown at once");
        if (callback) callback();
        return id;
    }

    // Rounded up, then kept within the limits: 3 coins at a factor of 0.5 give ceil(1.5) = 2
    // icons, and with a minAmount of 4 the burst has 4. std::clamp needs minAmount <= maxAmount.
    const int count = std::clamp(static_cast<int>(std::ceil(static_cast<float>(number) * config->amountFactor)),
                                 config->minAmount, config->maxAmount);
    auto animation = std::make_shared<Animation>();
    animation->id = id;
    animation->type = type;
    animation->restAmount = count;
    // The delay just moves the start into the future; Step holds the icons back until then.
    animation->startTime = RealTime() + delay;
    animation->toTrans = toTrans ? toTrans : config->icon->transform();
    animation->callback = std::move(callback);

    const Engine::Vector3 origin = fromTrans->position();
    const float length = config->blastDirection.magnitude();
    // A zero blastDirection asks for a random offset for each icon, anywhere in a square and so
    // not of equal length. A length above 0 but not above 1e-5 counts as no direction, and those
    // icons stay on the origin until they fly.
    const bool randomDirection = length == 0.0f;
    const Engine::Vector3 direction = length > 1e-5f ? config->blastDirection.normalized() : Engine::Vector3::zero();
    const float spread = config->blastDistance * s_blastFactor;

    // The search starts at the number of icons in the running bursts, whatever their kind. With
    // bursts of 5 and 3 of one kind it starts at 8; once the burst of 5 has ended it starts at 3,
    // takes 3 and 4, and skips 5 to 7, still held by the other.
    int first = 0;
    for (const auto& running : s_animations)
        first += static_cast<int>(running->icons.size());
    // The icon starts transparent in the configured colour; Step takes the missing alpha as the
    // sign that it is still bursting out.
    Engine::Color color = config->icon->color();
    color.a = 0.0f;
    animation->icons.reserve(count);
    animation->blastPositions.reserve(count);
    // An icon a running burst still holds is not taken again: after an earlier burst has ended, the
    // count of the icons listed no longer tells which pool entries are free.
    const auto held = [](const Engine::Image* icon) {
        for (const auto& running : s_animations)
            for (const Engine::Ref<Engine::Image>& used : running->icons)
                if (used.get() == icon) return true;
        return false;
    };
    int index = first;
    for (int i = 0; i < count; ++i) {
        Engine::Image* icon = GetIcon(type, index++);
        while (icon != nullptr && held(icon)) icon = GetIcon(type, index++);
        if (icon == nullptr) continue;
        icon->transform()->SetPosition(origin);
        SetIconScale(icon, config->startScale);
        icon->SetColor(color);
        icon->gameObject()->SetActive(true);
        const Engine::Vector3 way = randomDirection
                                        ? Engine::Vector3{Engine::Random::Range(-1.0f, 1.0f),
                                                          Engine::Random::Range(-1.0f, 1.0f), 0.0f}
                                        : direction;
        animation->icons.emplace_back(icon);
        animation->blastPositions.push_back(origin + way * spread);
    }
    // Icons that could not be made are not waited for: restAmount must equal the icons listed, or
    // the burst would never count as finished.
    animation->restAmount = static_cast<int>(animation->icons.size());
    if (animation->icons.empty()) { // no icon could be made
        if (animation->callback) animation->callback();
        return id;
    }
    if (config->particle && animation->toTrans)
        config->particle->transform()->SetPosition(animation->toTrans->position());
    s_animations.push_back(std::move(animation));
    return id;
}

// Returns the pooled icon at this index or makes one there, inactive until Play has placed it. The
// index may lie past the end: with 2 entries and index 5, empty entries fill 2 to 4 and the icon
// goes to 5; a gap gets its icon when it is asked for.
Engine::Image* CounterAnimation::GetIcon(Type type, int index) {
    Config* config = GetConfig(type);
    if (config == nullptr || index < 0) return nullptr;
    auto& pool = config->iconPool;
    if (index < static_cast<int>(pool.size()) && pool[index]) return pool[index].get();
    if (!config->icon || !s_transform) return nullptr;
    Engine::GameObject* copy = Engine::Instantiate(config->icon->gameObject(), s_transform.get(), true);
    copy->SetActive(true);
    copy->SetName(TypeName(type) + std::to_string(index));
    auto* icon = copy->GetComponent<Engine::Image>();
    // A flying icon must not catch clicks meant for the buttons under it.
    icon->SetRaycastTarget(false);
    copy->SetActive(false);
    if (index < static_cast<int>(pool.size())) {
        pool[index] = icon; // a pooled icon destroyed with its parent's old scene
    } else {
        while (static_cast<int>(pool.size()) < index) pool.emplace_back(); // the pool grows in index order
        pool.emplace_back(icon);
    }
    return icon;
}

// ---- the frame --------------------------------------------------------------------------------------------

void CounterAnimation::Step() {
    const float now = RealTime();
    // A callback may start or stop bursts: the walk goes over the bursts there were when it began.
    s_walk.assign(s_animations.begin(), s_animations.end());
    for (const std::shared_ptr<Animation>& animation : s_walk) {
        if (animation->stopped) continue;
        Config* config = GetConfig(animation->type);
        if (config == nullptr) continue;
        // A destination destroyed in flight takes no more icons: they go home as if they had arrived.
        const bool destinationGone = !animation->toTrans;
        const Engine::Vector3 destination = destinationGone ? Engine::Vector3::zero() : animation->toTrans->position();
        const Engine::Color target = config->icon ? config->icon->color() : Engine::Color::white();
        const Engine::Vector3 blastScale = Engine::Vector3::one() * config->blastScale;
        const Engine::Vector3 targetScale = Engine::Vector3::one() * config->targetScale;
        const int count = static_cast<int>(animation->icons.size());
        // With a blastInterval of 0.05, icon 3 leaves 0.15 s after startTime; during the delay the
        // elapsed time is negative, so not even icon 0 moves.
        for (int i = 0; i < count && !animation->stopped; ++i) {
            // Icons leave one after another; nothing after the first one not yet due moves this frame.
            if (now - animation->startTime < config->blastInterval * static_cast<float>(i)) {
                s_walk.clear();
                return;
            }
            Engine::Image* icon = animation->icons[i].get();
            // An inactive icon has landed already; counting it again would end the burst early.
            if (icon == nullptr || !icon->gameObject()->activeSelf()) continue;
            Engine::Transform* trans = icon->transform();
            const Engine::Color color = icon->color();
            // First leg: the alpha alone decides when it ends. From 0 to 1 the gap shrinks by a
            // fifth each frame (0.8, 0.64, ...) and drops below 0.01 after 21 frames, when the
            // icon has also closed about 99% of the way to its blast position.
            if (!destinationGone && target.a - color.a > kAlphaTolerance) {
                icon->SetColor(Engine::Color::LerpUnclamped(color, target, kStepFraction));
                trans->SetPosition(Engine::Vector3::LerpUnclamped(trans->position(), animation->blastPositions[i],
                                                                  kStepFraction));
                trans->SetLocalScale(Engine::Vector3::LerpUnclamped(trans->localScale(), blastScale, kStepFraction));
            } else if (!destinationGone && (trans->position() - destination).sqrMagnitude() > kArrivalSqrDistance) {
                // Second leg: the last trace of the fade is removed, and the icon eases towards
                // this frame's destination, so a moving target is followed. It lands once within
                // 0.1 units, the root of 0.01.
                icon->SetColor(target);
                trans->SetPosition(Engine::Vector3::LerpUnclamped(trans->position(), destination, kStepFraction));
                trans->SetLocalScale(Engine::Vector3::LerpUnclamped(trans->localScale(), targetScale, kStepFraction));
            } else {
                if (config->particle && !destinationGone) config->particle->Play();
                // The callback goes with the first landing, not the last, so it runs while the
                // other icons are still arriving. The comparison must come before the decrement.
                const bool first = animation->restAmount == count;
                --animation->restAmount;
                icon->gameObject()->SetActive(false);
                if (first && animation->callback) {
                    const Callback callback = animation->callback; // it may stop its own burst
                    callback();
                }
            }
        }
    }
    s_walk.clear();
    Cleanup();
}

void CounterAnimation::Cleanup() {
    // Landings lower restAmount one by one and StopWhere sets it to 0; either way the burst goes
    // once it is below 1, and its icons are free for the next Play.
    std::erase_if(s_animations, [](const std::shared_ptr<Animation>& animation) { return animation->restAmount < 1; });
}

// ---- stopping -----------------------------------------------------------------------------------------------

template <class Match> void CounterAnimation::StopWhere(const Match& match) {
    // A callback may start or stop bursts: each burst picked here ends once, and a burst that a callback
    // starts meanwhile is left to run.
    const std::vector<std::shared_ptr<Animation>> walk = s_animations;
    for (const std::shared_ptr<Animation>& animation : walk) {
        if (animation->stopped || !match(*animation)) continue;
        // Set before the callback, so a nested Stop passes over this burst and a Step that is in
        // the middle of it ends its loop.
        animation->stopped = true;
        for (const Engine::Ref<Engine::Image>& icon : animation->icons)
            if (icon) icon->gameObject()->SetActive(false);
        animation->restAmount = 0;
        if (animation->callback) {
            const Callback callback = animation->callback;
            callback();
        }
    }
}

void CounterAnimation::Stop(int id) {
    StopWhere([id](const Animation& animation) { return animation.id == id; });
    Cleanup();
}

void CounterAnimation::Stop(Type type) {
    StopWhere([type](const Animation& animation) { return animation.type == type; });
    Cleanup();
}

void CounterAnimation::Stop() {
    StopWhere([](const Animation&) { return true; });
    // Bursts that the callbacks started meanwhile stay.
    Cleanup();
}

// Playing means that no icon has landed yet, the delay included. A burst of 5 counts while
// restAmount is 5 and no longer at 4, though four icons may still be flying.
bool CounterAnimation::IsPlaying() {
    return std::any_of(s_animations.begin(), s_animations.end(), [](const std::shared_ptr<Animation>& animation) {
        return static_cast<int>(animation->icons.size()) == animation->restAmount;
    });
}

bool CounterAnimation::IsPlaying(Type type) {
    return std::any_of(s_animations.begin(), s_animations.end(), [type](const std::shared_ptr<Animation>& animation) {
        return animation->type == type && static_cast<int>(animation->icons.size()) == animation->restAmount;
    });
}

// ---- what the layers below ask for -----------------------------------------------------------------------------

namespace {
// The initializer runs for its side effect: it fills the UIRequests hooks, so that code below the
// menus can start and stop bursts without including this class.
[[maybe_unused]] const bool kCounterHooksFilled = [] {
    UIRequests::PlayCounter = [](CounterType type, int number, float delay, Engine::Transform* from,
                                 Engine::Transform* to, std::function<void()> callback) {
        // Without the overlay (a race without the menu scene) the reward shows at once.
        if (CounterAnimation::Instance() == nullptr) {
            if (callback) callback();
            return -1;
        }
        return CounterAnimation::Play(type, number, delay, from, to, std::move(callback));
    };
    UIRequests::StopCounter = [](int id) { CounterAnimation::Stop(id); };
    UIRequests::StopCounters = [](CounterType type) { CounterAnimation::Stop(type); };
    UIRequests::CounterPlaying = [] { return CounterAnimation::IsPlaying(); };
    return true;
}();
} // namespace

} // namespace Game
