/*
 * Pairs the settings of a repeated object with a sparse record that can replace some of them for
 * one segment. The object's getters take the override as an argument and pass it to the static
 * getters of the override class, which choose between the two field by field. Neither side stores
 * a pointer to the other, so one object can be read with a different override, or with none, on
 * each call.
 */
#pragma once
// A scene-object template repeated along a track at a spacing, with its offset, rotation, scale and
// curves along the track, optionally bent so that long objects follow the curve.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "game/track/CurveVector.h"
#include "game/track/TrackOverride.h"

#include <limits>
#include <string>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

class SplineTrack;
class TrackNode;
class TrackObjectOverride;

class TrackObject {
public:
    enum class SpacingType { Origin = 0, Actual = 1 };

    struct UpdateEvent {
        SplineTrack* track = nullptr;
        TrackNode* trackNode = nullptr;
        TrackObject* trackObject = nullptr;
        const TrackObjectOverride* objectOverride = nullptr;
        Engine::Transform* objectGroup = nullptr;
        bool isRootObject = false;
    };
    // Editor-configured handlers; a copied object starts without any.
    struct UpdateEventHandler : Engine::Event<const UpdateEvent&> {
        UpdateEventHandler() = default;
        UpdateEventHandler(const UpdateEventHandler&) : Engine::Event<const UpdateEvent&>() {}
        // Assignment neither takes over the source's handlers nor clears the target's, so an
        // object assigned to keeps the handlers it had.
        UpdateEventHandler& operator=(const UpdateEventHandler&) { return *this; }
    };

    std::string name;
    Engine::Ref<Engine::GameObject> template_;
    Engine::LayerMask layer;
    // TrackObjectOverride::GetOffset reads x and y as the sideways and vertical offset that an
    // override can replace.
    Engine::Vector3 position{0, 0, 0};
    Engine::Vector3 rotation{0, 0, 0};
    Engine::Vector3 scale{1, 1, 1};
    // The default curves are neutral: the scale is multiplied by 1 and the offset has 0 added.
    CurveVector3 scaleCurve = CurveVector3::one();
    CurveVector2 offsetCurve = CurveVector2::zero();
    float spacing = 10.0f;
    float startDistance = 0.0f;
    float endDistance = 0.0f;
    SpacingType spacingType = SpacingType::Origin;
    bool bend = false;
    UpdateEventHandler onUpdate;

    // Declaring the destructor suppresses the implicit move operations, so moving a TrackObject
    // copies it and the new one starts with an empty onUpdate.
    virtual ~TrackObject() = default;

    int GetLayer(const TrackObjectOverride* objectOverride) const;
    Engine::Vector3 GetCurvedScale(float t, const TrackObjectOverride* objectOverride) const;
    Engine::Vector2 GetCurvedOffset(float t, const TrackObjectOverride* objectOverride) const;
};

// Changes or suppresses one root object on one node's segment.
class TrackObjectOverride : public TrackOverride {
public:
    // Negative infinity leaves every finite number, zero and negatives included, usable as a real
    // override.
    static constexpr float Unset = -std::numeric_limits<float>::infinity();

    // The getters below do not look at this flag; a caller has to test it before it asks them for
    // values.
    bool ignore = false;
    // A vector counts only when all its components are finite, so setting x alone still yields the
    // object's whole scale.
    Engine::Vector3 scale{Unset, Unset, Unset};
    Engine::Vector2 offset{Unset, Unset};
    std::optional<CurveVector3> scaleCurve;
    std::optional<CurveVector2> offsetCurve;
    float startDistance = Unset;
    float endDistance = Unset;
    float spacing = Unset;
    Engine::LayerMask layer;

    static Engine::Vector3 GetScale(const TrackObject& object, const TrackObjectOverride* o);
    static Engine::Vector2 GetOffset(const TrackObject& object, const TrackObjectOverride* o);
    static CurveVector3 GetScaleCurve(const TrackObject& object, const TrackObjectOverride* o);
    static CurveVector2 GetOffsetCurve(const TrackObject& object, const TrackObjectOverride* o);
    static float GetStartDistance(const TrackObject& object, const TrackObjectOverride* o);
    static float GetEndDistance(const TrackObject& object, const TrackObjectOverride* o);
    static float GetSpacing(const TrackObject& object, const TrackObjectOverride* o);
    static int GetLayer(const TrackObject& object, const TrackObjectOverride* o);
};

} // namespace Game
