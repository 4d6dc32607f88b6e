/*
 * Publishes one world position to all shaders as a global vector and keeps the registered object's
 * transform at that same point. Both directions meet in SetPosition: callers hand in a point, and
 * Update passes on a move made to the object itself.
 */
#include "game/core/helpers/FresnelViewManager.h"

#include "engine/core/Reflect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"

namespace Game {

int FresnelViewManager::PropertyId() {
    static const int id = Engine::Shader::PropertyToID("_FresnelViewPosition");
    return id;
}

void FresnelViewManager::Awake() {
    // The last manager to awake becomes the registered one, and its starting place becomes the
    // default for resets.
    _instance = this;
    _defaultPosition = transform()->position();
    SetPosition(_defaultPosition);
}

void FresnelViewManager::Update() {
    if (_instance.get() == this && transform()->hasChanged()) SetPosition(transform()->position());
}

void FresnelViewManager::SetPosition(const Engine::Vector3& position) {
    if (_instance) {
        Engine::Transform* transform = _instance->transform();
        transform->SetPosition(position);
        // Moving the transform here would otherwise look like an outside move, and Update would
        // publish the same point again.
        transform->SetHasChanged(false);
    }
    Engine::Shader::SetGlobalVector(PropertyId(), Engine::Vector4(position.x, position.y, position.z, 0.0f));
}

void FresnelViewManager::SetTargetTransform(Engine::Transform* target) {
    SetPosition(target ? target->position() : _defaultPosition);
}

void FresnelViewManager::ResetPosition() {
    SetPosition(_defaultPosition);
}

ENGINE_REFLECT_BASES(FresnelViewManager, "Game.FresnelViewManager", BASES(Engine::Component));

} // namespace Game
