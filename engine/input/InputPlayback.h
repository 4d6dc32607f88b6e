#pragma once
// Replays a recording into an input system, one frame of events per frame, as if the platform had
// reported them: the touches, keys and mouse the game and the UI read come out the same, and a replayed
// Escape press raises the application's back event as the window would.
#include "engine/input/InputRecording.h"

namespace Engine {

class InputSystem;

class InputPlayback {
public:
    explicit InputPlayback(InputRecording recording) : _recording(std::move(recording)) {}

    // Queues the events of the next frame on `input`; the input system calls this at each frame's start.
    void FeedFrame(InputSystem& input);

    // Frames fed so far.
    long long frame() const { return _frame; }
    // True once the recording's last frame has been fed.
    bool finished() const { return _frame > _recording.lastFrame(); }
    const InputRecording& recording() const { return _recording; }

private:
    InputRecording _recording;
    long long _frame = 0;
    size_t _next = 0;
};

} // namespace Engine
