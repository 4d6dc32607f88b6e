/*
 * Samples a recorded run at a given time. The list version picks the pair of samples around that
 * time, holding the ends outside the recording, and the pair version blends the two into one
 * entry.
 */
#include "game/core/RecordPath.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game {

PathEntry GetPathEntry(const std::vector<RecordEntry>& records, float time) {
    const std::size_t count = records.size();
    if (count < 2) return PathEntry{};
    if (time <= records.front().time) return GetPathEntry(records[0], records[1], records[0].time);
    if (time >= records.back().time) return GetPathEntry(records[count - 2], records[count - 1], records.back().time);
    // The comparison is strict, so a time exactly on a sample starts the next pair at t = 0.
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (time < records[i + 1].time) return GetPathEntry(records[i], records[i + 1], time);
    // Times that do not rise leave no pair around `time`: the last pose holds.
    return GetPathEntry(records[count - 2], records[count - 1], records.back().time);
}

PathEntry GetPathEntry(const RecordEntry& start, const RecordEntry& end, float time) {
    const float span = end.time - start.time;
    // Samples with equal or falling times would divide by zero or run backwards; they yield the
    // end sample instead.
    const float t = span > 0.0f ? Engine::Mathf::Clamp01((time - start.time) / span) : 1.0f;
    // Going through quaternions takes the short way round: 350 to 10 degrees passes through 0, not
    // 180.
    const Engine::Quaternion rotation =
        Engine::Quaternion::Slerp(Engine::Quaternion::Euler(start.rotation), Engine::Quaternion::Euler(end.rotation), t);
    const Engine::Vector3 euler = rotation.eulerAngles();
    const Engine::Vector3 position = Engine::Vector3::Lerp(start.position, end.position, t);
    // Flags cannot be blended, so they switch at the midpoint, where t = 0.5 already takes the end
    // sample's.
    const RecordEntry& flags = t < 0.5f ? start : end;
    return PathEntry(position.x, position.y, position.z, euler.x, euler.y, euler.z, flags.handbrake, flags.nitro, false);
}

} // namespace Game
