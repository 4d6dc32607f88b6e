#pragma once

namespace Game {

// The classes of car; Any stands for every class in requirements.
enum class CarType { Any = -1, Road = 0, Sports = 1, Super = 2, Industry = 3 };

} // namespace Game
