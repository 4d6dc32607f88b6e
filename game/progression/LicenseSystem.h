#pragma once

namespace Game {

// The driving-licence chapters. For now only what start-up asks: its set-up.
class LicenseSystem {
public:
    static void Init() {}
};

} // namespace Game
