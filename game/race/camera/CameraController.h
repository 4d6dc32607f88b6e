#pragma once

namespace Game {

// The race camera's mode.
enum class CameraType {
    Gameplay = 0,
    Static = 1,
    Following = 2,
    RoadSide = 3,
};

// The race camera, as the race flow reaches it until the camera is built: its mode, its reset and its
// underwater look.
class CameraController {
public:
    CameraType cameraType = CameraType::Gameplay;

    static CameraController* Instance() {
        static CameraController instance;
        return &instance;
    }

    // Re-places the camera for its mode.
    void ResetCamera() { ++_resets; }
    int Resets() const { return _resets; }
    // The look of a camera below a water surface.
    void SetUnderwater(bool underwater) { _underwater = underwater; }
    bool Underwater() const { return _underwater; }

private:
    int _resets = 0;
    bool _underwater = false;
};

} // namespace Game
