#pragma once
// A drop shadow: a copy of the graphic's triangles offset by `effectDistance`, in `effectColor`, drawn
// under the graphic.
#include "engine/core/ReflectAccess.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace Engine {

class Shadow : public BaseMeshEffect {
    ENGINE_REFLECT_ACCESS(Shadow);

public:
    const Color& effectColor() const { return _effectColor; }
    void SetEffectColor(const Color& value);
    const Vector2& effectDistance() const { return _effectDistance; }
    void SetEffectDistance(const Vector2& value);
    // The shadow's alpha follows each vertex's alpha.
    bool useGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& vertexHelper) override;

    // The shadow step: for each vertex in [start, end) appends an unchanged copy to `vertices` and turns
    // the vertex itself into the shadow vertex, moved by (x, y) and coloured `color`. The copies, drawn
    // later, sit on top; a following step can work on the appended range.
    void ApplyShadow(std::vector<UIVertex>& vertices, const Color32& color, int start, int end, float x,
                     float y) const;

protected:
    // The triangle list effects work on while a mesh is modified (shared, keeps its capacity).
    static std::vector<UIVertex>& sharedStream();

private:
    Color _effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 _effectDistance{1.0f, -1.0f};
    bool _useGraphicAlpha = true;
};

} // namespace Engine
