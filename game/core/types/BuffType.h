#pragma once

namespace Game {

// The kinds of buff a car can pick up.
enum class BuffType {
    Speed = 0,
    Drift = 1,
    Jump = 2,
    Hill = 3,
    OffRoad = 4,
    Time = 5,
    Nitro = 6,
    Repair = 7,
    TimeBank = 8,
    BulletTime = 9,
    Missile = 10,
    PitStop = 11,
    MaxHp = 12,
    Melee = 13,
    Ranged = 14,
    Shield = 15,
    CoinMagnet = 16,
    BloodThirst = 17,
    Count = 18,
};

} // namespace Game
