#pragma once
// Recorded menu input for `racer --menu-input FILE`: taps, key presses and mouse drags, each at its
// frame, with y from the bottom of the 1280x720 screen.
#include "app/GameRun.h"

#include <fstream>
#include <string>

namespace AppTesting {

class MenuInput {
public:
    // The pointer moves over (x, y), presses and lets go two frames later.
    MenuInput& Tap(int frame, int x, int y) {
        Add(frame, Mouse("MouseMove", x, y));
        Add(frame + 1, Mouse("MouseDown", x, y));
        return Add(frame + 3, Mouse("MouseUp", x, y));
    }
    MenuInput& Key(int frame, const std::string& key) {
        Down(frame, key);
        return Up(frame + 2, key);
    }
    MenuInput& Down(int frame, const std::string& key) {
        return Add(frame, R"({"type": "KeyDown", "key": ")" + key + R"("})");
    }
    MenuInput& Up(int frame, const std::string& key) {
        return Add(frame, R"({"type": "KeyUp", "key": ")" + key + R"("})");
    }
    // A drag of the left button from x0 to x1 in six moves two frames apart.
    MenuInput& Drag(int frame, int x0, int x1, int y) {
        Add(frame, Mouse("MouseDown", x0, y));
        for (int i = 1; i <= 6; ++i) Add(frame + 2 * i, Mouse("MouseMove", x0 + (x1 - x0) * i / 6, y));
        return Add(frame + 14, Mouse("MouseUp", x1, y));
    }
    // A last event some frames on, so what still moves (a sliding page) has arrived before the run ends.
    MenuInput& Settle(int frame) { return Add(frame, R"({"type": "KeyUp", "key": "F1"})"); }
    // Writes the recording into the data root; the file to give --menu-input.
    std::string Save(const DataRoot& root) const {
        const auto file = root / "menu-input.json";
        std::ofstream(file) << R"({"frames": [)" << _frames << "]}";
        return file.string();
    }

private:
    static std::string Mouse(const char* type, int x, int y) {
        return std::string(R"({"type": ")") + type + R"(", "pointer": 0, "x": )" + std::to_string(x) +
               R"(, "y": )" + std::to_string(y) + "}";
    }
    MenuInput& Add(int frame, const std::string& event) {
        _frames += (_frames.empty() ? "" : ", ") +
                   (R"({"frame": )" + std::to_string(frame) + R"(, "events": [)") + event + "]}";
        return *this;
    }
    std::string _frames;
};

} // namespace AppTesting
