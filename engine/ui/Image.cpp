/*
 * Turns a sprite and its settings into a mesh, and answers layout and pointer queries from the
 * same measurements. Setters store a value and mark the graphic dirty; OnPopulateMesh later clears
 * the helper and hands it to the generator for the current type. The generators work in the
 * rectangle's local units, so sprite pixels are first divided by pixelsPerUnit, and for borders
 * and tiles also by the multiplier. Simple and Filled take their rectangle from DrawingRect, which
 * can keep the aspect, while Sliced and Tiled use the full pixel-adjusted one.
 * IsRaycastLocationValid picks its rectangle by the same rule and goes from a point back to a
 * sprite pixel.
 */
#include "engine/ui/Image.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/render/Sprite.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {
namespace {

constexpr float Pi = 3.14159265358979f;

// Corners go in as bottom-left, top-left, top-right, bottom-right, and the two triangles share the
// diagonal between the first and third. The start index is read before adding because the helper
// may already hold earlier quads.
void AddQuad(VertexHelper& vh, const Vector2& posMin, const Vector2& posMax, const Color32& color,
             const Vector2& uvMin, const Vector2& uvMax) {
    const int start = vh.currentVertCount();
    vh.AddVert({posMin.x, posMin.y, 0.0f}, color, {uvMin.x, uvMin.y});
    vh.AddVert({posMin.x, posMax.y, 0.0f}, color, {uvMin.x, uvMax.y});
    vh.AddVert({posMax.x, posMax.y, 0.0f}, color, {uvMax.x, uvMax.y});
    vh.AddVert({posMax.x, posMin.y, 0.0f}, color, {uvMax.x, uvMin.y});
    vh.AddTriangle(start, start + 1, start + 2);
    vh.AddTriangle(start + 2, start + 3, start);
}

// Without a sprite the full 0..1 range is used, which suits the material's texture or the white
// one that mainTexture falls back to.
Vector4 OuterUV(const Sprite* sprite) {
    return sprite ? sprite->outerUV() : Vector4{0.0f, 0.0f, 1.0f, 1.0f};
}

// Where a ray from `c` (inside or on the rectangle) leaves the rectangle.
Vector2 Exit(const Rect& r, const Vector2& c, float angle) {
    // The ray reaches a vertical side after tx and a horizontal side after ty, and the nearer one
    // is the exit. In a 4 by 2 rectangle from its middle at angle 0, tx is 2 and ty stays at inf,
    // so the exit is the middle of the right side.
    const float dx = std::cos(angle), dy = std::sin(angle);
    constexpr float inf = 1e30f;
    float tx = inf, ty = inf;
    if (dx > 1e-6f) tx = (r.xMax() - c.x) / dx;
    else if (dx < -1e-6f) tx = (r.xMin() - c.x) / dx;
    if (dy > 1e-6f) ty = (r.yMax() - c.y) / dy;
    else if (dy < -1e-6f) ty = (r.yMin() - c.y) / dy;
    // A centre lying on a side can give a slightly negative distance through rounding; the floor
    // of zero keeps the point from landing behind the centre.
    const float t = std::max(0.0f, std::min(tx, ty));
    return {c.x + dx * t, c.y + dy * t};
}

// fmod keeps the sign of its dividend, so a negative remainder needs one more turn: -Pi/2 becomes
// 3Pi/2.
float WrapPositive(float a) {
    a = std::fmod(a, 2.0f * Pi);
    return a < 0.0f ? a + 2.0f * Pi : a;
}

} // namespace

// A new sprite can change the texture and the preferred size as well as the vertices, so
// everything is marked dirty, unlike the setters that affect the mesh alone.
void Image::SetSprite(std::shared_ptr<Sprite> value) {
    if (_sprite == value) return;
    _sprite = std::move(value);
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> value) {
    if (_overrideSprite == value) return;
    _overrideSprite = std::move(value);
    SetAllDirty();
}

void Image::SetType(Type value) {
    if (_type == value) return;
    _type = value;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (_preserveAspect == value) return;
    _preserveAspect = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (_fillCenter == value) return;
    _fillCenter = value;
    SetVerticesDirty();
}

// The same origin number means a different side or corner for another method, so it goes back to
// 0. Callers that want another origin must set it after the method.
void Image::SetFillMethod(FillMethod value) {
    if (_fillMethod == value) return;
    _fillMethod = value;
    _fillOrigin = 0;
    SetVerticesDirty();
}

