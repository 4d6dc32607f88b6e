/*
 * Places one ranking card and lets it claim the number label of the row it moves to. The labels
 * sit in a static list shared by all cards: Awake appends to it, and the index gives the race
 * position. SetCar binds a car and fills in the card, then Update follows that car's position and
 * eases the card towards its row.
 */
#include "game/race/hud/CarPositionCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/online/RaceGhost.h"
#include "game/vehicles/GhostCar.h"
#include "game/vehicles/IRaceCar.h"
#include "game/vehicles/PlayerCar.h"

#include <algorithm>
#include <string>

namespace Game {

void CarPositionCard::Awake() {
    _trans = GetComponent<Engine::RectTransform>();
    // Cards gone with an earlier HUD leave no rows behind.
    std::erase_if(s_posLabels, [](const Engine::Ref<Vantrel::UI::Label>& label) { return !label; });
    if (posLabel) {
        s_posLabels.emplace_back(posLabel.get());
        // The size is read after the append, so the third card gets "3.".
        posLabel->SetTextDirectly(std::to_string(s_posLabels.size()) + ".");
    }
}

void CarPositionCard::Start() {
    MeasureSize();
}

void CarPositionCard::OnDestroy() {
    // The numbers stay with the rows; a destroyed card's label reads as gone.
    std::erase_if(s_posLabels, [](const Engine::Ref<Vantrel::UI::Label>& label) { return !label; });
}

void CarPositionCard::MeasureSize() {
    if (_trans) _size = Engine::Vector2{_trans->rect().width, _trans->rect().height};
}

void CarPositionCard::SetCar(IRaceCar* car) {
    _car = car;
    _carObject = dynamic_cast<Engine::Component*>(car);
    _pos = car ? car->RacePosition() : 0;
    auto* player = dynamic_cast<PlayerCar*>(car);
    auto* ghost = dynamic_cast<GhostCar*>(car);
    if (nameLabel) {
        // The driver's name of the car's run: a ghost's recorded run, the player's own record.
        std::string name;
        if (ghost && ghost->Ghost()) name = ghost->Ghost()->Username();
        if (player) name = RaceGhost::CurrentUsername();
        // The fallback is a text key and goes through SetText, while real names are shown
        // literally. A ghost without a recorded run gets an empty name.
        if (player && name.empty())
            nameLabel->SetText(PlayerFallbackName); // no name chosen yet
        else
            nameLabel->SetTextDirectly(name);
        nameLabel->SetColor(player ? playerColor : ghostColor);
    }
    if (icon) {
        // A car that is neither player nor ghost asks for model -1. If no sprite comes back, the
        // icon keeps its picture.
        const int model = player ? player->ModelId() : ghost ? ghost->ModelId() : -1;
        if (GraphicManager::SpriteRef sprite = GraphicManager::GetCarImage(model)) icon->SetSprite(sprite);
    }
    gameObject()->SetActive(true);
}

void CarPositionCard::Reset() {
    if (_trans && posLabel) {
        posLabel->transform()->SetParent(transform(), false);
        posLabel->transform()->SetSiblingIndex(1);
    }
}

void CarPositionCard::Update() {
    if (!_car || !_carObject || !_trans) return;
    const int position = _car->RacePosition();
    // Positions count from 1 and the list from 0. A position of 0 or one beyond the list is
    // ignored, and the card keeps its last row.
    if (position != _pos && position >= 1 && position <= static_cast<int>(s_posLabels.size())) {
        _pos = position;
        Vantrel::UI::Label* label = s_posLabels[static_cast<size_t>(_pos - 1)].get();
        if (label) {
            // Reparenting takes the label away from the card that held it. That card picks up
            // another label in its own Update when its car's position changes.
            label->transform()->SetParent(transform(), false);
            label->transform()->SetSiblingIndex(1);
            label->SetColor(dynamic_cast<PlayerCar*>(_car) ? playerColor : ghostColor);
        }
    }
    // Tries again for as long as the height is 0, since without a height all rows would fall on
    // the same spot.
    if (_size.y <= 0.0f) MeasureSize();
    // Rows go downwards by one card height: at height 60, position 3 gives y = -120. Position 0 is
    // treated as the first row.
    const Engine::Vector2 target{20.0f, -_size.y * static_cast<float>(std::max(_pos, 1) - 1)};
    const Engine::Vector2 position2 = _trans->anchoredPosition();
    // Closes a share of the remaining gap each frame, about 0.23 at 60 frames per second. The
    // clamp prevents overshoot on frames longer than 1/14 second, and unscaled time keeps cards
    // sliding when game time is slowed.
    const float k = std::clamp(Engine::Time::unscaledDeltaTime() * 14.0f, 0.0f, 1.0f);
    _trans->SetAnchoredPosition(position2 + (target - position2) * k);
}

ENGINE_REFLECT_BASES(CarPositionCard, "Game.CarPositionCard", BASES(Engine::Component), FIELD(icon),
                     FIELD(posLabel), FIELD(nameLabel), FIELD(ghostColor), FIELD(playerColor));

} // namespace Game
