/*
 * Builds sprites from a texture and a rectangle, and loads packaged ones through Resources. Load
 * registers LoadSprite as the loader; that fetches the texture, lays an optional JSON description
 * over whole-picture defaults and passes the result to Create. Create brings the rectangle and
 * border into range and refuses a null texture, so the UV methods can use all three without
 * checking them again.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> sprite(new Sprite());
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const float x0 = Mathf::Clamp(rect.xMin(), 0.0f, w), y0 = Mathf::Clamp(rect.yMin(), 0.0f, h);
    // The lower bound is x0 or y0, so the size never goes negative: on a texture 64 pixels wide, x
    // from 50 to 80 becomes 50 to 64, a width of 14.
    const float x1 = Mathf::Clamp(rect.xMax(), x0, w), y1 = Mathf::Clamp(rect.yMax(), y0, h);
    sprite->_rect = Rect::MinMaxRect(x0, y0, x1, y1);
    sprite->_texture = std::move(texture);
    sprite->_pivot = pivot;
    sprite->_pixelsPerUnit = pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 100.0f;
    // Borders cannot be negative nor meet across the sprite.
    const float bw = sprite->_rect.width, bh = sprite->_rect.height;
    sprite->_border = {Mathf::Clamp(border.x, 0.0f, bw), Mathf::Clamp(border.y, 0.0f, bh),
                       Mathf::Clamp(border.z, 0.0f, bw), Mathf::Clamp(border.w, 0.0f, bh)};
    // When opposite borders overlap, left and bottom keep their size: at width 14 with left 10 and
    // right 10, the right one shrinks to 4.
    if (sprite->_border.x + sprite->_border.z > bw) sprite->_border.z = bw - sprite->_border.x;
    if (sprite->_border.y + sprite->_border.w > bh) sprite->_border.w = bh - sprite->_border.y;
    // Read through the member, as the parameter was moved from above.
    sprite->_name = sprite->_texture->name();
    return sprite;
}

Vector4 Sprite::outerUV() const {
    // At least 1, so a texture of size zero causes no division by zero.
    const float w = static_cast<float>(std::max(1, _texture->width()));
    const float h = static_cast<float>(std::max(1, _texture->height()));
    return {_rect.xMin() / w, _rect.yMin() / h, _rect.xMax() / w, _rect.yMax() / h};
}

Vector4 Sprite::innerUV() const {
    const float w = static_cast<float>(std::max(1, _texture->width()));
    const float h = static_cast<float>(std::max(1, _texture->height()));
    return {(_rect.xMin() + _border.x) / w, (_rect.yMin() + _border.y) / h, (_rect.xMax() - _border.z) / w,
            (_rect.yMax() - _border.w) / h};
}

namespace {
// Accepts only an array of exactly count numbers. On false, out may be partly filled, so callers
// use it only after true.
bool ReadFloats(const nlohmann::json& j, const char* key, float* out, size_t count) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!(*it)[i].is_number()) return false;
        out[i] = (*it)[i].get<float>();
    }
    return true;
}

std::shared_ptr<Sprite> LoadSprite(const ResourceFile& file) {
    std::shared_ptr<Texture2D> texture = Resources::Load<Texture2D>(file.path);
    if (!texture) return nullptr;
    Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = 100.0f;
    if (auto text = Resources::LoadText(file.path + ".sprite")) {
        // With exceptions turned off, a parse error yields a discarded value. That is not an
        // object, so it ends in the warning below, as does valid JSON of another type.
        const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object()) {
            float v[4];
            if (ReadFloats(j, "rect", v, 4)) rect = {v[0], v[1], v[2], v[3]};
            if (ReadFloats(j, "border", v, 4)) border = {v[0], v[1], v[2], v[3]};
            if (ReadFloats(j, "pivot", v, 2)) pivot = {v[0], v[1]};
            if (auto ppu = j.find("pixelsPerUnit"); ppu != j.end() && ppu->is_number()) pixelsPerUnit = ppu->get<float>();
        } else {
            Debug::LogWarning("Sprite description " + file.path + ".sprite is not valid JSON; the whole picture is used");
        }
    }
    auto sprite = Sprite::Create(texture, rect, pivot, pixelsPerUnit, border);
    if (sprite) {
        const size_t slash = file.path.rfind('/');
        sprite->SetName(slash == std::string::npos ? file.path : file.path.substr(slash + 1));
    }
    return sprite;
}
} // namespace

void Sprite::RegisterLoader() {
    // A function-local static is initialised once, so repeated calls register nothing more.
    static const bool registered = (Resources::RegisterLoader<Sprite>(ResourceKind::Texture, &LoadSprite), true);
    (void)registered;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    RegisterLoader();
    return Resources::Load<Sprite>(path);
}

} // namespace Engine