// Clamping comes before the comparison, so setting 1.5 on an image already at 1 changes nothing
// and causes no rebuild.
void Image::SetFillAmount(float value) {
    value = Mathf::Clamp01(value);
    if (_fillAmount == value) return;
    _fillAmount = value;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (_fillClockwise == value) return;
    _fillClockwise = value;
    SetVerticesDirty();
}

// The number is stored unchecked. Bars compare it with 1, and radial fills use its lowest two
// bits.
void Image::SetFillOrigin(int value) {
    if (_fillOrigin == value) return;
    _fillOrigin = value;
    SetVerticesDirty();
}

// The floor matters because border and tile sizes are divided by this value.
void Image::SetPixelsPerUnitMultiplier(float value) {
    _pixelsPerUnitMultiplier = std::max(0.01f, value);
    SetVerticesDirty();
}

// Relates the sprite's density to the canvas's: a sprite at 200 on a canvas with reference 100
// gives 2, so 64 sprite pixels cover 32 units. A missing canvas or a reference that isn't positive
// counts as 100.
float Image::pixelsPerUnit() const {
    const float spritePixels = activeSprite() ? activeSprite()->pixelsPerUnit() : 100.0f;
    const Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return spritePixels / (reference > 0.0f ? reference : 100.0f);
}

// A border on a single side is enough: (0, 0, 8, 0) sums to 8. A true result also implies an
// active sprite, which GenerateSliced relies on when it dereferences the pointer.
bool Image::hasBorder() const {
    const Sprite* s = activeSprite().get();
    if (!s) return false;
    const Vector4 b = s->border();
    return b.x + b.y + b.z + b.w > 0.0f;
}

// Falls back from the sprite's texture to the material's and then to plain white, so an image
// without either still shows its colour.
std::shared_ptr<Texture> Image::mainTexture() const {
    if (const Sprite* s = activeSprite().get(); s && s->texture()) return s->texture();
    if (_material) {
        if (auto t = _material->mainTexture()) return t;
    }
    return Texture2D::whiteTexture();
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite().get();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    const float ppu = pixelsPerUnit();
    // Bringing both anchors together makes the size delta the whole size instead of an addition to
    // the span between the anchors.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({s->rect().width / ppu, s->rect().height / ppu});
    SetAllDirty();
}

// Sliced and tiled images ask just for their two borders, since the middle can stretch or repeat
// to any width. Borders of 10 and 10 pixels with pixelsPerUnit 1 and multiplier 2 give 10 units.
float Image::preferredWidth() const {
    const Sprite* s = activeSprite().get();
    if (!s) return 0.0f;
    if (_type == Type::Sliced || _type == Type::Tiled)
        return (s->border().x + s->border().z) / (pixelsPerUnit() * _pixelsPerUnitMultiplier);
    return s->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    const Sprite* s = activeSprite().get();
    if (!s) return 0.0f;
    if (_type == Type::Sliced || _type == Type::Tiled)
        return (s->border().y + s->border().w) / (pixelsPerUnit() * _pixelsPerUnitMultiplier);
    return s->rect().height / pixelsPerUnit();
}

// Fits the sprite's aspect inside the rectangle by shrinking one side, and shares out the freed
// space by the pivot.
Rect Image::DrawingRect(bool keepAspect) const {
    Rect r = GetPixelAdjustedRect();
    const Sprite* s = activeSprite().get();
    // The height checks also guard the two ratio divisions below.
    if (!keepAspect || !s || s->rect().height <= 0.0f || r.height <= 0.0f) return r;
    const Vector2 pivot = rectTransform()->pivot();
    const float spriteRatio = s->rect().width / s->rect().height;
    const float rectRatio = r.width / r.height;
    // The sprite is relatively wider, so the width stays and the height shrinks. A 200 by 100
    // sprite in a 100 by 100 rectangle gets height 50, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

// Gives the borders in canvas units, with x left, y bottom, z right and w top.
Vector4 Image::AdjustedBorders(const Rect& rect) const {
    const Sprite* s = activeSprite().get();
    if (!s) return {};
    Vector4 b = s->border() / (pixelsPerUnit() * _pixelsPerUnitMultiplier);
    // Borders wider than the rectangle shrink together so the slices never overlap.
    const float width = std::fabs(rect.width), height = std::fabs(rect.height);
    const float horizontal = b.x + b.z, vertical = b.y + b.w;
    // Both sides scale by the same factor, keeping their proportion: borders 30 and 10 in a width
    // of 20 become 15 and 5. The sum was taken beforehand, so changing b.x doesn't affect b.z.
    if (width < horizontal && horizontal > 0.0f) {
        b.x *= width / horizontal;
        b.z *= width / horizontal;
    }
    if (height < vertical && vertical > 0.0f) {
        b.y *= height / vertical;
        b.w *= height / vertical;
    }
    return b;
}

// The helper is cleared first because the generators append to whatever it holds, and a tiny fill
// amount may add nothing at all.
void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    switch (_type) {
    case Type::Simple: GenerateSimple(vh); break;
    case Type::Sliced: GenerateSliced(vh); break;
    case Type::Tiled: GenerateTiled(vh); break;
    case Type::Filled: GenerateFilled(vh); break;
    }
}

