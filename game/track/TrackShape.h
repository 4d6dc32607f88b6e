#pragma once
// A cross-section profile swept along a track: 2D points across the track (x sideways, y up) joined
// by line pairs, with the settings of the sweep, its render, physics and texture settings, caps and
// terrain-shaper edges. The nested kinds fill a ready-made profile.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicMaterial.h"
#include "game/track/CurveVector.h"

#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Transform;
} // namespace Engine

namespace Game {

class SplineTrack;
class TrackNode;
class TrackShapeOverride;

class TrackShape {
public:
    enum class SkewType { ShapeOrigin = 0, PathOrigin = 1 };
    enum class ShaperEdgeType { Static = 0, BaseHeight = 1 };
    enum class USpanType { Length = 0, Width = 1, Height = 2 };
    enum class VSpanType { OriginDistance = 0, ActualDistance = 1, Percentage = 2, AutoScale = 3 };
    enum class ColliderType { ShapeMesh = 0, BoundaryBox = 1, None = 2 };

    // What a shape's update handlers are told for each segment the mesh update rebuilds.
    struct UpdateEvent {
        SplineTrack* track = nullptr;
        TrackNode* trackNode = nullptr;
        TrackShape* trackShape = nullptr;
        const TrackShapeOverride* shapeOverride = nullptr;
        Engine::Transform* meshCut = nullptr;
        bool isRootShape = false;
    };
    // Editor-configured handlers; a copied shape starts without any.
    struct UpdateEventHandler : Engine::Event<const UpdateEvent&> {
        UpdateEventHandler() = default;
        UpdateEventHandler(const UpdateEventHandler&) : Engine::Event<const UpdateEvent&>() {}
        UpdateEventHandler& operator=(const UpdateEventHandler&) { return *this; }
    };

    std::string name = "TrackShape";
    Engine::Vector2 scale{1, 1};
    Engine::Vector2 offset{0, 0};
    float rotation = 0.0f;
    CurveVector2 scaleCurve = CurveVector2::one();
    CurveVector2 offsetCurve = CurveVector2::zero();
    std::optional<Engine::AnimationCurve> rotationCurve;
    SkewType skewType = SkewType::ShapeOrigin;
    Engine::Vector2 startSkew{0, 0};
    Engine::Vector2 endSkew{0, 0};
    Engine::Vector2 startFade{0, 0};
    Engine::Vector2 endFade{0, 0};
    float startDistance = 0.0f;
    float endDistance = 0.0f;
    bool flip = false;
    Engine::LayerMask layer;
    std::shared_ptr<Engine::Material> material;
    std::optional<Engine::PhysicMaterial> physicMaterial;
    bool isStatic = true;
    float scaleInLightmap = 1.0f;
    bool terrainShaper = false;
    ShaperEdgeType leftEdgeType = ShaperEdgeType::Static;
    ShaperEdgeType rightEdgeType = ShaperEdgeType::Static;
    Engine::Vector2 leftEdgeOffset{0, 0};
    Engine::Vector2 rightEdgeOffset{0, 0};
    Engine::Vector2 leftEdgeNoise{0, 0};
    Engine::Vector2 rightEdgeNoise{0, 0};
    std::vector<Engine::Vector2> vertices;
    std::vector<Engine::Vector2> normals;
    std::vector<float> uCoords;
    std::vector<int> lines;
    bool uvFlip = false;
    Engine::Vector2 uvScale{1, 1};
    Engine::Vector2 uvOffset{0, 0};
    USpanType uSpanType = USpanType::Length;
    VSpanType vSpanType = VSpanType::OriginDistance;
    ColliderType colliderType = ColliderType::ShapeMesh;
    // Off for flat pieces lying on the ground (road, kerbs, shoulders): they could only shade themselves.
    bool castShadows = true;
    Engine::Vector2 boundaryScale{1, 1};
    Engine::Vector2 boundaryOffset{0, 0};
    bool sectionStart = false;
    bool sectionEnd = false;
    std::vector<int> sectionLines;
    bool sectionCollider = true;
    std::vector<Engine::Vector2> sectionUv;
    std::shared_ptr<Engine::Material> sectionMaterial;
    UpdateEventHandler onUpdate;

    TrackShape() = default;
    TrackShape(std::vector<Engine::Vector2> vertices, std::vector<Engine::Vector2> normals, std::vector<float> uCoords,
               std::vector<int> lines, USpanType uSpanType, VSpanType vSpanType, ColliderType colliderType);
    virtual ~TrackShape() = default;

