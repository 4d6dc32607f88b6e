/*
 * Runs the overlay as a small state machine: idle, flying, waiting for the tap, idle again. Play
 * finds the overlay, wakes its window and starts the flight; Update moves and resizes the box
 * frame by frame until it lands; OnClick then closes the overlay and gives out the saved box. The
 * flags for playing and waiting are never both set, and they decide whether a tap counts.
 */
#include "game/menus/BoxAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Window.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/progression/BoxSystem.h"

#include <utility>

namespace Game {

ENGINE_REFLECT(BoxAnimation, "Game.BoxAnimation", FIELD(bg), FIELD(boxImage), FIELD(boxShake), FIELD(openTip),
               FIELD(openButton));

BoxAnimation* BoxAnimation::Instance() {
    static SceneSearchMiss miss;
    return FindSceneSingleton(_instance, miss, true);
}

void BoxAnimation::Play(BoxType type, Engine::RectTransform* trans, std::function<void()> callback) {
    BoxAnimation* overlay = Instance();
    if (overlay == nullptr) return;
    // The overlay wakes with its window.
    if (auto* window = overlay->GetComponentInParent<Vantrel::UI::Window>(true);
        window && !window->IsVisible() && !window->IsShowing())
        window->ShowWithoutTransition();
    overlay->PlayHere(type, trans, std::move(callback));
}

void BoxAnimation::Awake() {
    _instance = this;
    if (openButton) openButton->onClick.Add(Engine::Delegate<void()>(this, &BoxAnimation::OnClick));
}

void BoxAnimation::OnDestroy() {
    if (openButton) openButton->onClick.Remove(Engine::Delegate<void()>(this, &BoxAnimation::OnClick));
    if (_instance.get() == this) _instance.Reset();
}

void BoxAnimation::Initialize() {
    // Must run before the box is first moved, since the pose read here is where each later flight
    // ends. Without a picture the flag stays unset, so the next play tries again.
    if (_initialized || !boxImage) return;
    _boxObject = boxImage->gameObject();
    _boxTrans = boxImage->GetComponent<Engine::RectTransform>();
    // The rest pose is the one laid out in the template.
    if (_boxTrans) {
        _targetPos = _boxTrans->transform()->position();
        _targetSize = BoxSize();
    }
    _initialized = true;
}

Engine::Vector2 BoxAnimation::BoxSize() const {
    const Engine::Rect& rect = _boxTrans->rect();
    return {rect.width, rect.height};
}

void BoxAnimation::SetBoxSize(const Engine::Vector2& size) {
    _boxTrans->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
    _boxTrans->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
}

void BoxAnimation::PlayHere(BoxType type, Engine::RectTransform* trans, std::function<void()> callback) {
    Initialize();
    if (bg) bg->SetActive(true, false);
    if (_boxObject) _boxObject->SetActive(true);
    if (openTip) openTip->SetActive(false, true);
    if (boxShake) {
        // Back to the clip's first pose, standing still.
        boxShake->Play();
        boxShake->Rewind();
        boxShake->Sample();
        boxShake->Stop();
    }
    if (boxImage) boxImage->SetSprite(GraphicManager::GetBoxImage(type));
    // The box starts with the position and size of the rectangle that showed it. Without one it
    // starts from where it already is.
    if (_boxTrans && trans) {
        _boxTrans->transform()->SetPosition(trans->transform()->position());
        const Engine::Rect& from = trans->rect();
        SetBoxSize({from.width, from.height});
    }
    _callback = std::move(callback);
    _progress = 0.0f;
    _playing = true;
    _waiting = false;
}

void BoxAnimation::Update() {
    if (!_playing) return;
    if (_progress < 1.0f) {
        // Counted in frames, not seconds: the flight takes 50 updates, about 0.83 seconds at 60
        // frames a second.
        _progress += ProgressPerFrame;
        // Fifty steps of 0.02 in floats fall a hair short of 1: the fiftieth lands.
        if (_progress > 1.0f - ProgressPerFrame * 0.01f) _progress = 1.0f;
        const float t = Engine::Mathf::Clamp01(_progress);
        if (_boxTrans) {
            Engine::Transform* box = _boxTrans->transform();
            // Interpolates from the current pose, not the starting one, by a share that grows each
            // frame. The distance left is 98% after one frame, about 94% after two and about 31%
            // after ten; the last step has a share of 1 and lands exactly on the target.
            box->SetPosition(Engine::Vector3::Lerp(box->position(), _targetPos, t));
            SetBoxSize(Engine::Vector2::Lerp(BoxSize(), _targetSize, t));
        }
    }
    if (_progress >= 1.0f) {
        if (boxShake) boxShake->Play();
        if (openTip) openTip->SetActive(true, false);
        _playing = false;
        _waiting = true;
    }
}

void BoxAnimation::OnClick() {
    // Taps count only while the landed box waits: none during the flight, none once it was opened.
    if (_playing || !_waiting) return;
    // Cleared before anything else runs, so a second tap cannot open the same box again.
    _waiting = false;
    // Moved out and emptied first, so the callback runs at most once and the overlay no longer
    // holds what it captured.
    const std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
    if (bg) bg->SetActive(false, false);
    if (openTip) openTip->SetActive(false, false);
    if (_boxObject) _boxObject->SetActive(false);
    // Comes last, after the callback and the closing, and happens even when no callback was given.
    BoxSystem::GiveSavedBox();
}

} // namespace Game
