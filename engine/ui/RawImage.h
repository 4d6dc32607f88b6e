#pragma once
// Draws any texture over the rectangle (render textures included, so a camera's picture can be shown
// in the UI), through the part of it `uvRect` picks (0..1 of the texture).
#include "engine/core/ReflectAccess.h"
#include "engine/math/Rect.h"
#include "engine/ui/MaskableGraphic.h"

#include <memory>

namespace Engine {

class RawImage : public MaskableGraphic {
    ENGINE_REFLECT_ACCESS(RawImage);

public:
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> value);
    const Rect& uvRect() const { return _uvRect; }
    void SetUvRect(const Rect& value);

    std::shared_ptr<Texture> mainTexture() const override;
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& vertexHelper) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace Engine
