/*
 * Answers Scene queries by looking the handle up afresh in the current World through Data, so no
 * pointer to scene data is kept between calls. With no world or an unknown handle the getters fall
 * back to neutral values: false, an empty string, -1 or 0.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace Engine {

namespace {
const World::SceneData* Data(int handle) {
    return World::HasCurrent() ? World::Current().FindScene(handle) : nullptr;
}
// Static, because name() and path() return references that must outlive the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
} // namespace

bool Scene::IsValid() const { return Data(_handle) != nullptr; }
const std::string& Scene::name() const {
    const auto* d = Data(_handle);
    return d ? d->name : Empty();
}
const std::string& Scene::path() const {
    const auto* d = Data(_handle);
    return d ? d->path : Empty();
}
int Scene::buildIndex() const {
    const auto* d = Data(_handle);
    return d ? d->buildIndex : -1;
}
bool Scene::isLoaded() const {
    const auto* d = Data(_handle);
    return d && d->loaded;
}
int Scene::rootCount() const {
    const auto* d = Data(_handle);
    return d ? static_cast<int>(d->roots.size()) : 0;
}
// Appends to `out` without clearing it.
void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    if (const auto* d = Data(_handle)) out.insert(out.end(), d->roots.begin(), d->roots.end());
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

} // namespace Engine
