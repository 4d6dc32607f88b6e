#pragma once
// What a graphic hands to its canvas: its geometry (in the object's local space), material and
// texture, and a tint and opacity applied on top at draw time (what cross-fades animate). Graphics
// add one to their object. The canvas reads it each frame when it gathers its draw list.
#include "engine/core/ReflectAccess.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/UIVertex.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Material;
class Texture;
class VertexHelper;

class CanvasRenderer final : public Component {
    ENGINE_REFLECT_ACCESS(CanvasRenderer);

public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) {
        _color = color;
        ++_version;
    }
    float GetAlpha() const { return _color.a; }
    void SetAlpha(float alpha) {
        _color.a = alpha;
        ++_version;
    }
    // The opacity drawn: the renderer's alpha times the canvas groups above it (as of the last frame).
    float GetInheritedAlpha() const { return _inheritedAlpha; }

    // Culled renderers (outside their clipping rectangle) draw nothing and take no pointer hits.
    bool cull() const { return _cull; }
    void SetCull(bool value) { _cull = value; }
    bool cullTransparentMesh() const { return _cullTransparentMesh; }
    void SetCullTransparentMesh(bool value) {
        _cullTransparentMesh = value;
        ++_version;
    }

    void SetMesh(const VertexHelper& helper);
    void Clear();
    const std::vector<UIVertex>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }

    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) {
        _texture = std::move(texture);
        ++_version;
    }
    // Counts changes of what the canvas draws from this renderer (geometry, tint, material, texture):
    // a canvas whose renderers all kept their counts draws its cached batches.
    std::uint32_t version() const { return _version; }

    // Clipping set by the canvas (from the rect masks above), in the canvas's space.
    bool hasRectClipping() const { return _hasClipping; }
    const Rect& clipRect() const { return _clipRect; }
    void EnableRectClipping(const Rect& rect) {
        _hasClipping = true;
        _clipRect = rect;
    }
    void DisableRectClipping() { _hasClipping = false; }

    // The draw order on the canvas as of the last frame (-1: not drawn).
    int absoluteDepth() const { return _depth; }
    void SetAbsoluteDepth(int depth) { _depth = depth; }
    void SetInheritedAlpha(float alpha) { _inheritedAlpha = alpha; }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    Color _color = Color::white();
    float _inheritedAlpha = 1.0f;
    bool _cull = false;
    bool _cullTransparentMesh = false;
    std::vector<UIVertex> _vertices;
    std::vector<int> _indices;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Texture> _texture;
    bool _hasClipping = false;
    Rect _clipRect;
    int _depth = -1;
    std::uint32_t _version = 0;
};

} // namespace Engine
