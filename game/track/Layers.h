#pragma once
// The game's named physics layers. Each number comes from the project's layer table by its exact name,
// looked up once on first use; a name the table lacks reads -1.
namespace Game {

class Layers {
public:
    static int Default();
    static int Player();
    static int Ghost();
    static int Enemy();
    static int Ground();
    static int DriftArea();
    static int TrackWall();
    static int Building();
    static int Destroyable();
    static int Shard();
    static int PlayerAmmo();
    static int EnemyAmmo();
    static int Minimap();

    // True when the mask has the bit of the layer (taken modulo 32) set.
    static bool Contains(int mask, int layer);
};

} // namespace Game
