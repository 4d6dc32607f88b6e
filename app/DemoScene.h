#pragma once
// The scene the game window shows until the game brings its own: a ground plane, a few lit boxes
// under a sun with soft shadows, and the sky.
namespace App {

class DemoScene {
public:
    // Builds the scene in the current world's active scene.
    static void Build();
};

} // namespace App
