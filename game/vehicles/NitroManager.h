#pragma once

namespace Game {

// The nitro. For now only the count the analytics read.
class NitroManager {
public:
    // Uses in the current race, reset when the countdown starts.
    static inline int UseCount = 0;

    // ---- what the recorder and the replay read and use ------------------------------------------
    // The nitro is being used.
    static bool InUse() { return _inUse; }
    static void SetInUse(bool inUse) { _inUse = inUse; }
    // The nitro button's action; for now it only marks the nitro in use.
    static void Use() { _inUse = true; }

private:
    static inline bool _inUse = false;
};

} // namespace Game