void Image::GenerateSimple(VertexHelper& vh) const {
    const Rect r = DrawingRect(_preserveAspect);
    const Vector4 uv = OuterUV(activeSprite().get());
    AddQuad(vh, r.min(), r.max(), Color32::FromColor(_color), {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::GenerateSliced(VertexHelper& vh) const {
    // With no border there is nothing to hold at a fixed size, so a single stretched quad does the
    // job.
    if (!hasBorder()) {
        const Rect r = GetPixelAdjustedRect();
        const Vector4 uv = OuterUV(activeSprite().get());
        AddQuad(vh, r.min(), r.max(), Color32::FromColor(_color), {uv.x, uv.y}, {uv.z, uv.w});
        return;
    }
    const Sprite* s = activeSprite().get();
    const Rect r = GetPixelAdjustedRect();
    const Vector4 b = AdjustedBorders(r);
    const Vector4 outer = s->outerUV(), inner = s->innerUV();
    // Four cuts per axis make a three by three grid. Positions are cut at the border widths and
    // UVs at the sprite's inner edges, so corners keep their size while the strips between them
    // stretch.
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {outer.x, inner.x, inner.z, outer.z};
    const float vs[4] = {outer.y, inner.y, inner.w, outer.w};
    const Color32 c = Color32::FromColor(_color);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            // Cell (1, 1) is the middle; leaving it out draws a frame of eight quads.
            if (!_fillCenter && x == 1 && y == 1) continue;
            AddQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, c, {us[x], vs[y]}, {us[x + 1], vs[y + 1]});
        }
}

// Repeats the sprite's middle over the inner area, its edge strips along the sides, and puts the
// corners in once. Without a sprite, one tile spans the whole rectangle.
void Image::GenerateTiled(VertexHelper& vh) const {
    const Sprite* s = activeSprite().get();
    const Rect r = GetPixelAdjustedRect();
    const Color32 c = Color32::FromColor(_color);
    Vector4 outer{0, 0, 1, 1}, inner{0, 0, 1, 1}, b;
    float tileW = r.width, tileH = r.height;
    if (s) {
        outer = s->outerUV();
        inner = s->innerUV();
        b = AdjustedBorders(r);
        const float ppu = pixelsPerUnit() * _pixelsPerUnitMultiplier;
        // A tile is the sprite without its borders. It uses the original border sizes, not the
        // ones shrunk to fit, so tiles keep their scale in a small rectangle.
        tileW = (s->rect().width - s->border().x - s->border().z) / ppu;
        tileH = (s->rect().height - s->border().y - s->border().w) / ppu;
    }
    const float x0 = r.xMin() + b.x, x1 = r.xMax() - b.z;
    const float y0 = r.yMin() + b.y, y1 = r.yMax() - b.w;
    // A sprite that is all border leaves no middle. A tile size of zero would keep the loop in
    // tilesAlong from advancing, so one tile takes the whole span, with a tiny minimum.
    if (tileW <= 0.0f) tileW = std::max(x1 - x0, 1e-3f);
    if (tileH <= 0.0f) tileH = std::max(y1 - y0, 1e-3f);
    // Keep the tile count bounded: beyond it tiles grow so the mesh stays a sensible size.
    constexpr float MaxTiles = 10000.0f;
    const float count = std::ceil((x1 - x0) / tileW) * std::ceil((y1 - y0) / tileH);
    if (count > MaxTiles) {
        // Both sides grow by the square root because the count depends on their product: 40000
        // tiles give a factor of 2 and leave about 10000.
        const float grow = std::sqrt(count / MaxTiles);
        tileW *= grow;
        tileH *= grow;
    }
    auto tilesAlong = [](float from, float to, float tile, float uFrom, float uTo, auto&& emit) {
        // The small tolerance avoids a sliver tile when rounding leaves p just short of the end.
        // The last tile is cut, not squeezed: from 0 to 10 with tile 4, it runs from 8 to 10 and
        // takes half of the UV range.
        for (float p = from; p < to - 1e-4f; p += tile) {
            const float end = std::min(p + tile, to);
            emit(p, end, uFrom, uFrom + (uTo - uFrom) * (end - p) / tile);
        }
    };
    if (_fillCenter) {
        tilesAlong(y0, y1, tileH, inner.y, inner.w, [&](float ya, float yb, float va, float vb) {
            tilesAlong(x0, x1, tileW, inner.x, inner.z, [&](float xa, float xb, float ua, float ub) {
                AddQuad(vh, {xa, ya}, {xb, yb}, c, {ua, va}, {ub, vb});
            });
        });
    }
    // The strips and corners below need a border. With none and fillCenter off, the mesh stays
    // empty.
    if (!hasBorder()) return;
    // Left and right strips repeat along y and the next pair along x, with the same tile steps as
    // the middle so that the patterns line up.
    tilesAlong(y0, y1, tileH, inner.y, inner.w, [&](float ya, float yb, float va, float vb) {
        AddQuad(vh, {r.xMin(), ya}, {x0, yb}, c, {outer.x, va}, {inner.x, vb});
        AddQuad(vh, {x1, ya}, {r.xMax(), yb}, c, {inner.z, va}, {outer.z, vb});
    });
    tilesAlong(x0, x1, tileW, inner.x, inner.z, [&](float xa, float xb, float ua, float ub) {
        AddQuad(vh, {xa, r.yMin()}, {xb, y0}, c, {ua, outer.y}, {ub, inner.y});
        AddQuad(vh, {xa, y1}, {xb, r.yMax()}, c, {ua, inner.w}, {ub, outer.w});
    });
    AddQuad(vh, {r.xMin(), r.yMin()}, {x0, y0}, c, {outer.x, outer.y}, {inner.x, inner.y});
    AddQuad(vh, {x1, r.yMin()}, {r.xMax(), y0}, c, {inner.z, outer.y}, {outer.z, inner.y});
    AddQuad(vh, {r.xMin(), y1}, {x0, r.yMax()}, c, {outer.x, inner.w}, {inner.x, outer.w});
    AddQuad(vh, {x1, y1}, {r.xMax(), r.yMax()}, c, {inner.z, inner.w}, {outer.z, outer.w});
}

void Image::GenerateFilled(VertexHelper& vh) const {
    // Below this amount the shape would be too thin to matter, so the mesh is left empty.
    if (_fillAmount <= 0.001f) return;
    const Rect r = DrawingRect(_preserveAspect);
    const Vector4 uv = OuterUV(activeSprite().get());
    const Color32 c = Color32::FromColor(_color);
    if (_fillMethod == FillMethod::Horizontal || _fillMethod == FillMethod::Vertical) {
        Vector2 pMin = r.min(), pMax = r.max();
        Vector2 uMin{uv.x, uv.y}, uMax{uv.z, uv.w};
        const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Position and UV are cut by the same fraction, so the bar uncovers the picture instead of
        // squeezing it. For x from 0 to 200 and amount 0.25, origin 1 keeps 150 to 200 with the
        // last quarter of the UVs; other origins keep 0 to 50.
        const float size = pMax[axis] - pMin[axis], uvSize = uMax[axis] - uMin[axis];
        if (_fillOrigin == 1) {
            pMin[axis] = pMax[axis] - size * _fillAmount;
            uMin[axis] = uMax[axis] - uvSize * _fillAmount;
        } else {
            pMax[axis] = pMin[axis] + size * _fillAmount;
            uMax[axis] = uMin[axis] + uvSize * _fillAmount;
        }
        AddQuad(vh, pMin, pMax, c, uMin, uMax);
        return;
    }
    // A full radial fill is just the rectangle, so the wedge work is skipped. The sweep below
    // therefore stays short of its whole range.
    if (_fillAmount >= 0.999f) {
        AddQuad(vh, r.min(), r.max(), c, {uv.x, uv.y}, {uv.z, uv.w});
        return;
    }
    // A radial fill is the rectangle cut by a wedge from a centre: a corner (90), an edge's middle
    // (180) or the middle (360), starting on one side of its range and sweeping through fillAmount of it.
    Vector2 centre = r.center();
    float low = 0.0f, total = 2.0f * Pi; // the range of directions, as [low, low + total]
    // The mask keeps the table index within 0..3 whatever was stored: 5 becomes 1.
    const int origin = _fillOrigin & 3;
    if (_fillMethod == FillMethod::Radial90) {
        // Columns are the corner's x side, its y side and the lowest direction into the rectangle,
        // in units of Pi. Row 1 is the top-left corner, whose quarter runs from straight down
        // (-0.5) to straight right (0).
        static const float corners[4][3] = {{0, 0, 0.0f}, {0, 1, -0.5f}, {1, 1, -1.0f}, {1, 0, 0.5f}};
        centre = {corners[origin][0] ? r.xMax() : r.xMin(), corners[origin][1] ? r.yMax() : r.yMin()};
        low = corners[origin][2] * Pi;
        total = 0.5f * Pi;
    } else if (_fillMethod == FillMethod::Radial180) {
        // The first two columns are fractions of the width and height, the third the lowest
        // direction as above. Row 1 is the middle of the left side, facing right from -Pi/2 to
        // Pi/2.
        static const float edges[4][3] = {{0.5f, 0, 0.0f}, {0, 0.5f, -0.5f}, {0.5f, 1, -1.0f}, {1, 0.5f, 0.5f}};
        centre = {r.xMin() + r.width * edges[origin][0], r.yMin() + r.height * edges[origin][1]};
        low = edges[origin][2] * Pi;
        total = Pi;
    } else {
        static const float starts[4] = {-0.5f, 0.0f, 0.5f, 1.0f};
        low = starts[origin] * Pi;
    }
    const bool fullCircle = _fillMethod == FillMethod::Radial360;
    // Clockwise on screen turns towards smaller angles.
    const float direction = _fillClockwise ? -1.0f : 1.0f;
    // A partial range filled clockwise begins at its upper end and sweeps down. A full circle has
    // no ends, so both directions begin at the origin's own angle.
    const float start = fullCircle ? low : (_fillClockwise ? low + total : low);
    const float sweep = total * _fillAmount;
    // Takes UVs from the point's place in the rectangle, so the sprite stays still while the wedge
    // moves over it. A side of zero length maps to the low UV edge.
    auto uvAt = [&](const Vector2& p) {
        const float u = r.width != 0.0f ? (p.x - r.xMin()) / r.width : 0.0f;
        const float v = r.height != 0.0f ? (p.y - r.yMin()) / r.height : 0.0f;
        return Vector2{uv.x + (uv.z - uv.x) * u, uv.y + (uv.w - uv.y) * v};
    };
    // Holds at most six points: the start, up to four corners and the end.
    std::array<Vector2, 7> outline;
    int n = 0;
    outline[n++] = Exit(r, centre, start);
    struct Corner {
        float along;
        Vector2 p;
    };
    std::array<Corner, 4> inside;
    int m = 0;
    const Vector2 cornerPoints[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    // Keeps the rectangle's corners that the sweep passes, measured as the turn from start in the
    // fill's direction. For a clockwise full circle from the bottom of a square at amount 0.5, the
    // sweep is Pi: bottom-left lies at Pi/4 and top-left at 3Pi/4, so both are kept, while
    // top-right at 5Pi/4 is not.
    for (const Vector2& p : cornerPoints) {
        const Vector2 d = p - centre;
        // The wedge's centre can itself be a corner (Radial90), and then it has no direction.
        if (d.sqrMagnitude() < 1e-8f) continue;
        const float along = WrapPositive(direction * (std::atan2(d.y, d.x) - start));
        // The margins leave out corners lying on either edge of the wedge, where Exit already
        // gives the same point.
        if (along > 1e-5f && along < sweep - 1e-5f) inside[m++] = {along, p};
    }
    // The fan needs its outline in sweep order, while cornerPoints has a fixed order. An insertion
    // sort is enough for four entries.
    for (int i = 1; i < m; ++i)
        for (int j = i; j > 0 && inside[static_cast<size_t>(j)].along < inside[static_cast<size_t>(j - 1)].along; --j)
            std::swap(inside[static_cast<size_t>(j)], inside[static_cast<size_t>(j - 1)]);
    for (int i = 0; i < m; ++i) outline[n++] = inside[i].p;
    outline[n++] = Exit(r, centre, start + direction * sweep);
    const int first = vh.currentVertCount();
    vh.AddVert({centre.x, centre.y, 0.0f}, c, uvAt(centre));
    for (int i = 0; i < n; ++i) vh.AddVert({outline[i].x, outline[i].y, 0.0f}, c, uvAt(outline[i]));
    // Neighbouring outline points form a triangle with the centre vertex, so n points make n - 1
    // triangles.
    for (int i = 0; i + 1 < n; ++i) vh.AddTriangle(first, first + 1 + i, first + 2 + i);
}

bool Image::IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const {
    // A threshold of zero or less accepts the point without looking at pixels, and one above 1 is
    // more than a normal alpha can reach. Where there is no sprite or no readable Texture2D, there
    // is nothing to sample and the point is accepted as well.
    if (_alphaHitTestMinimumThreshold <= 0.0f) return true;
    if (_alphaHitTestMinimumThreshold > 1.0f) return false;
    const Sprite* s = activeSprite().get();
    if (!s) return true;
    auto* texture = CachedCast<Texture2D>(s->texture().get());
    if (!texture || !texture->isReadable()) return true;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), screenPoint, eventCamera, local))
        return false;
    const Rect r = _type == Type::Sliced || _type == Type::Tiled ? GetPixelAdjustedRect() : DrawingRect(_preserveAspect);
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    // Position inside the sprite's pixels, keeping sliced borders at their size.
    const Rect sr = s->rect();
    // Undoes the slicing along one axis. Take a sprite 60 pixels wide with borders of 10, drawn
    // 200 units wide at one pixel per unit: 5 maps to pixel 5, 195 to pixel 55, and 100, halfway
    // through the middle, to 10 + 0.5 * 40 = 30.
    auto map = [&](float p, float from, float size, float borderLow, float borderHigh, float spriteSize) {
        const float t = p - from;
        if (_type != Type::Sliced) return spriteSize * Mathf::Clamp01(t / size);
        if (t < borderLow) return t * (pixelsPerUnit() * _pixelsPerUnitMultiplier);
        if (t > size - borderHigh)
            return spriteSize - (size - t) * (pixelsPerUnit() * _pixelsPerUnitMultiplier);
        const float middle = size - borderLow - borderHigh;
        const float spriteMiddle = spriteSize - (borderLow + borderHigh) * (pixelsPerUnit() * _pixelsPerUnitMultiplier);
        const float lowPixels = borderLow * (pixelsPerUnit() * _pixelsPerUnitMultiplier);
        return lowPixels + (middle > 0.0f ? (t - borderLow) / middle : 0.0f) * spriteMiddle;
    };
    const Vector4 b = AdjustedBorders(r);
    const float px = map(local.x, r.xMin(), r.width, b.x, b.z, sr.width);
    const float py = map(local.y, r.yMin(), r.height, b.y, b.w, sr.height);
    // Adding the sprite's own corner makes a sprite that is one part of a larger texture sample
    // its own area.
    const float u = (sr.x + px) / static_cast<float>(texture->width());
    const float v = (sr.y + py) / static_cast<float>(texture->height());
    return texture->GetPixelBilinear(u, v).a >= _alphaHitTestMinimumThreshold;
}

ENGINE_REFLECT_ENUM(Image::Type, "Engine.Image.Type", VALUE(Simple), VALUE(Sliced), VALUE(Tiled), VALUE(Filled));
ENGINE_REFLECT_ENUM(Image::FillMethod, "Engine.Image.FillMethod", VALUE(Horizontal), VALUE(Vertical), VALUE(Radial90),
                    VALUE(Radial180), VALUE(Radial360));
// _overrideSprite is not in this list, so the serialized sprite is the one given to SetSprite.
ENGINE_REFLECT_BASES(Image, "Engine.Image", BASES(MaskableGraphic), SERIALIZED_FIELD(_sprite), SERIALIZED_FIELD(_type),
                     SERIALIZED_FIELD(_preserveAspect), SERIALIZED_FIELD(_fillCenter), SERIALIZED_FIELD(_fillMethod),
                     SERIALIZED_FIELD(_fillAmount), SERIALIZED_FIELD(_fillClockwise), SERIALIZED_FIELD(_fillOrigin),
                     SERIALIZED_FIELD(_alphaHitTestMinimumThreshold), SERIALIZED_FIELD(_pixelsPerUnitMultiplier));

} // namespace Engine
