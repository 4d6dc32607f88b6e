#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Game {

// Publishes the point the fresnel shaders take as the viewer, "_FresnelViewPosition": where this
// object stands, or a target's position handed in by the map scene and the garage.
class FresnelViewManager final : public Engine::Component {
public:
    static void SetPosition(const Engine::Vector3& position);
    // Takes the target's position once (it is not followed); null goes back to the default position.
    static void SetTargetTransform(Engine::Transform* target);
    static void ResetPosition();

    static int PropertyId();

protected:
    void Awake() override;
    void Update() override;

private:
    static inline Engine::Ref<FresnelViewManager> _instance;
    static inline Engine::Vector3 _defaultPosition;
};

} // namespace Game
