#pragma once
// A spider-web chart drawn as UI geometry: each data set is one value per axis (nominally 0..1) drawn
// as a closed polygon with a fill shaded toward the centre, an outline of fixed thickness with mitred
// corners and, when asked, spokes from the centre to every corner. The chart is the square inscribed
// in the rectangle, placed by the pivot; labels placed around it grow away from their axis. The mesh
// is rebuilt from nothing whenever the canvas asks for it.
#include "engine/core/ReflectAccess.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/UIVertex.h"

#include <array>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Game {

class RadarChart final : public Engine::MaskableGraphic {
    ENGINE_REFLECT_ACCESS(RadarChart);

public:
    // One data set. A set without values draws nothing; a value that is not a finite number counts as 0.
    struct Data {
        float thickness = 5.0f; // outline width, and the smallest radius a value is drawn at
        Engine::Color lineColor = Engine::Color::white();
        Engine::Color fillColor{0.0f, 0.0f, 0.0f, 0.0f};       // at the outline
        Engine::Color fillOriginColor{0.0f, 0.0f, 0.0f, 0.0f}; // at the centre
        bool cobweb = false;                                   // the spokes
        std::vector<float> values;
    };
    using Quad = std::array<Engine::UIVertex, 4>;

    float padding = 0.0f;     // between the inscribed square and the outer radius
    float rotation = 0.0f;    // degrees of the first axis, counter-clockwise from +x
    float labelOffset = 0.0f; // of the labels beyond the outer radius
    std::vector<Engine::Ref<Engine::RectTransform>> labels;
    std::vector<Data> data;

    // Places the labels round the chart (done when the chart is enabled).
    void UpdateLabels();
    // The whole mesh, as the canvas asks for it.
    void PopulateMesh(Engine::VertexHelper& vertexHelper);

    void AddUIVertices(std::vector<Quad>& list, const std::array<Engine::Vector2, 4>& positions,
                       const std::array<Engine::Color, 4>& colors) const;
    void AddUIVertices(std::vector<Quad>& list, const std::array<Engine::Vector2, 4>& positions,
                       const Engine::Color& color) const;

    // The side of the chart's square and its centre in the graphic's local coordinates.
    float ChartSize() const;
    Engine::Vector2 ChartCentre() const;

protected:
    void OnEnable() override;
    void OnPopulateMesh(Engine::VertexHelper& vertexHelper) override;

private:
    std::vector<Quad> _lineVertices;
    std::vector<Quad> _fillVertices;
    std::array<Engine::Vector2, 4> _uvs{Engine::Vector2{0.0f, 0.0f}, Engine::Vector2{0.0f, 1.0f},
                                        Engine::Vector2{1.0f, 1.0f}, Engine::Vector2{1.0f, 0.0f}};
};

} // namespace Game
