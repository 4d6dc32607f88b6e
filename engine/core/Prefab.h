#pragma once
// A packaged object tree (content/prefabs/...), instantiated any number of times. A field of type
// std::shared_ptr<Prefab> is a resource reference in scene, prefab and configuration files,
// {"resource": "Prefabs/Car"}, so templates (cars, projectiles, sounds) are content's choice:
//
//   std::shared_ptr<Engine::Prefab> carTemplate;   // FIELD(carTemplate)
//   Engine::Instantiate(carTemplate, start.position, start.rotation);
//
// A path that names no prefab is logged as an error naming the path, and the field stays empty.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/core/ReferenceTraits.h"

namespace Engine {

class Prefab : public std::enable_shared_from_this<Prefab> {
public:
    Prefab(std::string path, nlohmann::json root) : _path(std::move(path)), _root(std::move(root)) {}
    const std::string& path() const { return _path; }
    const nlohmann::json& root() const { return _root; }

private:
    std::string _path;
    nlohmann::json _root;
};

template <> struct ResourceReferenceTraits<std::shared_ptr<Prefab>> {
    using Target = Prefab;
    static Prefab* Pointer(const std::shared_ptr<Prefab>& handle) { return handle.get(); }
    // Prefabs are owned by the resource cache's shared pointers.
    static std::shared_ptr<Prefab> FromPointer(Prefab* prefab) {
        return prefab ? prefab->shared_from_this() : nullptr;
    }
};

} // namespace Engine
