/*
 * Cuts sprites out of textures and converts their pixel rectangles to texture coordinates and
 * world sizes. A loader registered during static initialisation decodes a picture, reads an
 * optional description and hands both to Create, which brings the rectangle, border and scale into
 * range. The getters then compute from those stored values without checking them again.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"

#include "engine/io/Resources.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Succeeds only for an array of exactly `count` numbers. On failure `out` may be partly written,
// so use it only after true.
bool ReadFloats(const nlohmann::json& j, const char* key, float* out, size_t count) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

// Packaged pictures also load as sprites: of the whole picture (100 pixels a unit, centred), or as
// their description beside them says.
[[maybe_unused]] const bool s_loaderRegistered = [] {
    Resources::RegisterLoader<Sprite>(ResourceKind::Texture,
                                      [](const ResourceFile& file) -> std::shared_ptr<Sprite> {
                                          auto texture = std::make_shared<Texture2D>(1, 1);
                                          if (!texture->LoadImage(file.bytes)) return nullptr;
                                          texture->SetName(file.file.stem().string());
                                          // Clamping keeps filtering at the picture's edge from
                                          // blending in the opposite edge.
                                          texture->SetWrapMode(TextureWrapMode::Clamp);
                                          // Left empty unless the description sets it, which makes
                                          // Create take the whole texture.
                                          Rect rect;
                                          Vector2 pivot{0.5f, 0.5f};
                                          Vector4 border;
                                          float pixelsPerUnit = 100.0f;
                                          if (auto text = Resources::LoadText(file.path + ".sprite")) {
                                              // With exceptions turned off, broken text yields a
                                              // discarded value, which fails the is_object test
                                              // below instead of throwing.
                                              const auto j = nlohmann::json::parse(*text, nullptr, false);
                                              float v[4];
                                              if (!j.is_object()) {
                                                  Debug::LogWarning("Sprite description " + file.path +
                                                                    ".sprite is not valid JSON; the whole picture is used");
                                              } else {
                                                  // Each key stands alone: a missing or malformed one
                                                  // keeps its default while the others still apply.
                                                  // Sharing `v` works because it is read only after a
                                                  // successful ReadFloats.
                                                  if (ReadFloats(j, "rect", v, 4)) rect = {v[0], v[1], v[2], v[3]};
                                                  if (ReadFloats(j, "border", v, 4)) border = {v[0], v[1], v[2], v[3]};
                                                  if (ReadFloats(j, "pivot", v, 2)) pivot = {v[0], v[1]};
                                                  if (auto p = j.find("pixelsPerUnit"); p != j.end() && p->is_number())
                                                      pixelsPerUnit = p->get<float>();
                                              }
                                          }
                                          return Sprite::Create(std::move(texture), rect, pivot, pixelsPerUnit, border);
                                      });
    return true;
}();

} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        if (rect.width <= 0.0f || rect.height <= 0.0f) rect = {0, 0, w, h};
        const float x0 = std::clamp(rect.xMin(), 0.0f, w), y0 = std::clamp(rect.yMin(), 0.0f, h);
        // The upper edges are clamped from x0 and y0, so the size cannot become negative. In a
        // 64-pixel-wide texture, x 48 with width 32 ends at 64 instead of 80, leaving a width of
        // 16; a rectangle wholly outside shrinks to zero.
        rect = Rect::MinMaxRect(x0, y0, std::clamp(rect.xMax(), x0, w), std::clamp(rect.yMax(), y0, h));
    }
    // Borders cannot be negative nor meet across the sprite.
    border = {std::clamp(border.x, 0.0f, rect.width), std::clamp(border.y, 0.0f, rect.height),
              std::clamp(border.z, 0.0f, rect.width), std::clamp(border.w, 0.0f, rect.height)};
    // The left and bottom borders win: for width 16, left 10 and right 10 become 10 and 6. This
    // must follow the clamping above, so that the remainder is not negative.
    if (border.x + border.z > rect.width) border.z = rect.width - border.x;
    if (border.y + border.w > rect.height) border.w = rect.height - border.y;
    // The name has to be read before the texture is moved away on the next line.
    sprite->_name = texture ? texture->name() : std::string();
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    // Zero, negative, NaN and infinite scales become 100, so size() never divides by zero.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 100.0f;
    sprite->_border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    return Resources::Load<Sprite>(path);
}

Vector4 Sprite::outerUV() const {
    const Rect uv = uvRect();
    return {uv.xMin(), uv.yMin(), uv.xMax(), uv.yMax()};
}

Vector4 Sprite::innerUV() const {
    // Without a usable texture the border has no pixel scale, so the inner area equals the outer
    // one.
    if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return outerUV();
    const float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
    // For a 128×64 texture, the rectangle (0, 0, 64, 64) and a border of 8 all round, this gives
    // (0.0625, 0.125, 0.4375, 0.875), while outerUV gives (0, 0, 0.5, 1).
    return {(_rect.xMin() + _border.x) / w, (_rect.yMin() + _border.y) / h, (_rect.xMax() - _border.z) / w,
            (_rect.yMax() - _border.w) / h};
}

// A rectangle of 64×32 pixels at 100 pixels per unit measures 0.64×0.32 units.
Vector2 Sprite::size() const {
    return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit};
}

Rect Sprite::uvRect() const {
    // The full 0..1 range stands in when there is no texture or it has no area, which also avoids
    // dividing by zero.
    if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(_texture->width()), h = static_cast<float>(_texture->height());
    return {_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h};
}

ENGINE_REFLECT(Sprite, "Engine.Sprite");

} // namespace Engine
