#pragma once
// The world's keyboard events. The platform (or a test) pushes them; they are handed out during the
// next frame, in order: the focused text field pops them, and the input module reads the frame's key
// presses for navigation (arrows move, Return submits, Escape cancels).
#include "engine/ui/KeyEvent.h"

#include <span>
#include <vector>

namespace Engine {

class World;

class KeyEventQueue {
public:
    explicit KeyEventQueue(World& world);
    ~KeyEventQueue();
    KeyEventQueue(const KeyEventQueue&) = delete;
    KeyEventQueue& operator=(const KeyEventQueue&) = delete;

    // Queues an event for the current world's next frame.
    static void Push(const KeyEvent& event);
    // Takes this frame's next event not yet taken; false when none is left.
    static bool PopEvent(KeyEvent& event);
    // Every event of this frame, taken or not.
    static std::span<const KeyEvent> frameEvents();

    // The start of a frame: what was pushed since becomes this frame's events.
    void BeginFrame();

private:
    World& _world;
    int _hook = 0;
    std::vector<KeyEvent> _pending;
    std::vector<KeyEvent> _frame;
    size_t _next = 0;
};

} // namespace Engine
