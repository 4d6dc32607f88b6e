#pragma once
// The full-screen car preview, as far as the garage stage needs it until the window is built: a tap on
// the garage car asks it to show the look being previewed, which does nothing yet.
namespace Game {

class FullCarPreview {
public:
    static void ShowPreviewCar() {}
};

} // namespace Game
