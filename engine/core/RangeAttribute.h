#pragma once
// Declares the range a number field is meant to stay in; editing tools (the tester overlay's
// inspector) offer a slider between the two ends.
#include "engine/core/Attribute.h"

namespace Engine {

class RangeAttribute final : public Attribute {
public:
    RangeAttribute(float low, float high) : min(low), max(high) {}
    float min;
    float max;
};

} // namespace Engine
