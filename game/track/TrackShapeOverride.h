/*
 * Pairs a block of replacement values with static getters that settle each one against a
 * TrackShape. Absence takes three forms here: the Unset number for floats and vectors, an empty
 * std::optional for curves and the physic material, and a null pointer for materials. The getters
 * take the override as a pointer, so a caller can pass nullptr where a segment has none instead of
 * branching first.
 */
#pragma once
// Changes one root shape on one node's segment; a value that does not count leaves the shape's.
#include "game/track/TrackOverride.h"
#include "game/track/TrackShape.h"

#include <limits>

namespace Game {

class TrackShapeOverride : public TrackOverride {
public:
    // Negative infinity is no usable size, offset or angle, so 0 and negative numbers stay
    // available as real overrides. Unlike NaN it equals itself, so it can be tested with ==.
    static constexpr float Unset = -std::numeric_limits<float>::infinity();

    // No getter below returns this flag; code that honours it has to read the override itself.
    bool ignore = false;
    Engine::Vector2 scale{Unset, Unset};
    Engine::Vector2 offset{Unset, Unset};
    float rotation = Unset;
    Engine::Vector2 startSkew{Unset, Unset};
    Engine::Vector2 endSkew{Unset, Unset};
    Engine::Vector2 startFade{Unset, Unset};
    Engine::Vector2 endFade{Unset, Unset};
    float startDistance = Unset;
    float endDistance = Unset;
    std::optional<CurveVector2> scaleCurve;
    std::optional<CurveVector2> offsetCurve;
    std::optional<Engine::AnimationCurve> rotationCurve;
    Engine::LayerMask layer;
    std::shared_ptr<Engine::Material> material;
    std::optional<Engine::PhysicMaterial> physicMaterial;
    // The two flags after this one are plain bools without an unset value of their own, so false
    // in them cannot by itself mean "not overridden".
    bool overrideSections = false;
    bool sectionStart = false;
    bool sectionEnd = false;
    std::shared_ptr<Engine::Material> sectionMaterial;

    // Each resolves a setting of the shape against an override that may be absent.
    static Engine::Vector2 GetScale(const TrackShape& shape, const TrackShapeOverride* o);
    static Engine::Vector2 GetOffset(const TrackShape& shape, const TrackShapeOverride* o);
    static float GetRotation(const TrackShape& shape, const TrackShapeOverride* o);
    static float GetStartDistance(const TrackShape& shape, const TrackShapeOverride* o);
    static float GetEndDistance(const TrackShape& shape, const TrackShapeOverride* o);
    static CurveVector2 GetScaleCurve(const TrackShape& shape, const TrackShapeOverride* o);
    static CurveVector2 GetOffsetCurve(const TrackShape& shape, const TrackShapeOverride* o);
    static Engine::AnimationCurve GetRotationCurve(const TrackShape& shape, const TrackShapeOverride* o);
    static int GetLayer(const TrackShape& shape, const TrackShapeOverride* o);
    static std::shared_ptr<Engine::Material> GetMaterial(const TrackShape& shape, const TrackShapeOverride* o);
    // The result is itself optional: it can be empty even after shape and override have been
    // settled.
    static std::optional<Engine::PhysicMaterial> GetPhysicMaterial(const TrackShape& shape,
                                                                   const TrackShapeOverride* o);
    static std::shared_ptr<Engine::Material> GetSectionMaterial(const TrackShape& shape,
                                                                const TrackShapeOverride* o);
    static bool GetSectionStart(const TrackShape& shape, const TrackShapeOverride* o);
    static bool GetSectionEnd(const TrackShape& shape, const TrackShapeOverride* o);
};

} // namespace Game
