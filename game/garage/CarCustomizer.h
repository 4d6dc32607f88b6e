#pragma once
// Applies a car's look to its loaded body. Until the garage's looks are built it paints the body
// parts in the colour its profile chooses from the body's own palette and leaves the meshes as they
// are.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/garage/VisualProfile.h"

#include <vector>

namespace Engine {
class MeshRenderer;
}

namespace Game {

class CarCustomizer final : public Engine::Component {
public:
    // The main body part, whose renderer and material also carry the brake lights.
    Engine::Ref<Engine::MeshRenderer> body;
    // Every renderer painted in the body colour (its first material); the body part is painted too.
    std::vector<Engine::Ref<Engine::MeshRenderer>> paintedParts;
    // The body colours a look chooses from; an index outside takes the first.
    std::vector<Engine::Color> bodyColors{Engine::Color{0.85f, 0.15f, 0.12f, 1.0f}};
    // The wheels' renderers, painted in the rim colour.
    std::vector<Engine::Ref<Engine::MeshRenderer>> wheelsPainter;

    // Raised when the look changes.
    Engine::Event<> OnUpdate;

    const VisualProfile& Profile() const { return _profile; }
    // Applies a look: the paints (the meshes stay).
    void UpdateCar(const VisualProfile& profile);
    // The painted body colour.
    Engine::Color GetBodyColor() const;

protected:
    void Awake() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    VisualProfile _profile;
};

} // namespace Game
