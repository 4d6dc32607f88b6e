#pragma once

namespace Game {

// The car-local axis of a stunt: a flip about x, a spin about y, a roll about z.
enum class StuntAxis { X = 0, Y = 1, Z = 2 };

} // namespace Game