    // A copy of every setting with its own curves and arrays and no update handlers.
    std::shared_ptr<TrackShape> Clone() const;

    // The profile, or with isBoundary the rectangle around it used as a box collider.
    std::vector<Engine::Vector2> GetVertices(bool isBoundary) const;
    std::vector<Engine::Vector2> GetNormals(bool isBoundary) const;
    std::vector<float> GetUCoords(bool isBoundary) const;
    std::vector<int> GetLines(bool isBoundary) const;
    std::vector<int> GetSectionLines(bool isBoundary) const;

    // The smallest rectangle holding every profile vertex and the origin.
    Engine::Rect GetRectBounds() const;
    float GetLength() const;
    // The profile size one texture repeat along the track stands for.
    float GetUSpan() const;

    Engine::Vector2 GetCurvedScale(float t, const TrackShapeOverride* shapeOverride) const;
    Engine::Vector2 GetCurvedOffset(float t, const TrackShapeOverride* shapeOverride) const;
    float GetCurvedRotation(float t, const TrackShapeOverride* shapeOverride) const;
    int GetLayer(const TrackShapeOverride* shapeOverride) const;

    // The catalogue of ready-made profiles.
    class Road;
    class Shoulder;
    class RoadBase;
    class Wall;
    class TwoSidedWall;
    class ThickWall;
    class Box;
    class ThickBox;
    class Fence;
    class Guardrail;
    class FlatShaper;
    class RidgeShaper;
    class Polygon;
    class Cylinder;
    class SemiCylinder;
    class QuarterCylinder;
    class ThickPolygon;
    class ThickCylinder;
    class ThickSemiCylinder;
    class ThickQuarterCylinder;
};

#define GAME_TRACK_SHAPE_KIND(Kind)                                                                          \
    class TrackShape::Kind : public TrackShape {                                                             \
    public:                                                                                                  \
        Kind();                                                                                              \
    }

GAME_TRACK_SHAPE_KIND(Road);
GAME_TRACK_SHAPE_KIND(Shoulder);
GAME_TRACK_SHAPE_KIND(RoadBase);
GAME_TRACK_SHAPE_KIND(Wall);
GAME_TRACK_SHAPE_KIND(TwoSidedWall);
GAME_TRACK_SHAPE_KIND(ThickWall);
GAME_TRACK_SHAPE_KIND(Box);
GAME_TRACK_SHAPE_KIND(ThickBox);
GAME_TRACK_SHAPE_KIND(Fence);
GAME_TRACK_SHAPE_KIND(Guardrail);
GAME_TRACK_SHAPE_KIND(FlatShaper);
GAME_TRACK_SHAPE_KIND(RidgeShaper);
#undef GAME_TRACK_SHAPE_KIND

// An arc of radius 0.5 from the +x axis towards +y; a whole ring at 360 degrees.
class TrackShape::Polygon : public TrackShape {
public:
    Polygon() : Polygon(360.0f, 80) {}
    Polygon(float angle, int resolution);
};
class TrackShape::Cylinder : public TrackShape::Polygon {
public:
    Cylinder() : Polygon(360.0f, 80) { name = "Cylinder"; }
};
class TrackShape::SemiCylinder : public TrackShape::Polygon {
public:
    SemiCylinder() : Polygon(180.0f, 80) { name = "SemiCylinder"; }
};
class TrackShape::QuarterCylinder : public TrackShape::Polygon {
public:
    QuarterCylinder() : Polygon(90.0f, 80) { name = "QuarterCylinder"; }
};

// A ring wall between radius 0.5 and 0.5 + thickness.
class TrackShape::ThickPolygon : public TrackShape {
public:
    ThickPolygon() : ThickPolygon(360.0f, 80, 0.1f) {}
    ThickPolygon(float angle, int resolution, float thickness);
};
class TrackShape::ThickCylinder : public TrackShape::ThickPolygon {
public:
    ThickCylinder() : ThickPolygon(360.0f, 80, 0.1f) { name = "ThickCylinder"; }
};
class TrackShape::ThickSemiCylinder : public TrackShape::ThickPolygon {
public:
    ThickSemiCylinder() : ThickPolygon(180.0f, 80, 0.1f) { name = "ThickSemiCylinder"; }
};
class TrackShape::ThickQuarterCylinder : public TrackShape::ThickPolygon {
public:
    ThickQuarterCylinder() : ThickPolygon(90.0f, 80, 0.1f) { name = "ThickQuarterCylinder"; }
};

} // namespace Game
