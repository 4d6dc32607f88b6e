/*
 * Builds the chart's mesh and sets its labels around it. For each data set PopulateMesh turns
 * values into corners, corners into unit edges, and both into an inner outline; from these it
 * collects fill and line quads in two member buffers and hands them to the vertex helper. The
 * corners are computed around the origin and shifted by ChartCentre only when a quad is made.
 * Labels are not part of the mesh: UpdateLabels moves them on enable, so a later change of size,
 * rotation or padding needs another call.
 */
#include "game/menus/RadarChart.h"

#include "engine/core/Reflect.h"
#include "engine/math/Color32.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Game {

ENGINE_REFLECT(RadarChart::Data, "Game.RadarChart+Data", FIELD(thickness), FIELD(lineColor), FIELD(fillColor),
               FIELD(fillOriginColor), FIELD(cobweb), FIELD(values));
ENGINE_REFLECT_BASES(RadarChart, "Game.RadarChart", BASES(Engine::MaskableGraphic), FIELD(padding),
                     FIELD(rotation), FIELD(labelOffset), FIELD(labels), FIELD(data));

namespace {

using Engine::Vector2;

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}
float Length(Vector2 a) {
    return std::sqrt(Dot(a, a));
}
Vector2 Scaled(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
// The unit vector along `a`; zero when it is shorter than 1e-5.
Vector2 Unit(Vector2 a) {
    const float length = Length(a);
    return length < 1e-5f ? Vector2{0.0f, 0.0f} : Scaled(a, 1.0f / length);
}
// The sine of the signed angle from x to y (positive when y lies counter-clockwise of x).
float SinOfSignedAngle(Vector2 x, Vector2 y) {
    // A vector of no length has no angle, so it counts as 0 and the sine is 0. The clamp keeps a
    // cosine that rounding pushed just past 1 from turning acos into NaN.
    const float lengths = Length(x) * Length(y);
    float angle = 0.0f;
    if (lengths >= 1e-15f) angle = std::acos(std::clamp(Dot(x, y) / lengths, -1.0f, 1.0f));
    if (Cross(x, y) < 0.0f) angle = -angle;
    return std::sin(angle);
}
Vector2 Axis(float degrees) {
    return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
}

} // namespace

float RadarChart::ChartSize() const {
    const Engine::Rect& area = rectTransform()->rect();
    return std::min(area.width, area.height);
}

// The result is relative to the pivot, which is the local origin: a pivot of (0.5, 0.5) gives (0,
// 0), and a pivot of (0, 0) with a size of 200 gives (100, 100).
Vector2 RadarChart::ChartCentre() const {
    const float size = ChartSize();
    const Vector2 pivot = rectTransform()->pivot();
    return {(0.5f - pivot.x) * size, (0.5f - pivot.y) * size};
}

void RadarChart::OnEnable() {
    MaskableGraphic::OnEnable();
    UpdateLabels();
}

void RadarChart::UpdateLabels() {
    const Engine::Rect& area = rectTransform()->rect();
    const float size = ChartSize();
    const float radius = size / 2.0f - padding + labelOffset;
    const int count = static_cast<int>(labels.size());
    for (int i = 0; i < count; ++i) {
        Engine::RectTransform* label = labels[static_cast<std::size_t>(i)].get();
        // An empty slot still takes its share of the circle, so the other labels keep their
        // angles.
        if (!label) continue;
        const Vector2 axis = Axis(rotation + 360.0f / static_cast<float>(count) * static_cast<float>(i));
        // The pivot lies on the label's side facing the centre. On the axis (1, 0) it is (0, 0.5),
        // so the left edge is held in place and longer text grows outward.
        const Vector2 pivot{(1.0f - axis.x) / 2.0f, (1.0f - axis.y) / 2.0f};
        label->SetAnchorMin({0.5f, 0.5f});
        label->SetAnchorMax({0.5f, 0.5f});
        label->SetPivot(pivot);
        label->SetAnchoredPosition({radius * axis.x - (0.5f - pivot.x) * (area.width - size),
                                    radius * axis.y - (0.5f - pivot.y) * (area.height - size)});
    }
}

void RadarChart::AddUIVertices(std::vector<Quad>& list, const std::array<Vector2, 4>& positions,
                               const std::array<Engine::Color, 4>& colors) const {
    Quad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i] = Engine::UIVertex::simpleVert();
        quad[i].position = {positions[i].x, positions[i].y, 0.0f};
        quad[i].uv0 = _uvs[i];
        quad[i].color = Engine::Color32::FromColor(colors[i]);
    }
    list.push_back(quad);
}

void RadarChart::AddUIVertices(std::vector<Quad>& list, const std::array<Vector2, 4>& positions,
                               const Engine::Color& color) const {
    // Only this overload multiplies in the graphic's own colour, so the lines follow its tint
    // while the fill, which uses the other one, keeps the set's colours.
    const Engine::Color tinted = color * this->color();
    AddUIVertices(list, positions, {tinted, tinted, tinted, tinted});
}

void RadarChart::OnPopulateMesh(Engine::VertexHelper& vertexHelper) {
    PopulateMesh(vertexHelper);
}

