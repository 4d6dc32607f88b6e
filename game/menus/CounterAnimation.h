#pragma once
// Flying reward icons: a burst of icons of a kind (coins, gems, keys, experience, cups, flags, stars)
// springs out of the place where the reward was earned, spreads, and flies to the kind's counter on
// screen; the caller's callback runs when the first icon arrives (typically to raise the counter). One
// lives in the menu scene; the bursts, the configurations and the icon pools are class-wide.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/types/CounterType.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Engine {
class Image;
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Game {

class CounterAnimation final : public Engine::Component {
public:
    using Type = CounterType;
    using Callback = std::function<void()>;

    // One kind's icon, arrival effect and tuning, set in the scene.
    struct Config {
        Type type = Type::Coins;
        // The on-screen counter icon of this kind: the template of the flying icons, their colour and
        // the default destination.
        Engine::Ref<Engine::Image> icon;
        // Played at the destination when an icon arrives; optional.
        Engine::Ref<Engine::ParticleSystem> particle;
        float startScale = 0.0f;  // at launch
        float blastScale = 1.0f;  // reached while spreading
        float targetScale = 1.0f; // reached while flying to the destination
        float blastDistance = 200.0f; // screen pixels the icons spread
        float blastInterval = 0.05f;  // real seconds between two icons' release
        // The spread's direction; zero: a random direction per icon.
        Engine::Vector3 blastDirection = Engine::Vector3::zero();
        float amountFactor = 0.1f; // icons per unit of the number...
        int minAmount = 5;         // ...at least
        int maxAmount = 20;        // ...at most
        // The icons of this kind made so far, reused by later bursts.
        std::vector<Engine::Ref<Engine::Image>> iconPool;
    };

    // One running burst.
    struct Animation {
        int id = 0;
        Type type = Type::Coins;
        std::vector<Engine::Ref<Engine::Image>> icons;
        int restAmount = 0;     // icons that have not arrived yet
        float startTime = 0.0f; // real seconds since start-up at which the burst begins
        Engine::Ref<Engine::Transform> toTrans;
        std::vector<Engine::Vector3> blastPositions; // one spread point per icon
        Callback callback;
        bool stopped = false; // ended by Stop: its icons are no longer moved
    };

    std::vector<Config> configs;

    // Flies icons for `number` of a kind from `fromTrans` to `toTrans` (null: the kind's counter icon),
    // starting `delay` real seconds from now; returns the burst's id. A number of 0 or less, or a kind
    // without a configuration, runs the callback at once (and still takes an id).
    static int Play(Type type, int number, Engine::Transform* trans, Callback callback);
    static int Play(Type type, int number, float delay, Engine::Transform* trans, Callback callback);
    static int Play(Type type, int number, Engine::Transform* fromTrans, Engine::Transform* toTrans,
                    Callback callback);
    static int Play(Type type, int number, float delay, Engine::Transform* fromTrans, Engine::Transform* toTrans,
                    Callback callback);

    // Ends the bursts of an id, of a kind, or all: their icons are switched off and each one's callback
    // runs (once more when it already ran on a first arrival).
    static void Stop(int id);
    static void Stop(Type type);
    static void Stop();

    // Some burst (of a kind) has not delivered an icon yet.
    static bool IsPlaying();
    static bool IsPlaying(Type type);

    // The pooled icon `index` of a kind, made from the kind's counter icon when the pool is shorter.
    static Engine::Image* GetIcon(Type type, int index);
    // Drops the bursts whose icons have all arrived.
    static void Cleanup();

    // The running bursts, in start order.
    static const std::vector<std::shared_ptr<Animation>>& Animations() { return s_animations; }
    // The configuration of a kind; null when the scene has none.
    static Config* GetConfig(Type type);
    // The world length of one screen pixel at the UI camera (1 on overlay canvases).
    static float BlastFactor() { return s_blastFactor; }
    // The scene's counter overlay; null when none is loaded.
    static CounterAnimation* Instance();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Shows the overlay window the icons fly in, when there is one and it is hidden.
    void ShowOverlay();
    // Hides that window once nothing flies.
    void HideOverlayWhenIdle();
    // Moves every burst on by one frame.
    static void Step();
    // Ends the bursts that `match` picks; null picks all.
    template <class Match> static void StopWhere(const Match& match);

    static inline int s_id = 0;
    static inline float s_blastFactor = 1.0f;
    static inline Engine::Ref<Engine::Transform> s_transform;
    // Shared, so that a walk over a snapshot keeps each burst while a callback changes the list.
    static inline std::vector<std::shared_ptr<Animation>> s_animations;
    static inline std::vector<std::shared_ptr<Animation>> s_walk; // the snapshot, kept for its capacity
    static inline std::map<Type, Config*> s_configByType;
    static inline Engine::Ref<CounterAnimation> s_instance;
};

} // namespace Game
