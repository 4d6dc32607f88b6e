/*
 * Double-buffers key events: pushes collect in one list, and a PlatformEvents hook makes that list
 * the frame's events, popped through a cursor or read whole.
 */
#include "engine/ui/KeyEventQueue.h"

#include "engine/core/World.h"

namespace Engine {

KeyEventQueue::KeyEventQueue(World& world) : _world(world) {
    _hook = world.AddHook(FramePhase::PlatformEvents, [this] { BeginFrame(); }, 100);
}

KeyEventQueue::~KeyEventQueue() {
    _world.RemoveHook(_hook);
}

void KeyEventQueue::BeginFrame() {
    _frame.clear();
    // The swap leaves _pending empty; spans handed out by frameEvents last only until this point.
    _frame.swap(_pending);
    _next = 0;
}

void KeyEventQueue::Push(const KeyEvent& event) {
    World::Current().Extension<KeyEventQueue>()._pending.push_back(event);
}

bool KeyEventQueue::PopEvent(KeyEvent& event) {
    KeyEventQueue& q = World::Current().Extension<KeyEventQueue>();
    if (q._next >= q._frame.size()) return false;
    event = q._frame[q._next++];
    return true;
}

std::span<const KeyEvent> KeyEventQueue::frameEvents() {
    const KeyEventQueue& q = World::Current().Extension<KeyEventQueue>();
    return q._frame;
}

} // namespace Engine
