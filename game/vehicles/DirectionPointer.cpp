/*
 * Draws a flat ribbon on a child object that points along the rigid body's velocity, flattened to
 * the plane across the mount's up. Each Update with enough speed rebuilds the mesh, bent by the
 * value that SetAxis eases, and then turns the child towards the velocity; at low speed the child
 * is hidden. Awake creates the child, mesh and filter that the other methods rely on.
 */
#include "game/vehicles/DirectionPointer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderResourceTraits.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Game {

using Engine::Vector3;

void DirectionPointer::Awake() {
    Engine::GameObject* go = Engine::GameObject::Create("DirectionPointer");
    go->transform()->SetParent(transform(), false);
    go->transform()->SetLocalPosition(offset);
    _go = go;
    _rigid = GetComponent<Engine::Rigidbody>();
    _mesh = std::make_shared<Engine::Mesh>();
    _meshFilter = go->AddComponent<Engine::MeshFilter>();
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    if (material) renderer->SetSharedMaterial(material);
}

void DirectionPointer::OnEnable() {
    if (_go) _go->SetActive(true);
}

void DirectionPointer::OnDisable() {
    // The ribbon is an object of its own, so disabling this component alone would leave it
    // visible.
    if (_go) _go->SetActive(false);
}

void DirectionPointer::SetDirection(const Vector3& direction) {
    if (_go && direction.sqrMagnitude() > 0.0f)
        _go->transform()->SetRotation(Engine::Quaternion::LookRotation(direction, transform()->up()));
}

void DirectionPointer::SetAxis(float axis) {
    // Each call closes part of the gap, 14% at a 0.02 s frame, so the caller has to keep calling;
    // the clamp keeps a long frame from overshooting.
    _axis = Engine::Mathf::Lerp(_axis, axis, Engine::Mathf::Clamp01(Engine::Time::deltaTime() * 7.0f));
}

void DirectionPointer::Rebuild() {
    // Fewer than two rows would make rows - 1 zero or negative in the division below.
    const int rows = std::max(2, samples);
    std::vector<Vector3> vertices, normals;
    std::vector<Engine::Vector2> uvs;
    std::vector<int> triangles;
    for (int i = 0; i < rows; ++i) {
        const float o = static_cast<float>(i) / static_cast<float>(rows - 1);
        // The bend grows with the square of the distance: with _axis at 1 the middle shifts by
        // 0.25 and the tip by 1, while the root stays put.
        const float c = o * o * _axis;
        vertices.push_back({c - width / 2.0f, 0.0f, o * length});
        vertices.push_back({c + width / 2.0f, 0.0f, o * length});
        uvs.push_back({0.0f, o});
        uvs.push_back({1.0f, o});
        normals.push_back(Vector3::up());
        normals.push_back(Vector3::up());
        if (i + 1 < rows) {
            // Each row adds two vertices, so row 0 starts at index 0 and gives the triangles 0, 2,
            // 3 and 0, 3, 1.
            const int a = 2 * i;
            triangles.insert(triangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
        }
    }
    _mesh->Clear();
    _mesh->SetVertices(vertices);
    _mesh->SetTriangles(triangles);
    _mesh->SetNormals(normals);
    _mesh->SetUV(uvs);
    if (_meshFilter) _meshFilter->SetSharedMesh(_mesh);
}

void DirectionPointer::Update() {
    if (!_go || !_rigid) return;
    const Vector3 up = transform()->up();
    Vector3 v = _rigid->velocity();
    if (up.sqrMagnitude() >= std::numeric_limits<float>::epsilon()) v = v - up * (Vector3::Dot(v, up) / up.sqrMagnitude());
    // The speed is tested after flattening, so a body moving straight along its up hides the
    // ribbon too.
    if (v.magnitude() <= 0.1f) {
        if (_go->activeSelf()) _go->SetActive(false);
        return;
    }
    Rebuild();
    Engine::Transform* arrow = _go->transform();
    arrow->SetRotation(Engine::Quaternion::Slerp(arrow->rotation(), Engine::Quaternion::LookRotation(v, up),
                                                 Engine::Time::deltaTime() * 7.0f));
    if (!_go->activeSelf()) _go->SetActive(true);
}

ENGINE_REFLECT_BASES(DirectionPointer, "Game.DirectionPointer", BASES(Engine::Component), FIELD(width), FIELD(length),
                     FIELD(samples), FIELD(offset), FIELD(material));

} // namespace Game
