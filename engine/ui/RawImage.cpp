/*
 * Draws a texture as a single quad over the graphic's rectangle, with the UV rectangle choosing
 * the part shown. The setters only mark what must be rebuilt; OnPopulateMesh makes the vertices
 * later from the current values.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

void RawImage::SetTexture(std::shared_ptr<Texture> value) {
    // Compares the pointers, not the pixels: new contents in the same texture mark nothing dirty.
    if (_texture == value) return;
    _texture = std::move(value);
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& value) {
    if (_uvRect == value) return;
    _uvRect = value;
    SetVerticesDirty();
}

std::shared_ptr<Texture> RawImage::mainTexture() const {
    if (_texture) return _texture;
    if (_material)
        if (auto t = _material->mainTexture()) return t;
    return Texture2D::whiteTexture();
}

void RawImage::SetNativeSize() {
    const std::shared_ptr<Texture> t = mainTexture();
    RectTransform* rt = rectTransform();
    if (!t || !rt) return;
    // With both anchors together the parent's size drops out, and the size delta is the whole
    // size. A 256x128 texture with a UV width of 0.5 and height of 1 then gives 128x128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(t->width()) * _uvRect.width, static_cast<float>(t->height()) * _uvRect.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = Color32::FromColor(_color);
    // Corners run bottom left, top left, top right, bottom right; the two triangles share the
    // diagonal from 0 to 2.
    vh.AddVert({r.xMin(), r.yMin(), 0.0f}, c, {_uvRect.xMin(), _uvRect.yMin()});
    vh.AddVert({r.xMin(), r.yMax(), 0.0f}, c, {_uvRect.xMin(), _uvRect.yMax()});
    vh.AddVert({r.xMax(), r.yMax(), 0.0f}, c, {_uvRect.xMax(), _uvRect.yMax()});
    vh.AddVert({r.xMax(), r.yMin(), 0.0f}, c, {_uvRect.xMax(), _uvRect.yMin()});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

ENGINE_REFLECT_BASES(RawImage, "Engine.RawImage", BASES(MaskableGraphic), SERIALIZED_FIELD(_texture), SERIALIZED_FIELD(_uvRect));

} // namespace Engine
