#pragma once
// A packaged object tree (content/prefabs/...), instantiated any number of times.
#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

class Prefab {
public:
    Prefab(std::string path, nlohmann::json root) : _path(std::move(path)), _root(std::move(root)) {}
    const std::string& path() const { return _path; }
    const nlohmann::json& root() const { return _root; }

private:
    std::string _path;
    nlohmann::json _root;
};

} // namespace Engine
