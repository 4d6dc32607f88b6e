/*
 * Holds the geometry of track profiles: queries on a profile's points, lines and texture spans,
 * and constructors that fill the ready-made kinds. Points, normals and u values are parallel
 * arrays; lines index them in pairs and sectionLines in triples, the triangles of an end cap. A
 * corner with a hard edge is stored twice so that each side keeps its own normal, and the
 * direction of a line pair goes with the side its face looks to. The curved getters combine a
 * shape's settings with an optional override through TrackShapeOverride.
 */
#include "game/track/TrackShape.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResourceTraits.h"
#include "game/track/TrackMath.h"
#include "game/track/TrackShapeOverride.h"

#include <algorithm>
#include <cmath>

namespace Game {

using Engine::Vector2;
using V2 = std::vector<Vector2>;

TrackShape::TrackShape(std::vector<Vector2> vertices, std::vector<Vector2> normals, std::vector<float> uCoords,
                       std::vector<int> lines, USpanType uSpanType, VSpanType vSpanType, ColliderType colliderType)
    : vertices(std::move(vertices)), normals(std::move(normals)), uCoords(std::move(uCoords)), lines(std::move(lines)),
      uSpanType(uSpanType), vSpanType(vSpanType), colliderType(colliderType) {}

// The copy is a plain TrackShape even when made from a Road or a Box. Nothing is lost by that,
// since the kinds add no fields and differ just in what their constructors fill in. Materials are
// shared with the source through their pointers.
std::shared_ptr<TrackShape> TrackShape::Clone() const { return std::make_shared<TrackShape>(*this); }

Engine::Rect TrackShape::GetRectBounds() const {
    if (vertices.empty()) return {0, 0, 0, 0};
    // Starting from zero rather than from the first vertex is what brings the origin in. Fence has
    // its lowest point at y = 0.3, yet its rectangle runs from 0 to 1.
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Vector2& v : vertices) {
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

std::vector<Vector2> TrackShape::GetVertices(bool isBoundary) const {
    if (!isBoundary) return vertices;
    const Engine::Rect r = GetRectBounds();
    // Scales about the profile's origin, not the rectangle's centre, and then shifts, so scaling
    // an off-centre rectangle also moves it.
    auto corner = [&](float x, float y) {
        return Vector2{boundaryOffset.x + x * boundaryScale.x, boundaryOffset.y + y * boundaryScale.y};
    };
    const float xmin = r.x, xmax = r.x + r.width, ymin = r.y, ymax = r.y + r.height;
    // Two points per side in the order top, right, bottom, left, which the boundary normals, lines
    // and section triangles rely on.
    return {corner(xmin, ymax), corner(xmax, ymax), corner(xmax, ymax), corner(xmax, ymin),
            corner(xmax, ymin), corner(xmin, ymin), corner(xmin, ymin), corner(xmin, ymax)};
}

std::vector<Vector2> TrackShape::GetNormals(bool isBoundary) const {
    if (!isBoundary) return normals;
    return {{0, 1}, {0, 1}, {1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}, {-1, 0}};
}

// Without stored values, u is the distance walked from vertex to vertex divided by the total.
// FlatShaper's four points, the outer ones doubled, give 0, 0, 1, 1. The walk follows the vertex
// order and ignores lines, so a gap between two separate pieces would count as length too.
std::vector<float> TrackShape::GetUCoords(bool isBoundary) const {
    if (isBoundary) return {};
    if (!uCoords.empty()) return uCoords;
    std::vector<float> result(vertices.size(), 0.0f);
    float total = 0.0f;
    for (size_t i = 1; i < vertices.size(); ++i) {
        total += (vertices[i] - vertices[i - 1]).magnitude();
        result[i] = total;
    }
    // A profile without length keeps u 0 everywhere.
    if (total > 0.0f)
        for (float& u : result)
            u /= total;
    return result;
}

std::vector<int> TrackShape::GetLines(bool isBoundary) const {
    if (!isBoundary) return lines;
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

std::vector<int> TrackShape::GetSectionLines(bool isBoundary) const {
    if (!isBoundary) return sectionLines;
    // Despite the name these are triangles: the even indices 0, 2, 4, 6 are the four distinct
    // corners, split along the diagonal from 0 to 4.
    return {0, 2, 4, 0, 4, 6};
}

// Sums the line pairs after the shape's own scale; an override's scale plays no part. Road at
// scale {8, 1} has four pieces of 0.25 * 8, so 8 in all. Pairs pointing outside vertices are
// skipped, and so is an odd index at the end.
float TrackShape::GetLength() const {
    float length = 0.0f;
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int a = lines[i], b = lines[i + 1];
        if (a < 0 || b < 0 || a >= static_cast<int>(vertices.size()) || b >= static_cast<int>(vertices.size()))
            continue;
        length += (Vector2::Scale(scale, vertices[a]) - Vector2::Scale(scale, vertices[b])).magnitude();
    }
    return length;
}

float TrackShape::GetUSpan() const {
    switch (uSpanType) {
    case USpanType::Length:
        return GetLength();
    case USpanType::Width:
        // The rectangle includes the origin, so a profile standing off to one side counts the
        // empty stretch up to x = 0 as width.
        return GetRectBounds().width * scale.x;
    case USpanType::Height:
        return GetRectBounds().height * scale.y;
    }
    return GetLength();
}

// Scale multiplies its curve while offset and rotation add theirs: a scale of 2 with a curve value
// of 0.5 gives 1, an offset of 2 with the same value gives 2.5. A neutral curve is therefore 1
// here and 0 in the other two.
Vector2 TrackShape::GetCurvedScale(float t, const TrackShapeOverride* o) const {
    return Vector2::Scale(TrackShapeOverride::GetScale(*this, o), TrackShapeOverride::GetScaleCurve(*this, o).Evaluate(t));
}

Vector2 TrackShape::GetCurvedOffset(float t, const TrackShapeOverride* o) const {
    return TrackShapeOverride::GetOffset(*this, o) + TrackShapeOverride::GetOffsetCurve(*this, o).Evaluate(t);
}

float TrackShape::GetCurvedRotation(float t, const TrackShapeOverride* o) const {
    return TrackShapeOverride::GetRotation(*this, o) + TrackShapeOverride::GetRotationCurve(*this, o).Evaluate(t);
}

int TrackShape::GetLayer(const TrackShapeOverride* o) const { return TrackShapeOverride::GetLayer(*this, o); }

namespace {

using USpan = TrackShape::USpanType;
using VSpan = TrackShape::VSpanType;
using Collide = TrackShape::ColliderType;

V2 Repeat(Vector2 v, int count) { return V2(static_cast<size_t>(count), v); }

} // namespace

// One unit wide and centred on the origin, so scale.x is the road's width. Neighbouring pieces
// share vertices because the surface is flat and has a single normal.
TrackShape::Road::Road()
    : TrackShape({{-0.5f, 0}, {-0.25f, 0}, {0, 0}, {0.25f, 0}, {0.5f, 0}}, Repeat({0, 1}, 5), {0, 0.25f, 0.5f, 0.75f, 1},
                 {0, 1, 1, 2, 2, 3, 3, 4}, USpan::Width, VSpan::OriginDistance, Collide::ShapeMesh) {
    name = "Road";
}

// Lies wholly on the -x side with its inner edge on the origin, so scaling widens it outwards and
// leaves that edge in place.
TrackShape::Shoulder::Shoulder()
    : TrackShape({{-1, 0}, {-0.75f, 0}, {-0.5f, 0}, {-0.25f, 0}, {0, 0}}, Repeat({0, 1}, 5), {0, 0.25f, 0.5f, 0.75f, 1},
                 {0, 1, 1, 2, 2, 3, 3, 4}, USpan::Width, VSpan::OriginDistance, Collide::ShapeMesh) {
    name = "Shoulder";
}

// The underside of a road, from the right edge down and across to the left, open at the top. It
// stores no normals or u values, so GetUCoords derives u from length.
TrackShape::RoadBase::RoadBase()
    : TrackShape({{0.5f, 0}, {0.5f, -0.1f}, {0.5f, -0.1f}, {0.25f, -0.2f}, {0.25f, -0.2f}, {-0.25f, -0.2f},
                  {-0.25f, -0.2f}, {-0.5f, -0.1f}, {-0.5f, -0.1f}, {-0.5f, 0}},
                 {}, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, USpan::Length, VSpan::OriginDistance, Collide::ShapeMesh) {
    name = "RoadBase";
    // A fan from vertex 0. The last triangle closes the open top, using vertex 7, the twin of 8.
    sectionLines = {0, 2, 4, 0, 4, 6, 0, 6, 8, 0, 7, 9};
}

TrackShape::Wall::Wall()
    : TrackShape({{0, 1}, {0, 0}}, Repeat({1, 0}, 2), {0, 1}, {0, 1}, USpan::Height, VSpan::ActualDistance,
                 Collide::ShapeMesh) {
    name = "Wall";
}

// Both faces stand on the same line with opposite normals. The span is Height because GetLength
// would count both faces and give 2 for a wall 1 high; u runs 0, 1, 1, 0 so that equal heights get
// equal u on either side.
TrackShape::TwoSidedWall::TwoSidedWall()
    : TrackShape({{0, 0}, {0, 1}, {0, 1}, {0, 0}}, {{-1, 0}, {-1, 0}, {1, 0}, {1, 0}}, {0, 1, 1, 0}, {0, 1, 2, 3},
                 USpan::Height, VSpan::ActualDistance, Collide::ShapeMesh) {
    name = "TwoSidedWall";
}

// Left, top and right faces without a bottom. Each is 1 long in the unscaled profile, hence the
// thirds in u.
TrackShape::ThickWall::ThickWall()
    : TrackShape({{-0.5f, 0}, {-0.5f, 1}, {-0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0.5f, 0}},
                 {{-1, 0}, {-1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}}, {0, 0.333333f, 0.333333f, 0.666666f, 0.666666f, 1},
                 {0, 1, 2, 3, 4, 5}, USpan::Length, VSpan::OriginDistance, Collide::ShapeMesh) {
    name = "ThickWall";
    sectionLines = {0, 2, 4, 0, 3, 5};
}

namespace {
// Same corner order as the boundary rectangle of GetVertices: top, right, bottom, left, two points
// each.
const V2 kBoxVertices{{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f},
                      {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}};
const V2 kBoxNormals{{0, 1}, {0, 1}, {1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}, {-1, 0}};
} // namespace

TrackShape::Box::Box()
    : TrackShape(kBoxVertices, kBoxNormals, {0, 1, 0, 1, 0, 1, 0, 1}, {0, 1, 2, 3, 4, 5, 6, 7}, USpan::Length,
                 VSpan::OriginDistance, Collide::ShapeMesh) {
    name = "Box";
    sectionLines = {0, 2, 4, 0, 4, 6};
}

// Vertices 0 to 7 are the inner box and 8 to 15 the outer one, 1.2 times as large, so the wall is
// 0.1 thick before scaling. Inner normals point into the hollow, and the inner line pairs are
// reversed to match.
TrackShape::ThickBox::ThickBox() {
    name = "ThickBox";
    vertices = kBoxVertices;
    for (const Vector2& v : kBoxVertices)
        vertices.push_back(v * 1.2f);
    normals = {{0, -1}, {0, -1}, {-1, 0}, {-1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}};
    normals.insert(normals.end(), kBoxNormals.begin(), kBoxNormals.end());
    for (int i = 0; i < 8; ++i)
        uCoords.insert(uCoords.end(), {0.0f, 1.0f});
    lines = {1, 0, 3, 2, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    // Two triangles per side fill the frame between the boxes: the top is 0, 8, 1 and 1, 8, 9. The
    // hollow stays open.
    sectionLines = {0, 8, 1, 2, 10, 3, 4, 12, 5, 6, 14, 7, 1, 8, 9, 3, 10, 11, 5, 12, 13, 7, 14, 15};
    uSpanType = USpan::Length;
    vSpanType = VSpan::OriginDistance;
    colliderType = Collide::ShapeMesh;
}

// Two separate rails, vertices 0 to 7 at heights 0.3 to 0.5 and 8 to 15 at 0.8 to 1, each with its
// own cap triangles.
TrackShape::Fence::Fence() {
    name = "Fence";
    vertices = {{-0.2f, 0.3f}, {-0.2f, 0.5f}, {-0.2f, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0.3f}, {0, 0.3f}, {-0.2f, 0.3f},
                {-0.2f, 0.8f}, {-0.2f, 1},    {-0.2f, 1},    {0, 1},    {0, 1},    {0, 0.8f}, {0, 0.8f}, {-0.2f, 0.8f}};
    const V2 ring{{-1, 0}, {-1, 0}, {0, 1}, {0, 1}, {1, 0}, {1, 0}, {0, -1}, {0, -1}};
    normals = ring;
    normals.insert(normals.end(), ring.begin(), ring.end());
    uCoords = {0, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1, 1, 0.75f, 0.75f, 0.5f, 0.5f, 0.25f, 0.25f, 0};
    for (int i = 0; i < 16; ++i)
        lines.push_back(i);
    sectionLines = {0, 2, 4, 0, 4, 6, 8, 10, 12, 8, 12, 14};
    uSpanType = USpan::Length;
    vSpanType = VSpan::OriginDistance;
    // The boundary rectangle reaches down to the origin, so one box covers the gaps under and
    // between the rails.
    colliderType = Collide::BoundaryBox;
}

TrackShape::Guardrail::Guardrail() {
    name = "Guardrail";
    vertices = {{-1.3f, 1}, {-1, 1.2f}, {-1, 1.2f}, {-0.4f, 0.3f}, {-0.4f, 0.3f}, {0, 0.2f},
                {0, 0.2f},  {0, -0.2f}, {0, -0.2f}, {-1, -0.2f},  {-1, -0.2f},  {-1.3f, 1}};
    // These values do not follow length: the first face is about 0.36 long and takes 0.292 of u,
    // the second about 1.08 long and takes 0.076. Clearing them would make GetUCoords respread the
    // texture.
    uCoords = {0, 0.292f, 0.292f, 0.368f, 0.368f, 0.578f, 0.578f, 0.674f, 0.674f, 0.792f, 0.792f, 1};
    for (int i = 0; i < 12; ++i)
        lines.push_back(i);
    // Vertex 4 is an inward corner of the outline, so the triangles all meet there; a fan from
    // vertex 0 would reach outside the profile.
    sectionLines = {0, 2, 4, 4, 6, 8, 4, 8, 10, 0, 4, 10};
    uSpanType = USpan::Length;
    vSpanType = VSpan::OriginDistance;
    colliderType = Collide::ShapeMesh;
}

// The doubled end points form zero-length strips at both sides, which add nothing to GetLength.
// The line pairs run from right to left, opposite to Road.
TrackShape::FlatShaper::FlatShaper()
    : TrackShape({{-0.5f, 0}, {-0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, {}, {}, {1, 0, 2, 1, 3, 2}, USpan::Width,
                 VSpan::OriginDistance, Collide::ShapeMesh) {
    name = "FlatShaper";
    terrainShaper = true;
}

// A shallow trough, 1.2 wide at the top and 0.8 at the bottom, 0.1 deep, with the same doubled
// ends as FlatShaper.
TrackShape::RidgeShaper::RidgeShaper()
    : TrackShape({{-0.6f, 0}, {-0.6f, 0}, {-0.4f, -0.1f}, {0.4f, -0.1f}, {0.6f, 0}, {0.6f, 0}}, {}, {},
                 {1, 0, 2, 1, 3, 2, 4, 3, 5, 4}, USpan::Length, VSpan::OriginDistance, Collide::ShapeMesh) {
    name = "RidgeShaper";
    terrainShaper = true;
}

namespace {

// Steps of an arc and the vertices of one ring of it.
void ArcCounts(float angle, int resolution, int& steps, int& n) {
    steps = static_cast<int>(Engine::Mathf::RoundHalfToEven(angle / 360.0f * static_cast<float>(resolution)));
    n = angle >= 360.0f ? resolution : steps + 1;
}

// Rises to 1 at 180 degrees and falls back, so 270 gives 0.5. The mirroring lets a full ring share
// vertex 0 at its seam without a jump in u.
float ArcU(float degrees) { return degrees < 180.0f ? degrees / 180.0f : 2.0f - degrees / 180.0f; }

Vector2 Normalise2(const Vector2& v) {
    const float length = v.magnitude();
    return length > 0.00001f ? v / length : Vector2{0, 0};
}

} // namespace

TrackShape::Polygon::Polygon(float angle, int resolution) {
    name = "Polygon";
    uSpanType = USpan::Length;
    vSpanType = VSpan::OriginDistance;
    colliderType = Collide::ShapeMesh;
    int steps = 0, n = 0;
    ArcCounts(angle, resolution, steps, n);
    for (int i = 0; i < n; ++i) {
        const float a = 360.0f / static_cast<float>(resolution) * static_cast<float>(i);
        const float r = a * Engine::Mathf::Deg2Rad;
        const Vector2 v{0.5f * std::cos(r), 0.5f * std::sin(r)};
        vertices.push_back(v);
        normals.push_back(Normalise2(v));
        uCoords.push_back(ArcU(a));
    }
    for (int i = 0; i < steps; ++i) {
        // Wraps only on a full ring, since i stops at n - 2 on an open arc.
        const int next = i == n - 1 ? 0 : i + 1;
        lines.insert(lines.end(), {next, i});
    }
    // An open arc encloses no area and gets no cap; a ring of 80 vertices gets a fan of 78
    // triangles.
    if (angle >= 360.0f)
        for (int i = 1; i <= n - 2; ++i)
            sectionLines.insert(sectionLines.end(), {0, i + 1, i});
}

// Layout: inner arc at 0 to n - 1, outer arc at n to 2n - 1, and on an open arc four more vertices
// that repeat the end corners with normals of their own.
TrackShape::ThickPolygon::ThickPolygon(float angle, int resolution, float thickness) {
    name = "ThickPolygon";
    uSpanType = USpan::Length;
    vSpanType = VSpan::OriginDistance;
    colliderType = Collide::ShapeMesh;
    int steps = 0, n = 0;
    ArcCounts(angle, resolution, steps, n);
    const bool open = angle < 360.0f;
    const size_t count = static_cast<size_t>(2 * n + (open ? 4 : 0));
    vertices.assign(count, {0, 0});
    normals.assign(count, {0, 0});
    uCoords.assign(count, 0.0f);
    // Half the circumference of the inner circle, pi * 0.5, the length over which u goes from 0 to
    // 1.
    const float quarter = 1.5707964f;
    for (int i = 0; i < n; ++i) {
        const float a = 360.0f / static_cast<float>(resolution) * static_cast<float>(i);
        const float r = a * Engine::Mathf::Deg2Rad;
        const float u = ArcU(a);
        const Vector2 inner{0.5f * std::cos(r), 0.5f * std::sin(r)};
        const Vector2 outer{(0.5f + thickness) * std::cos(r), (0.5f + thickness) * std::sin(r)};
        vertices[i] = inner;
        normals[i] = Normalise2(inner) * -1.0f;
        uCoords[i] = u;
        vertices[n + i] = outer;
        normals[n + i] = Normalise2(outer);
        // Leaves room for one wall thickness at either end of the range: at thickness 0.1, u 0
        // becomes 0.1 / 1.7708 = 0.056 and u 1 becomes 0.944.
        uCoords[n + i] = (thickness + u * quarter) / (2.0f * thickness + quarter);
    }
    // A full ring fills all 4n entries. An open arc has n - 1 steps and uses 4n - 4, which leaves
    // exactly the last four for its two end faces.
    lines.assign(static_cast<size_t>(4 * n), 0);
    for (int i = 0; i < steps; ++i) {
        const int next = i == n - 1 ? 0 : i + 1;
        lines[2 * i] = i;
        lines[2 * i + 1] = next;
        lines[2 * steps + 2 * i] = n + next;
        lines[2 * steps + 2 * i + 1] = n + i;
        sectionLines.insert(sectionLines.end(), {i, next, n + i, next, n + next, n + i});
    }
    if (open) {
        const int c = 2 * n;
        vertices[c] = vertices[0];
        vertices[c + 1] = vertices[n - 1];
        vertices[c + 2] = vertices[n];
        vertices[c + 3] = vertices[2 * n - 1];
        const float r = angle * Engine::Mathf::Deg2Rad;
        // The end faces look along the arc's tangent, backwards at the start and forwards at the
        // end; for 90 degrees the end normal is {-1, 0}.
        normals[c] = normals[c + 2] = {0, -1};
        normals[c + 1] = normals[c + 3] = {-std::sin(r), std::cos(r)};
        uCoords[c] = uCoords[c + 1] = 0.0f;
        // Equals the outer arc's value at u 0, so the texture runs on from the start face into the
        // outer side.
        uCoords[c + 2] = uCoords[c + 3] = thickness / (2.0f * thickness + quarter);
        const size_t end = lines.size();
        lines[end - 4] = c + 2;
        lines[end - 3] = c;
        lines[end - 2] = c + 1;
        lines[end - 1] = c + 3;
    }
}

ENGINE_REFLECT_ENUM(TrackShape::SkewType, "Game.TrackShape+SkewType", VALUE(ShapeOrigin), VALUE(PathOrigin));
ENGINE_REFLECT_ENUM(TrackShape::ShaperEdgeType, "Game.TrackShape+ShaperEdgeType", VALUE(Static), VALUE(BaseHeight));
ENGINE_REFLECT_ENUM(TrackShape::USpanType, "Game.TrackShape+USpanType", VALUE(Length), VALUE(Width), VALUE(Height));
ENGINE_REFLECT_ENUM(TrackShape::VSpanType, "Game.TrackShape+VSpanType", VALUE(OriginDistance), VALUE(ActualDistance),
                    VALUE(Percentage), VALUE(AutoScale));
ENGINE_REFLECT_ENUM(TrackShape::ColliderType, "Game.TrackShape+ColliderType", VALUE(ShapeMesh), VALUE(BoundaryBox),
                    VALUE(None));

// A new field needs an entry here to be reflected. Of the present ones, onUpdate alone has none.
ENGINE_REFLECT(TrackShape, "Game.TrackShape", FIELD(name), FIELD(scale), FIELD(offset), FIELD(rotation),
               FIELD(scaleCurve), FIELD(offsetCurve), FIELD(rotationCurve), FIELD(skewType), FIELD(startSkew),
               FIELD(endSkew), FIELD(startFade), FIELD(endFade), FIELD(startDistance), FIELD(endDistance), FIELD(flip),
               FIELD(layer), FIELD(material), FIELD(physicMaterial), FIELD(isStatic), FIELD(scaleInLightmap),
               FIELD(terrainShaper), FIELD(leftEdgeType), FIELD(rightEdgeType), FIELD(leftEdgeOffset),
               FIELD(rightEdgeOffset), FIELD(leftEdgeNoise), FIELD(rightEdgeNoise), FIELD(vertices), FIELD(normals),
               FIELD(uCoords), FIELD(lines), FIELD(uvFlip), FIELD(uvScale), FIELD(uvOffset), FIELD(uSpanType),
               FIELD(vSpanType), FIELD(colliderType), FIELD(castShadows), FIELD(boundaryScale), FIELD(boundaryOffset),
               FIELD(sectionStart), FIELD(sectionEnd), FIELD(sectionLines), FIELD(sectionCollider), FIELD(sectionUv),
               FIELD(sectionMaterial));

// Stringises the kind into its reflected name, so renaming a class also changes that name, as in
// "Game.TrackShape+Road".
#define GAME_REFLECT_SHAPE_KIND(Kind, Base)                                                                  \
    ENGINE_REFLECT_BASES(TrackShape::Kind, "Game.TrackShape+" #Kind, BASES(Base))
GAME_REFLECT_SHAPE_KIND(Road, TrackShape);
GAME_REFLECT_SHAPE_KIND(Shoulder, TrackShape);
GAME_REFLECT_SHAPE_KIND(RoadBase, TrackShape);
GAME_REFLECT_SHAPE_KIND(Wall, TrackShape);
GAME_REFLECT_SHAPE_KIND(TwoSidedWall, TrackShape);
GAME_REFLECT_SHAPE_KIND(ThickWall, TrackShape);
GAME_REFLECT_SHAPE_KIND(Box, TrackShape);
GAME_REFLECT_SHAPE_KIND(ThickBox, TrackShape);
GAME_REFLECT_SHAPE_KIND(Fence, TrackShape);
GAME_REFLECT_SHAPE_KIND(Guardrail, TrackShape);
GAME_REFLECT_SHAPE_KIND(FlatShaper, TrackShape);
GAME_REFLECT_SHAPE_KIND(RidgeShaper, TrackShape);
GAME_REFLECT_SHAPE_KIND(Polygon, TrackShape);
// The base must be the direct one, Polygon or ThickPolygon for the cylinders, not TrackShape.
GAME_REFLECT_SHAPE_KIND(Cylinder, TrackShape::Polygon);
GAME_REFLECT_SHAPE_KIND(SemiCylinder, TrackShape::Polygon);
GAME_REFLECT_SHAPE_KIND(QuarterCylinder, TrackShape::Polygon);
GAME_REFLECT_SHAPE_KIND(ThickPolygon, TrackShape);
GAME_REFLECT_SHAPE_KIND(ThickCylinder, TrackShape::ThickPolygon);
GAME_REFLECT_SHAPE_KIND(ThickSemiCylinder, TrackShape::ThickPolygon);
GAME_REFLECT_SHAPE_KIND(ThickQuarterCylinder, TrackShape::ThickPolygon);
#undef GAME_REFLECT_SHAPE_KIND

} // namespace Game
