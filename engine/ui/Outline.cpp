/*
 * Adds four shifted copies of a graphic's triangles in the effect colour, each pass of ApplyShadow
 * working on the vertices that the pass before it appended.
 */
#include "engine/ui/Outline.h"

#include "engine/core/Reflect.h"

#include "engine/ui/VertexHelper.h"

namespace Engine {

void Outline::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex>& stream = sharedStream();
    vh.GetUIVertexStream(stream);
    // Room for the original and four copies: 6 vertices reserve 30.
    stream.reserve(stream.size() * 5);
    const Color32 color = Color32::FromColor(effectColor());
    const Vector2 d = effectDistance();
    const float offsets[4][2] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    int start = 0;
    for (const auto& o : offsets) {
        const int end = static_cast<int>(stream.size());
        ApplyShadow(stream, color, start, end, o[0], o[1]);
        start = end;
    }
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

ENGINE_REFLECT_BASES(Outline, "Engine.Outline", BASES(Shadow));

} // namespace Engine
