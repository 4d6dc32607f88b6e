#pragma once
// The full-screen car preview, until it is built: the garage car asks it to show the look being
// previewed, and the race summary's rows to show a racer's car; neither does anything yet.
namespace Game {

class RaceGhost;

class FullCarPreview {
public:
    static void ShowPreviewCar() {}
    static void ShowCar(const RaceGhost&) {}
};

} // namespace Game
