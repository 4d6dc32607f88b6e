#pragma once
// Object trees as JSON: the scene files under content/scenes, the prefabs under content/prefabs, and
// the copies Instantiate makes. A node is
//   {"id": 3, "name": "Car", "active": true, "layer": 8, "tag": "Player",
//    "position": [x,y,z], "rotation": [x,y,z] (Euler degrees) or [x,y,z,w], "scale": [x,y,z],
//    "prefab": "prefabs/Wheel",            (optional: the node starts as an instance of that prefab)
//    "components": [{"type": "Game.SlipSteering", "id": 4, "enabled": true, "fields": {...}}],
//    "children": [ ...nodes... ]}
// and a scene file is {"objects": [ ...root nodes... ]}; a prefab file is one node. Poses are local.
// Field values go through the reflection registry; {"ref": id} names an object or component of the
// same file (a game object id given for a component field means that object's component of the
// field's type) and {"resource": "textures/x"} a packaged resource. Every object of a tree gets its
// fields before any of them wakes up.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Engine {

class Component;
class GameObject;
class Prefab;
class Transform;

class SceneFile {
public:
    // Creates the objects of a scene document in `scene`; false with a message when the document is
    // not a scene. Bad nodes and values are logged and skipped.
    static bool ReadScene(const nlohmann::json& document, Scene scene, std::string& error);
    // Creates one node's tree under `parent` (or as a root of `scene`).
    static GameObject* ReadObject(const nlohmann::json& node, Transform* parent, Scene scene, std::string& error);
    // A node for `root` and its children; references to objects outside the tree are left out.
    static nlohmann::json WriteObject(const GameObject& root);

    // Makes scene files loadable by SceneManager and prefabs loadable by Resources. Done once at start-up.
    static void RegisterLoaders();

    // Called, parents first, for every object of a tree read from a file whose node gives no position,
    // once all the tree's fields are read and before any of it wakes. The UI places such elements at
    // their anchors this way, whatever an earlier look at the rectangle made of them.
    using UnposedObjectHook = void (*)(GameObject& object);
    static void SetUnposedObjectHook(UnposedObjectHook hook);

    // Called, parents first, for every object of a tree about to be copied, before its pose is taken.
    // The UI settles there where an element that was never laid out sits, so the copy starts where the
    // original would.
    using CopiedObjectHook = void (*)(const GameObject& object);
    static void SetCopiedObjectHook(CopiedObjectHook hook);
};

// Copies of objects and prefabs. With a parent and worldPositionStays false the copy keeps the
// original's local pose under the new parent; with true it keeps the original's world pose. A
// position and rotation are the copy's world pose. Either way the copy is in place before any of its
// components wakes (Awake, OnEnable) and before its colliders join the physics scene. An empty
// prefab handle gives null.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
// The copy's component that matches `original` (same place in the tree, same type).
Component* InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays);
template <class T> T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false)
    requires std::is_base_of_v<Component, T>
{
    return static_cast<T*>(InstantiateComponent(original, parent, worldPositionStays));
}

} // namespace Engine
