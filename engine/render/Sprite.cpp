#include "engine/render/Sprite.h"

#include "engine/core/Reflect.h"

#include "engine/io/Resources.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace Engine {
namespace {

// Packaged pictures also load as sprites of the whole picture (100 pixels a unit, centred).
[[maybe_unused]] const bool s_loaderRegistered = [] {
    Resources::RegisterLoader<Sprite>(ResourceKind::Texture,
                                      [](const ResourceFile& file) -> std::shared_ptr<Sprite> {
                                          auto texture = std::make_shared<Texture2D>(1, 1);
                                          if (!texture->LoadImage(file.bytes)) return nullptr;
                                          texture->SetName(file.file.stem().string());
                                          texture->SetWrapMode(TextureWrapMode::Clamp);
                                          return Sprite::Create(std::move(texture));
                                      });
    return true;
}();

} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    if (texture && (rect.width <= 0.0f || rect.height <= 0.0f))
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    sprite->_name = texture ? texture->name() : std::string();
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    return sprite;
}

Vector2 Sprite::size() const {
    return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit};
}

Rect Sprite::uvRect() const {
    if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

ENGINE_REFLECT(Sprite, "Engine.Sprite");

} // namespace Engine
