// The player car's health and shield.
#include "game/vehicles/PlayerCar.h"

#include <algorithm>

namespace Game {

void PlayerCar::AddHp(float value) {
    if (!(value > 0.0f)) return;
    const float before = _currentHp;
    _currentHp = std::min(_currentHp + value, static_cast<float>(_maxHp));
    OnHpChange.Invoke(_currentHp - before);
}

void PlayerCar::AddMaxHp(int hp) {
    if (_maxHp <= 0) return;
    _maxHp = std::max(0, _maxHp + hp);
    AddHp(static_cast<float>(hp));
}

void PlayerCar::AddShield(float value) {
    if (_maxHp <= 0) return;
    _currentShield += value;
}

void PlayerCar::Damage(float damage) {
    if (!(damage > 0.0f)) return;
    const float before = _currentHp;
    if (_currentShield > 0.0f) {
        _currentShield -= damage;
        if (_currentShield < 0.0f) {
            _currentHp = std::max(0.0f, _currentHp + _currentShield);
            _currentShield = 0.0f;
        }
    } else {
        _currentHp = std::max(0.0f, _currentHp - damage);
    }
    OnHpChange.Invoke(_currentHp - before);
}

} // namespace Game
