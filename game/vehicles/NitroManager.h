#pragma once

namespace Game {

// The nitro. For now the count the analytics read and the charge that pick-ups fill.
class NitroManager {
public:
    // Uses in the current race, reset when the countdown starts.
    static inline int UseCount = 0;

    // The charge, as a fraction of a full tank (0..1).
    static float CollectedAmount() { return _collectedAmount; }
    static void SetCollectedAmount(float amount) { _collectedAmount = Clamp01(amount); }
    // Adds a fraction of a full tank to the charge, kept within 0..1.
    static void AddByPercentage(float percentage) {
        _collectedAmount = Clamp01(_collectedAmount + percentage);
    }

    // ---- what the recorder and the replay read and use ------------------------------------------
    // The nitro is being used.
    static bool InUse() { return _inUse; }
    static void SetInUse(bool inUse) { _inUse = inUse; }
    // The burn in use started from a full gauge.
    static bool FullInUse() { return _fullInUse; }
    static void SetFullInUse(bool fullInUse) { _fullInUse = fullInUse; }
    // The nitro button's action; for now it only marks the nitro in use.
    static void Use() { _inUse = true; }

private:
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    static inline float _collectedAmount = 0.0f;
    static inline bool _inUse = false;
    static inline bool _fullInUse = false;
};

} // namespace Game
