/*
 * Sizes and colours the sprites of a health bar and lays out its tick lines. Init places the parts
 * once, and UpdateHp then turns health and shield into widths on one shared scale, lets the buffer
 * shrink behind them and rebuilds the ticks when the values have moved enough. Blink sets a colour
 * that later UpdateHp calls replace.
 */
#include "game/vehicles/LifeBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/helpers/GraphicManager.h"

#include <cmath>

namespace Game {

using Engine::Mathf;
using Engine::Vector3;

namespace {

// With leftEdge set, the sprite moves to x = -width; Init passes half the bar's length, so a bar 3
// long starts at -1.5.
void Place(Engine::SpriteRenderer* sprite, const Engine::Vector2& size, bool leftEdge, float width) {
    if (!sprite) return;
    if (leftEdge) sprite->transform()->SetLocalPosition({-width, 0.0f, 0.0f});
    sprite->SetSize(size);
}

void SetWidth(Engine::SpriteRenderer* sprite, float width, float height) {
    if (sprite) sprite->SetSize({width, height});
}

float Width(const Engine::SpriteRenderer* sprite) {
    return sprite ? sprite->size().x : 0.0f;
}

Engine::Color Healthy() {
    const GraphicManager* graphics = GraphicManager::Instance();
    return graphics ? graphics->healthyColor : Engine::Color{0.2f, 0.85f, 0.3f, 1.0f};
}
Engine::Color Warning() {
    const GraphicManager* graphics = GraphicManager::Instance();
    return graphics ? graphics->warningColor : Engine::Color{1.0f, 0.8f, 0.1f, 1.0f};
}
Engine::Color Danger() {
    const GraphicManager* graphics = GraphicManager::Instance();
    return graphics ? graphics->dangerColor : Engine::Color{0.9f, 0.15f, 0.1f, 1.0f};
}

} // namespace

void LifeBar::Init() {
    // Both Awake and UpdateHp come here, so an update that arrives before Awake still finds the
    // parts placed, and the second call changes nothing.
    if (_initialized) return;
    _initialized = true;
    _lines.clear();
    if (lifeBarLine) {
        // The template itself serves as the first tick; copies are made from the second on.
        _lines.push_back({lifeBarLine->transform(), lifeBarLine});
        lifeBarLine->gameObject()->SetActive(false);
    }
    const float half = size.x * 0.5f;
    for (Engine::SpriteRenderer* sprite : {lifeBar.get(), bufferBar.get(), shieldBar.get(), bg.get()})
        Place(sprite, size, true, half);
    Place(shieldBg.get(), {size.x + 2.0f * shieldBgThickness, size.y + 2.0f * shieldBgThickness}, false, 0.0f);
}

void LifeBar::UpdateHp(float currentHp, int maxHp, float shield, bool force) {
    Init();
    const float total = static_cast<float>(maxHp) + shield;
    if (lifeBar) {
        if (gradient) {
            const float f = maxHp > 0 ? currentHp / static_cast<float>(maxHp) : 0.0f;
            // Two blends meet at half health: 75% lies midway between warning and healthy, 25%
            // midway between danger and warning.
            lifeBar->SetColor(f > 0.5f ? Engine::Color::Lerp(Warning(), Healthy(), Mathf::Clamp01((f - 0.5f) * 2.0f))
                                       : Engine::Color::Lerp(Danger(), Warning(), Mathf::Clamp01(2.0f * f)));
        } else {
            // Without the gradient the colour drifts to the danger colour from wherever it is,
            // which is how a blink fades. Unscaled time keeps the fade going when game time is
            // slowed or stopped.
            lifeBar->SetColor(Engine::Color::Lerp(lifeBar->color(), Danger(), Mathf::Clamp01(Engine::Time::unscaledDeltaTime() * 7.0f)));
        }
    }
    // Guards the divisions by total below; written this way it also stops on NaN.
    if (!(total > 0.0f)) return;
    const float health = currentHp / total * size.x;
    // The shield bar's width includes the health part. With 60 of 100 health, 20 shield and a
    // length of 3, the total is 120, health is 1.5 wide and the shield bar 2.0.
    const float shieldWidth = (currentHp + shield) / total * size.x;
    float buffer = Width(bufferBar.get());
    // Gains show at once, losses trail by 0.02 per call: from 3.0 down to 2.0 takes about 50
    // calls.
    if (force || buffer < shieldWidth)
        buffer = shieldWidth;
    else
        buffer = std::max(shieldWidth, buffer - 0.02f);
    if (shieldBg && shieldBg->gameObject()->activeSelf() != (shield > 0.0f)) shieldBg->gameObject()->SetActive(shield > 0.0f);
    SetWidth(shieldBar.get(), shieldWidth, size.y);
    SetWidth(bufferBar.get(), buffer, size.y);
    SetWidth(lifeBar.get(), health, size.y);

    if (!showLines) return;
    // The stored values change just when the ticks are rebuilt, so small losses add up until they
    // pass 0.1.
    if (!force && std::fabs(currentHp - _currentHp) <= 0.1f && std::fabs(shield - _shield) <= 0.1f && maxHp == _maxHp) return;
    // The -1 drops a tick that would sit on the end of the filled part: 80 points give 7 ticks, 85
    // give 8. Zero points would give -1, hence the floor.
    const int count = std::max(static_cast<int>(std::ceil((currentHp + shield) / 10.0f)) - 1, 0);
    const float spacing = size.x / (total / 10.0f);
    for (int i = 0; i < count; ++i) {
        if (static_cast<size_t>(i) >= _lines.size()) {
            if (!lifeBarLine) break;
            Engine::SpriteRenderer* copy = Engine::Instantiate(lifeBarLine.get(), lifeBarLine->transform()->parent(), false);
            if (!copy) break;
            _lines.push_back({copy->transform(), copy});
        }
        const Line& line = _lines[static_cast<size_t>(i)];
        line.trans->SetLocalPosition({-size.x * 0.5f + spacing * static_cast<float>(i + 1), 0.0f, 0.0f});
        line.trans->gameObject()->SetActive(true);
    }
    // Surplus ticks are hidden and kept for reuse when the points rise again.
    for (size_t i = static_cast<size_t>(count); i < _lines.size(); ++i)
        if (_lines[i].trans) _lines[i].trans->gameObject()->SetActive(false);
    _currentHp = currentHp;
    _maxHp = maxHp;
    _shield = shield;
}

void LifeBar::Blink() {
    if (lifeBar) lifeBar->SetColor(Engine::Color::white());
}

int LifeBar::VisibleLines() const {
    int n = 0;
    for (const Line& line : _lines)
        if (line.trans && line.trans->gameObject()->activeSelf()) ++n;
    return n;
}

ENGINE_REFLECT(LifeBar::Line, "Game.LifeBar+Line", FIELD(trans), FIELD(renderer));
ENGINE_REFLECT_BASES(LifeBar, "Game.LifeBar", BASES(Engine::Component), FIELD(size), FIELD(shieldBgThickness), FIELD(bg),
                     FIELD(shieldBg), FIELD(shieldBar), FIELD(bufferBar), FIELD(lifeBar), FIELD(lifeBarLine),
                     FIELD(gradient), FIELD(showLines));

} // namespace Game
