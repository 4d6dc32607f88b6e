#pragma once
// The frame-time graph's samples: frame durations in seconds, a marker stored as -1, unfilled slots 0.
#include "framework/tester/output/Buffer.h"

#include <utility>

namespace Vantrel::TesterGUI::FpsCounter {

class FrameTimeBuffer final : public Output::Buffer<float> {
public:
    explicit FrameTimeBuffer(int size) : Buffer(size) {}

    // (shortest, longest) of the positive values over every slot; 2^31 and -2^31 while there is none.
    std::pair<float, float> GetMinMaxFromRange() const {
        float shortest = 2147483648.0f, longest = -2147483648.0f;
        for (int i = 0; i < length; ++i) {
            const float v = (*this)[i];
            if (v <= 0) continue;
            if (v < shortest) shortest = v;
            if (v > longest) longest = v;
        }
        return {shortest, longest};
    }
};

} // namespace Vantrel::TesterGUI::FpsCounter
