#pragma once
// Input captured frame by frame, to be replayed by tests and the headless run. Saved as JSON:
//   {"frames": [{"frame": 0, "events": [{"type": "TouchDown", "pointer": 1, "x": 120, "y": 480},
//                                       {"type": "KeyDown", "key": "Escape"}]}]}
// Frame numbers count from the first frame of the recording (or of the replay); frames without input
// are left out.
#include "engine/input/InputEvent.h"
#include "engine/io/IoResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct InputFrame {
    long long frame = 0;
    std::vector<InputEvent> events;
};

class InputRecording {
public:
    // The highest frame number a recording takes: over a year of frames at 60 per second, and far
    // from the end of the counter, so a frame number plus one never overflows.
    static constexpr long long MaxFrame = (1LL << 31) - 1;

    // Adds an event at the end of its frame; the frame number is between 0 and MaxFrame.
    void Add(long long frame, const InputEvent& event);

    // In ascending frame order, each frame once.
    const std::vector<InputFrame>& frames() const { return _frames; }
    bool empty() const { return _frames.empty(); }
    // The number of the last frame with input, or -1.
    long long lastFrame() const { return _frames.empty() ? -1 : _frames.back().frame; }

    std::string ToJson() const;
    // Null with a message in `error` when the text is not a recording.
    static std::optional<InputRecording> FromJson(std::string_view text, std::string& error);

    IoResult Save(const std::filesystem::path& file) const;
    static std::optional<InputRecording> Load(const std::filesystem::path& file, std::string& error);

private:
    std::vector<InputFrame> _frames;
};

} // namespace Engine
