#pragma once

#include "engine/math/Keyframe.h"
#include "engine/math/WrapMode.h"

#include <initializer_list>
#include <vector>

namespace Engine {

// A curve of values over time through keys kept sorted by time, no two at the same time. Between
// keys it is a cubic Hermite spline of the keys' tangents, or a cubic Bezier when a side is weighted.
// Evaluate allocates nothing.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // An S-curve from (timeStart, valueStart) to (timeEnd, valueEnd) with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A flat curve at value from timeStart to timeEnd.
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The curve's value at time. Before the first key and after the last it continues as the wrap
    // modes say (ClampForever: the end key's value). An empty curve is 0 everywhere.
    float Evaluate(float time) const;

    // Inserts a key; returns its index, or -1 (and changes nothing) when a key already sits at its time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    // Replaces the key at index with key and returns its new index. A different key at key.time is
    // replaced by it, so times stay unique. An index out of range throws std::out_of_range.
    int MoveKey(int index, const Keyframe& key);
    // Removes the key at index; an index out of range throws std::out_of_range.
    void RemoveKey(int index);

    const std::vector<Keyframe>& keys() const { return _keys; }
    // Replaces every key; they are sorted by time, and of keys sharing a time the first is kept.
    void SetKeys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const;

    WrapMode preWrapMode() const { return _preWrapMode; }
    void SetPreWrapMode(WrapMode mode) { _preWrapMode = mode; }
    WrapMode postWrapMode() const { return _postWrapMode; }
    void SetPostWrapMode(WrapMode mode) { _postWrapMode = mode; }

private:
    float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) const;
    void CheckIndex(int index) const;

    std::vector<Keyframe> _keys;
    WrapMode _preWrapMode = WrapMode::ClampForever;
    WrapMode _postWrapMode = WrapMode::ClampForever;
};

} // namespace Engine
