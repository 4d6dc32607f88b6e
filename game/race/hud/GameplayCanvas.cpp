/*
 * Lends UI transforms to one shared parent and gives them back. Awake publishes the component's
 * transform in a static, and Register and Unregister move pieces to and from it, with the former
 * parents kept in the static Items list.
 */
#include "game/race/hud/GameplayCanvas.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/vehicles/RaceView.h"

#include <algorithm>

namespace Game {

namespace {

template <class Items> auto Find(Items& items, const Engine::Transform* trans) {
    return std::find_if(items.begin(), items.end(),
                        [trans](const auto& item) { return item.first.get() == trans; });
}

} // namespace

void GameplayCanvas::Awake() {
    _trans = transform();
}

void GameplayCanvas::OnDestroy() {
    // A canvas destroyed after another one has awoken leaves the newer one's transform in place.
    if (_trans.get() == transform()) _trans = nullptr;
}

Engine::Transform* GameplayCanvas::Trans() {
    return _trans.get();
}

bool GameplayCanvas::IsRegistered(const Engine::Transform* trans) {
    return trans && Find(Items, trans) != Items.end();
}

void GameplayCanvas::Register(Engine::Transform* trans, Engine::Canvas* canvas) {
    // Drops entries whose transform reference has become null, so the list does not grow from race
    // to race.
    std::erase_if(Items, [](const auto& item) { return !item.first; });
    if (!trans || !_trans || IsRegistered(trans)) return;
    if (canvas) Engine::Object::Destroy(canvas);
    // The parent has to be read before SetParent replaces it.
    Items.emplace_back(trans, trans->parent());
    trans->SetParent(_trans.get(), false);
}

void GameplayCanvas::Unregister(Engine::Transform* trans) {
    if (!trans) return;
    const auto item = Find(Items, trans);
    if (item == Items.end()) return;
    // Read before the erase, which invalidates `item`.
    Engine::Transform* parent = item->second.get();
    Items.erase(item);
    trans->SetParent(parent, false);
}

ENGINE_REFLECT_BASES(GameplayCanvas, "Game.GameplayCanvas", BASES(Engine::Component));

// What the lower layers ask of this part: filled when the program starts.
namespace {
[[maybe_unused]] const bool kGameplayCanvasHooksFilled = [] {
    RaceView::LeaveGameplayCanvas = [](Engine::Transform* trans) { GameplayCanvas::Unregister(trans); };
    return true;
}();
} // namespace

} // namespace Game
