/*
 * Draws a second, offset copy of a graphic's triangles beneath them. Each setter stores its value
 * and calls Refresh, and ModifyMesh does the work: it unpacks the mesh into a triangle list, lets
 * ApplyShadow double that list, and writes it back. The list is one static buffer shared by every
 * caller of sharedStream, so its contents must not be relied on after a ModifyMesh call ends.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/Reflect.h"

#include "engine/ui/VertexHelper.h"

#include <cmath>

namespace Engine {

namespace {
// Offsets beyond this are a mistake in the data rather than a look.
constexpr float MaxEffectDistance = 600.0f;
} // namespace

void Shadow::SetEffectColor(const Color& value) {
    _effectColor = value;
    Refresh();
}

void Shadow::SetEffectDistance(const Vector2& value) {
    _effectDistance = {std::fmax(-MaxEffectDistance, std::fmin(MaxEffectDistance, value.x)),
                       std::fmax(-MaxEffectDistance, std::fmin(MaxEffectDistance, value.y))};
    Refresh();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    _useGraphicAlpha = value;
    Refresh();
}

std::vector<UIVertex>& Shadow::sharedStream() {
    static std::vector<UIVertex> stream;
    return stream;
}

void Shadow::ApplyShadow(std::vector<UIVertex>& vertices, const Color32& color, int start, int end, float x,
                         float y) const {
    const size_t needed = vertices.size() + static_cast<size_t>(end - start);
    if (vertices.capacity() < needed) vertices.reserve(needed);
    for (int i = start; i < end; ++i) {
        // A local copy, so appending it stays valid when the vector reallocates. Element i is
        // overwritten last because its own alpha is still read below: 128 * 128 / 255 gives 64.
        UIVertex v = vertices[static_cast<size_t>(i)];
        vertices.push_back(v);
        v.position.x += x;
        v.position.y += y;
        Color32 c = color;
        if (_useGraphicAlpha)
            c.a = static_cast<std::uint8_t>((c.a * vertices[static_cast<size_t>(i)].color.a) / 255);
        v.color = c;
        vertices[static_cast<size_t>(i)] = v;
    }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
    if (!IsActive()) return;
    std::vector<UIVertex>& stream = sharedStream();
    vh.GetUIVertexStream(stream);
    ApplyShadow(stream, Color32::FromColor(_effectColor), 0, static_cast<int>(stream.size()), _effectDistance.x,
                _effectDistance.y);
    // The stream already holds the original triangles; without clearing they would be in the mesh
    // twice.
    vh.Clear();
    vh.AddUIVertexTriangleStream(stream);
}

ENGINE_REFLECT_BASES(Shadow, "Engine.Shadow", BASES(BaseMeshEffect), SERIALIZED_FIELD(_effectColor),
                     SERIALIZED_FIELD(_effectDistance), SERIALIZED_FIELD(_useGraphicAlpha));

} // namespace Engine
