#pragma once
// Painters: components that write a car's colours into one material property block and set it on their
// renderers, so cars sharing materials each show their own paint. The renderers are those on the
// painter's object, or, when it has none, those of it and its active descendants; they are found once.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class MeshRenderer;
class Texture;
} // namespace Engine

namespace Game {

class SetMaterialPropertyBlock : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::MeshRenderer>> meshRenderers;

    // Writes the painter's values into the block (created on first use; earlier values stay).
    virtual void SetPropertyBlock();
    virtual void SetColor(const Engine::Color& color);
    virtual Engine::Color GetColor() const;
    virtual void SetDecal(std::shared_ptr<Engine::Texture> texture);
    virtual std::shared_ptr<Engine::Texture> GetDecal() const;
    // Writes the values, then sets the block on every renderer.
    virtual void ApplyPropertyBlock();

    const std::vector<Engine::Ref<Engine::MeshRenderer>>& GetRenderers();
    void UpdatePropertyBlock() { ApplyPropertyBlock(); }
    // Sets an empty block on the renderers found so far; the painter's own block stays.
    void ClearPropertyBlock();
    // The painter's block; null before its first write.
    const Engine::MaterialPropertyBlock* Block() const { return _mpb ? &*_mpb : nullptr; }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    std::optional<Engine::MaterialPropertyBlock> _mpb;
    bool _renderersFound = false;
};

// The body's painter: "_Color" and "_Decal" (a missing decal keeps the one the block holds).
class CarMaterialPropertyBlock final : public SetMaterialPropertyBlock {
public:
    Engine::Color mainColor = Engine::Color::white();
    std::shared_ptr<Engine::Texture> decal;

    void SetPropertyBlock() override;
    void SetColor(const Engine::Color& color) override { mainColor = color; }
    Engine::Color GetColor() const override { return mainColor; }
    void SetDecal(std::shared_ptr<Engine::Texture> texture) override { decal = std::move(texture); }
    std::shared_ptr<Engine::Texture> GetDecal() const override { return decal; }
};

// The wheels' painter: "_RimColor", "_BrakeColor", "_Metallic" and "_Smoothness".
class WheelMaterialPropertyBlock final : public SetMaterialPropertyBlock {
public:
    Engine::Color rimColor = Engine::Color::white();
    Engine::Color brakeColor = Engine::Color::white();
    float metallic = 0.85f;
    float smoothness = 0.75f;

    void SetPropertyBlock() override;
    void SetColor(const Engine::Color& color) override { rimColor = color; }
    Engine::Color GetColor() const override { return rimColor; }
};

} // namespace Game
