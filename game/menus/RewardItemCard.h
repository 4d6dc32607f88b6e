#pragma once
// An item card in a ladder of rewards (the battle pass, the ranks): the reward's face with its claim
// state, a lock icon, a claim tip or a check mark (a granted reward is half transparent and its frame
// no longer shines), and the zoom animation while the reward is the one to claim next.
#include "game/menus/ItemCard.h"

namespace Engine {
class Animation;
class CanvasGroup;
class GameObject;
} // namespace Engine

namespace Game {

class RewardItemCard final : public ItemCard {
public:
    // No mark, lock icon, claim tip, check mark.
    enum class Status : std::int32_t { None = 0, Locked = 1, Available = 2, Granted = 3 };

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> lockIcon;
    Engine::Ref<Engine::GameObject> checkIcon;
    Engine::Ref<Engine::GameObject> getTip;
    Engine::Ref<Engine::Animation> zoomAnimation;

    void SetStatus(Status status);
    void SetZooming(bool zooming);

    Status CurrentStatus() const { return _status; }
    bool Zooming() const { return _zooming; }
    // The currency amount shown; 1 for a box, car or part.
    int Amount() const;

private:
    Status _status = Status::None;
    bool _zooming = false;
};

} // namespace Game