void RadarChart::PopulateMesh(Engine::VertexHelper& vertexHelper) {
    vertexHelper.Clear();
    const float size = ChartSize();
    const float outer = size / 2.0f - padding;
    const Vector2 c = ChartCentre();
    std::vector<Vector2> corners;
    std::vector<Vector2> edges;
    std::vector<Vector2> inner;
    for (const Data& set : data) {
        const int n = static_cast<int>(set.values.size());
        if (n == 0) continue;
        const float thickness = set.thickness;
        // Wraps an index round the polygon in both directions. C++ keeps the sign of a remainder,
        // hence the added n: with n = 5, -1 gives 4 and 5 gives 0.
        const auto at = [n](int k) { return static_cast<std::size_t>(((k % n) + n) % n); };

        corners.assign(static_cast<std::size_t>(n), Vector2{});
        for (int k = 0; k < n; ++k) {
            float value = set.values[static_cast<std::size_t>(k)];
            if (!std::isfinite(value)) value = 0.0f;
            const float low = outer != 0.0f ? thickness / outer : 0.0f;
            // With an outer radius of 100 and a thickness of 5 the lower bound is 0.05, so a value
            // of 0.02 is drawn at radius 5 and 1.3 at 100. Capping the bound at 1 keeps the
            // clamp's range in order when the thickness exceeds the radius.
            const float scale = outer * std::clamp(value, std::min(low, 1.0f), 1.0f);
            corners[at(k)] = Scaled(Axis(rotation + 360.0f / static_cast<float>(n) * static_cast<float>(k)), scale);
        }
        edges.assign(static_cast<std::size_t>(n), Vector2{});
        // Edge k runs from corner k to corner k + 1, so corner k lies between edges k - 1 and k.
        for (int k = 0; k < n; ++k) edges[at(k)] = Unit(corners[at(k + 1)] - corners[at(k)]);
        inner.assign(static_cast<std::size_t>(n), Vector2{});
        for (int k = 0; k < n; ++k) {
            const Vector2 a = edges[at(k - 1)];
            const Vector2 b = edges[at(k)];
            // The mitre moves the corner inward until both edges have shifted by the thickness. At
            // a right angle with thickness 5 the sine is -1 and b - a is 1.41 long, so the inner
            // corner lies 7.07 further in.
            const float s = SinOfSignedAngle(-a, b);
            // Edges in line, or coinciding corners, bring the sine near 0 and the division would
            // throw the point far away; a fixed shift replaces it.
            if (std::abs(s) <= 0.001f)
                inner[at(k)] = corners[at(k)] - Vector2{thickness, thickness};
            else
                inner[at(k)] = corners[at(k)] - Scaled(b - a, thickness / s);
        }

        const bool outline = thickness > 0.0f && set.lineColor.a > 0.0f;
        const bool spokes = outline && set.cobweb;
        // The sine of half the angle between two axes. A point 0.5 * thickness / h along the
        // bisector lies half a thickness from the spoke: with 6 axes h is 0.5, so thickness 5
        // gives a point 5 out and 2.5 to the side.
        const float h = std::sin(std::numbers::pi_v<float> / static_cast<float>(n));
        for (int k = 0; k < n; ++k) {
            const Vector2 p = corners[at(k)];
            const Vector2 pNext = corners[at(k + 1)];
            const Vector2 i = inner[at(k)];
            const Vector2 iNext = inner[at(k + 1)];
            // Two of the four vertices share the centre, so the quad is a triangle shaded from
            // there to the inner outline; it does not reach under the line.
            if (set.fillColor.a > 0.0f)
                AddUIVertices(_fillVertices, {iNext + c, i + c, c, c},
                              {set.fillColor, set.fillColor, set.fillOriginColor, set.fillOriginColor});
            if (outline) AddUIVertices(_lineVertices, {p + c, pNext + c, iNext + c, i + c}, set.lineColor);
            if (spokes) {
                const Vector2 u = Unit(p);
                const Vector2 uPrev = Unit(corners[at(k - 1)]);
                const Vector2 uNext = Unit(pNext);
                const Vector2 b1 = Unit(uPrev + u);
                const Vector2 b2 = Unit(u + uNext);
                const Vector2 dPrev = edges[at(k - 1)];
                const Vector2 d = edges[at(k)];
                const float w = SinOfSignedAngle(dPrev, p);
                const float z = SinOfSignedAngle(p, -d);
                // A spoke is two quads, one on each side of its axis and each half a thickness
                // wide. With three or more axes w and z are negative, so the steps added to p lead
                // inward, onto the inner edge.
                AddUIVertices(_lineVertices,
                              {i + c, p + Scaled(u, thickness / w) + Scaled(dPrev, 0.5f * thickness / w) + c,
                               Scaled(b1, 0.5f * thickness / h) + c, c},
                              set.lineColor);
                AddUIVertices(_lineVertices,
                              {i + c, p + Scaled(u, thickness / z) - Scaled(d, 0.5f * thickness / z) + c,
                               Scaled(b2, 0.5f * thickness / h) + c, c},
                              set.lineColor);
            }
        }
        // Fills go in before lines so that the lines lie on top, and each set covers the ones
        // before it. Both buffers are emptied for the next set, which would otherwise repeat these
        // quads.
        for (const Quad& quad : _fillVertices) vertexHelper.AddUIVertexQuad(quad);
        for (const Quad& quad : _lineVertices) vertexHelper.AddUIVertexQuad(quad);
        _fillVertices.clear();
        _lineVertices.clear();
    }
}

} // namespace Game
