#pragma once
// A ribbon-shaped arrow on a vehicle's ground plane that points along its direction of travel. It
// hides while the vehicle is (nearly) at rest or moves only along its own up axis.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <memory>

namespace Engine {
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class Rigidbody;
} // namespace Engine

namespace Game {

class DirectionPointer final : public Engine::Component {
public:
    float width = 1.0f;
    float length = 5.0f;
    int samples = 10;
    Engine::Vector3 offset = Engine::Vector3::zero();
    std::shared_ptr<Engine::Material> material;

    // Turns the arrow at once to face `direction`, with the vehicle's up as up.
    void SetDirection(const Engine::Vector3& direction);
    // The arrow's bend moves toward `axis`.
    void SetAxis(float axis);
    Engine::GameObject* Arrow() const { return _go.get(); }
    const std::shared_ptr<Engine::Mesh>& GetMesh() const { return _mesh; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Rebuild();

    Engine::Ref<Engine::GameObject> _go;
    std::shared_ptr<Engine::Mesh> _mesh;
    Engine::Ref<Engine::MeshFilter> _meshFilter;
    Engine::Ref<Engine::Rigidbody> _rigid;
    float _axis = 0.0f;
};

} // namespace Game
