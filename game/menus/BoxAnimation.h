#pragma once
// The overlay that presents a reward box the player has just won: the box's picture flies from the card
// or slot that showed it to its rest place in the overlay (an ease-out over 50 frames) and shakes, and the
// open tip fades in; the next tap closes the overlay and hands the box out through the box system (the
// caller saved it there before). One lives in the menu scene and is reached statically.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/types/BoxType.h"

#include <functional>

namespace Engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
} // namespace Engine

namespace Game {

class AlphaAnim;

class BoxAnimation final : public Engine::Component {
public:
    // Frames of the flight: the progress grows by this each frame up to 1.
    static constexpr float ProgressPerFrame = 0.02f;

    Engine::Ref<AlphaAnim> bg;             // the backdrop
    Engine::Ref<Engine::Image> boxImage;   // the box's picture, laid out at its rest pose
    Engine::Ref<Engine::Animation> boxShake; // holds the shake clip
    Engine::Ref<AlphaAnim> openTip;        // shown once the box can be opened
    Engine::Ref<Engine::Button> openButton; // the tap on the overlay

    // Plays the overlay for a box of `type` from the rectangle `trans`; `callback` runs on the tap that
    // opens it. Nothing without an overlay in the scene.
    static void Play(BoxType type, Engine::RectTransform* trans, std::function<void()> callback);
    // The scene's overlay; null when none is loaded.
    static BoxAnimation* Instance();

    // The tap: while the box waits, closes the overlay and hands out the saved box.
    void OnClick();

    // The box is flying in (taps do nothing).
    bool Playing() const { return _playing; }
    // The box has landed and waits for the tap.
    bool Waiting() const { return _waiting; }
    float Progress() const { return _progress; }
    const Engine::Vector3& TargetPosition() const { return _targetPos; }
    const Engine::Vector2& TargetSize() const { return _targetSize; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Initialize();
    void PlayHere(BoxType type, Engine::RectTransform* trans, std::function<void()> callback);
    void SetBoxSize(const Engine::Vector2& size);
    Engine::Vector2 BoxSize() const;

    static inline Engine::Ref<BoxAnimation> _instance;

    Engine::Ref<Engine::RectTransform> _boxTrans;
    Engine::Ref<Engine::GameObject> _boxObject;
    Engine::Vector3 _targetPos = Engine::Vector3::zero();
    Engine::Vector2 _targetSize = Engine::Vector2::zero();
    bool _initialized = false;
    std::function<void()> _callback;
    float _progress = 0.0f;
    bool _playing = false;
    bool _waiting = false;
};

} // namespace Game
