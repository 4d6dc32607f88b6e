#pragma once

namespace Vantrel::Effects::Internal {

class Math {
public:
    // Maps t from [baseMin, baseMax] onto [targetMin, targetMax]; an empty base range is widened by
    // 0.001, and with clampInput t is first held inside the base range.
    static float TransformedLerp(float baseMin, float baseMax, float targetMin, float targetMax, float t,
                                 bool clampInput);
};

} // namespace Vantrel::Effects::Internal
