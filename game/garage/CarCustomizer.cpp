#include "game/garage/CarCustomizer.h"

#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

void CarCustomizer::Awake() {
    _profile.indices.fill(0);
    UpdateCar(_profile);
}

Engine::Color CarCustomizer::GetBodyColor() const {
    const int index = _profile.bodyColorIndex();
    if (bodyColors.empty()) return Engine::Color::white();
    return index >= 0 && index < static_cast<int>(bodyColors.size()) ? bodyColors[static_cast<size_t>(index)]
                                                                        : bodyColors.front();
}

void CarCustomizer::UpdateCar(const VisualProfile& profile) {
    _profile = profile;
    const Engine::Color color = GetBodyColor();
    auto paint = [&](Engine::MeshRenderer* renderer) {
        if (!renderer) return;
        if (auto material = renderer->material()) material->SetColor("_Color", color);
    };
    paint(body.get());
    for (const auto& part : paintedParts)
        if (part.get() != body.get()) paint(part.get());
    OnUpdate.Invoke();
}

ENGINE_REFLECT_ENUM(VisualType, "Game.VisualType", VALUE(BodyColor), VALUE(BumperFront), VALUE(BumperRear), VALUE(Skirts),
                    VALUE(Hood), VALUE(Spoiler), VALUE(Rims), VALUE(RimsColor), VALUE(Decal));

ENGINE_REFLECT_BASES(CarCustomizer, "Game.CarCustomizer", BASES(Engine::Component), FIELD(body),
                     FIELD(paintedParts), FIELD(bodyColors), FIELD(wheelsPainter));

} // namespace Game
