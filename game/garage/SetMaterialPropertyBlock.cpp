/*
 * Collects a painter's values in a material property block and hands that block to its renderers.
 * Applying runs in two steps: the virtual SetPropertyBlock() fills the block, then the block is
 * set on each renderer that GetRenderers() returns. The colour and decal setters of the derived
 * painters just store values, so a change shows after the next apply. The block is kept between
 * applies, and so are values that a later write leaves out.
 */
#include "game/garage/SetMaterialPropertyBlock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace Game {

ENGINE_REFLECT_BASES(SetMaterialPropertyBlock, "Game.SetMaterialPropertyBlock", BASES(Engine::Component),
                     FIELD(meshRenderers));
ENGINE_REFLECT_BASES(CarMaterialPropertyBlock, "Game.CarMaterialPropertyBlock", BASES(SetMaterialPropertyBlock),
                     FIELD(mainColor), FIELD(decal));
ENGINE_REFLECT_BASES(WheelMaterialPropertyBlock, "Game.WheelMaterialPropertyBlock", BASES(SetMaterialPropertyBlock),
                     FIELD(rimColor), FIELD(brakeColor), FIELD(metallic), FIELD(smoothness));

void SetMaterialPropertyBlock::SetPropertyBlock() {
    // Created once and never replaced here, so values written earlier survive.
    if (!_mpb) _mpb.emplace();
}

// Does nothing by default, so callers can set a colour or decal on any painter without knowing its
// kind.
void SetMaterialPropertyBlock::SetColor(const Engine::Color&) {}

Engine::Color SetMaterialPropertyBlock::GetColor() const {
    return Engine::Color::white();
}

void SetMaterialPropertyBlock::SetDecal(std::shared_ptr<Engine::Texture>) {}

std::shared_ptr<Engine::Texture> SetMaterialPropertyBlock::GetDecal() const {
    return nullptr;
}

const std::vector<Engine::Ref<Engine::MeshRenderer>>& SetMaterialPropertyBlock::GetRenderers() {
    // A list filled in beforehand is used as it is, without a search.
    if (_renderersFound || !meshRenderers.empty()) return meshRenderers;
    // Set before the search, so an empty result is remembered too and the hierarchy is not
    // searched on each apply.
    _renderersFound = true;
    std::vector<Engine::MeshRenderer*> found;
    gameObject()->GetComponents(found);
    if (found.empty()) gameObject()->GetComponentsInChildren(found, false);
    meshRenderers.assign(found.begin(), found.end());
    return meshRenderers;
}

void SetMaterialPropertyBlock::ApplyPropertyBlock() {
    // Has to come before the loop: it creates the block that the loop dereferences.
    SetPropertyBlock();
    for (const auto& renderer : GetRenderers())
        if (renderer) renderer->SetPropertyBlock(*_mpb);
}

void SetMaterialPropertyBlock::ClearPropertyBlock() {
    const Engine::MaterialPropertyBlock empty;
    // Reads the list directly instead of through GetRenderers(), so clearing never starts a
    // search.
    for (const auto& renderer : meshRenderers)
        if (renderer) renderer->SetPropertyBlock(empty);
}

void CarMaterialPropertyBlock::SetPropertyBlock() {
    // The ids are static, so each name is looked up once and shared by all painters of this class.
    static const int colorId = Engine::Shader::PropertyToID("_Color");
    static const int decalId = Engine::Shader::PropertyToID("_Decal");
    // The base call creates the block, so it must precede the writes below.
    SetMaterialPropertyBlock::SetPropertyBlock();
    _mpb->SetColor(colorId, mainColor);
    if (decal) _mpb->SetTexture(decalId, decal);
}

void WheelMaterialPropertyBlock::SetPropertyBlock() {
    static const int rimColorId = Engine::Shader::PropertyToID("_RimColor");
    static const int brakeColorId = Engine::Shader::PropertyToID("_BrakeColor");
    static const int metallicId = Engine::Shader::PropertyToID("_Metallic");
    static const int smoothnessId = Engine::Shader::PropertyToID("_Smoothness");
    // As in the body's painter, the block must exist before the four values are written.
    SetMaterialPropertyBlock::SetPropertyBlock();
    _mpb->SetColor(rimColorId, rimColor);
    _mpb->SetColor(brakeColorId, brakeColor);
    _mpb->SetFloat(metallicId, metallic);
    _mpb->SetFloat(smoothnessId, smoothness);
}

} // namespace Game
