/*
 * Evaluates keyframed curves and edits their key list. SetKeys sorts the keys and makes their
 * times unique, and AddKey and MoveKey preserve that order; Evaluate depends on it for its binary
 * search and for segments of nonzero length. Evaluate first brings the time into the key range as
 * the wrap modes say, then picks the two surrounding keys. EvaluateSegment blends them with a
 * Hermite polynomial, or solves a Bezier curve for its parameter when either side is weighted.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

bool HasFlag(WeightedMode mode, WeightedMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Cubic Bezier with end points 0 and 1 and inner control points p1, p2, and its derivative.
double Bezier01(double u, double p1, double p2) {
    double v = 1.0 - u;
    return 3.0 * v * v * u * p1 + 3.0 * v * u * u * p2 + u * u * u;
}

double Bezier01Slope(double u, double p1, double p2) {
    double v = 1.0 - u;
    return 3.0 * v * v * p1 + 6.0 * v * u * (p2 - p1) + 3.0 * u * u * (1.0 - p2);
}

// The Bezier parameter where the time curve (control points 0, p1, p2, 1) reaches s. With the
// weights in 0..1 that curve never decreases, so a bracketed Newton search always converges.
double SolveBezierParameter(double s, double p1, double p2) {
    // The answer stays between lo and hi: the curve is at or below s at lo and at or above it at
    // hi.
    double lo = 0.0;
    double hi = 1.0;
    // An exact first guess for handles of one third, where the time curve reduces to u itself.
    double u = s;
    // The cap bounds the work; 40 halvings alone would narrow the bracket to about 1e-12.
    for (int i = 0; i < 40; ++i) {
        double error = Bezier01(u, p1, p2) - s;
        if (std::fabs(error) < 1e-9) break;
        if (error > 0.0) {
            hi = u;
        } else {
            lo = u;
        }
        double slope = Bezier01Slope(u, p1, p2);
        // On a nearly flat slope the step would blow up, so next is put below lo on purpose, which
        // makes the following line take the midpoint.
        double next = slope > 1e-9 ? u - error / slope : lo - 1.0;
        u = (next > lo && next < hi) ? next : 0.5 * (lo + hi);
    }
    return u;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below; the single key makes the curve valueStart
    // everywhere.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    // With both inner tangents equal to this slope the Hermite blend becomes a straight line: from
    // (0, 0) to (2, 10) the slope is 5, and time 1 gives 5.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart}});
    return AnimationCurve({Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    const Keyframe& first = _keys.front();
    const Keyframe& last = _keys.back();
    if (_keys.size() == 1) return first.value;
    float duration = last.time - first.time;
    if (!(time >= first.time) || time > last.time) {
        // Modes other than Loop and PingPong leave the time outside the range, and the end checks
        // below then return the end key's value.
        WrapMode mode = time > last.time ? _postWrapMode : _preWrapMode;
        if (mode == WrapMode::Loop) {
            // The duration is above zero because key times are unique. With keys from 1 to 3, time
            // 4.5 is 3.5 past the start, wraps to 1.5 and becomes 2.5.
            time = first.time + Mathf::Repeat(time - first.time, duration);
        } else if (mode == WrapMode::PingPong) {
            time = first.time + Mathf::PingPong(time - first.time, duration);
        }
    }
    // Written as a negation so that NaN, which fails every ordered comparison, returns the first
    // value here and never reaches the search.
    if (!(time > first.time)) return first.value;
    if (!(time < last.time)) return last.value;
    // The time now lies strictly between the end keys, so next is neither the first key nor the
    // end, and next - 1 is valid. A time equal to a key's starts the segment at that key.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    return EvaluateSegment(*(next - 1), *next, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) const {
    // An infinite tangent makes a step: the value holds until the next key's time. Going on would
    // multiply infinity by zero and give NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    float dt = k1.time - k0.time;
    float s = (time - k0.time) / dt;
    bool outWeighted = HasFlag(k0.weightedMode, WeightedMode::Out);
    bool inWeighted = HasFlag(k1.weightedMode, WeightedMode::In);
    if (!outWeighted && !inWeighted) {
        // Tangents are value per unit of time; the polynomial runs over 0..1, so they are scaled
        // by the segment's length.
        float m0 = k0.outTangent * dt;
        float m1 = k1.inTangent * dt;
        float s2 = s * s;
        float s3 = s2 * s;
        return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
               (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
    }
    // Bezier handles: a weight is the handle's length in time as a fraction of the segment.
    double w0 = outWeighted ? Mathf::Clamp01(k0.outWeight) : 1.0 / 3.0;
    // An unweighted side uses one third, the handle length at which a Bezier matches the Hermite
    // curve.
    double w1 = inWeighted ? Mathf::Clamp01(k1.inWeight) : 1.0 / 3.0;
    double u = SolveBezierParameter(s, w0, 1.0 - w1);
    double y0 = k0.value;
    // The handle's end lies on the tangent line: weight 0.5, dt 2 and tangent 3 raise it by 3
    // above the key.
    double y1 = y0 + w0 * dt * k0.outTangent;
    double y3 = k1.value;
    double y2 = y3 - w1 * dt * k1.inTangent;
    double v = 1.0 - u;
    return static_cast<float>(v * v * v * y0 + 3.0 * v * v * u * y1 + 3.0 * v * u * u * y2 + u * u * u * y3);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
    if (at != _keys.end() && at->time == key.time) return -1;
    return static_cast<int>(_keys.insert(at, key) - _keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value});
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    // Removed before the search, so that the key's own old time does not count as a clash.
    _keys.erase(_keys.begin() + index);
    auto at = std::lower_bound(_keys.begin(), _keys.end(), key, EarlierThan);
    if (at != _keys.end() && at->time == key.time) {
        *at = key;
        // Overwriting leaves the curve one key shorter, since the moved key's old slot is already
        // gone.
        return static_cast<int>(at - _keys.begin());
    }
    return static_cast<int>(_keys.insert(at, key) - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    _keys.erase(_keys.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The sort must be stable: unique keeps the first key of each run, which is then the one given
    // first.
    std::stable_sort(keys.begin(), keys.end(), EarlierThan);
    keys.erase(std::unique(keys.begin(), keys.end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    _keys = std::move(keys);
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return _keys[static_cast<std::size_t>(index)];
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve key index out of range");
}

} // namespace Engine
