#pragma once

namespace Game {

// The race camera's mode.
enum class CameraType {
    Gameplay = 0,
    Static = 1,
    Following = 2,
    RoadSide = 3,
};

// The race camera, as the race flow reaches it until the camera is built: its mode and its reset.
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

private:
    int _resets = 0;
};

} // namespace Game
