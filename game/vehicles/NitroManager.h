#pragma once

namespace Game {

// The nitro. For now only the count the analytics read.
class NitroManager {
public:
    // Uses in the current race, reset when the countdown starts.
    static inline int UseCount = 0;
};

} // namespace Game
