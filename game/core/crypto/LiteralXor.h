#pragma once

#include <span>
#include <string>

namespace Tamsol::Crypto {

// Rebuilds a literal text kept in a scene as scrambled integers, so the text is not readable in the
// packaged data as it stands.
class LiteralXor {
public:
    // One UTF-16 code unit per element: the low 16 bits of (element XOR number), plus `min`. An empty
    // array gives the empty text; a code above 0xFFFF throws std::overflow_error.
    static std::string Decode(int number, int min, std::span<const int> data);
};

} // namespace Tamsol::Crypto
