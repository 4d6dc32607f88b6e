#pragma once
// The full-screen car preview, until it is built: the garage car asks it to show the look being
// previewed, the race summary's and the league's rows to show a racer's car (or the player's own);
// none does anything yet.
namespace Game {

class RaceGhost;

class FullCarPreview {
public:
    static void ShowPreviewCar() {}
    static void ShowCar(const RaceGhost&) {}
    static void ShowCurrentCar() {}
};

} // namespace Game
