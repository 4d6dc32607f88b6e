/*
 * Converts between engine meshes and the plain arrays stored in the component. Serialize gathers
 * the object's components and copies their meshes out; Deserialize, run on Awake, builds new
 * meshes and hands them back to the same components. A collider that shares the filter's mesh has
 * no arrays of its own and shares it again after rebuilding.
 */
#include "game/track/TrackMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

std::shared_ptr<Engine::Mesh> TrackMesh::SerializedMesh::GetMesh() const {
    if (vertices.empty()) return nullptr;
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUV(uv);
    // Presence counts, not content: an empty but present second list still gives two sub-meshes,
    // so the count survives a save and rebuild.
    if (sectionTriangles) {
        mesh->SetSubMeshCount(2);
        mesh->SetTriangles(triangles, 0);
        mesh->SetTriangles(*sectionTriangles, 1);
    } else {
        mesh->SetTriangles(triangles);
    }
    return mesh;
}

TrackMesh::SerializedMesh TrackMesh::SerializedMesh::FromMesh(const Engine::Mesh& mesh) {
    SerializedMesh data;
    data.vertices = mesh.vertices();
    if (mesh.subMeshCount() > 0) data.triangles = mesh.GetTriangles(0);
    // Sub-meshes after the second are not kept.
    if (mesh.subMeshCount() > 1) data.sectionTriangles = mesh.GetTriangles(1);
    data.normals = mesh.normals();
    data.uv = mesh.uv();
    return data;
}

void TrackMesh::Deserialize() {
    std::shared_ptr<Engine::Mesh> mesh = filterMesh ? filterMesh->GetMesh() : nullptr;
    if (meshFilter) meshFilter->SetSharedMesh(mesh);
    if (meshCollider) {
        std::shared_ptr<Engine::Mesh> collision = colliderMesh ? colliderMesh->GetMesh() : nullptr;
        // Both missing collider data and data without vertices arrive here as null, and then the
        // collider shares the filter's mesh object.
        if (collision)
            meshCollider->SetSharedMesh(std::move(collision));
        else if (mesh)
            meshCollider->SetSharedMesh(mesh);
        else
            meshCollider->SetSharedMesh(nullptr);
    }
}

void TrackMesh::Serialize() {
    // The references are refreshed first, because the capture below reads through them and
    // Deserialize later writes through them.
    meshFilter = gameObject()->GetComponent<Engine::MeshFilter>();
    meshCollider = gameObject()->GetComponent<Engine::MeshCollider>();
    meshRenderer = gameObject()->GetComponent<Engine::MeshRenderer>();

    const std::shared_ptr<Engine::Mesh> shown = meshFilter ? meshFilter->sharedMesh() : nullptr;
    filterMesh.reset();
    if (shown) filterMesh = SerializedMesh::FromMesh(*shown);

    colliderMesh.reset();
    // Compares mesh objects, not their contents: an equal copy is still stored separately. Without
    // a filter, any collider mesh is stored.
    if (meshCollider && (!meshFilter || meshCollider->mesh() != shown) && meshCollider->mesh())
        colliderMesh = SerializedMesh::FromMesh(*meshCollider->mesh());
}

ENGINE_REFLECT(TrackMesh::SerializedMesh, "Game.TrackMesh+SerializedMesh", FIELD(vertices), FIELD(triangles),
               FIELD(sectionTriangles), FIELD(normals), FIELD(uv));
ENGINE_REFLECT_BASES(TrackMesh, "Game.TrackMesh", BASES(Engine::Component), FIELD(meshFilter), FIELD(meshCollider),
                     FIELD(meshRenderer), FIELD(filterMesh), FIELD(colliderMesh));

} // namespace Game
