/*
 * Keeps a process-wide list of line objects, one per colour, each posed by stretching a mesh
 * between two points. Awake enters the component's baseLine under DefColor, and FixedUpdate hides
 * every line in the list, so a line stays visible past a fixed step only if Set is called again.
 */
#include "game/debug/DebugLine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Game {

ENGINE_REFLECT_BASES(DebugLine, "Game.DebugLine", BASES(Engine::Component), FIELD(baseLine));

namespace {
Engine::Ref<DebugLine> s_instance;
}

DebugLine::Line::Line(Engine::GameObject* gameObj, const Engine::Color& color)
    : _gameObj(gameObj), _trans(gameObj ? gameObj->transform() : nullptr) {
    // Without an object the line stays inert: SetActive and Set then do nothing.
    if (!gameObj) return;
    if (auto* renderer = gameObj->GetComponentInChildren<Engine::Renderer>(true))
        if (auto material = renderer->material()) material->SetColor(color);
}

void DebugLine::Line::SetActive(bool active) {
    if (_gameObj) _gameObj->SetActive(active);
}

void DebugLine::Line::Set(const Engine::Vector3& start, const Engine::Vector3& end, float radius,
                          Engine::Transform* parent) {
    if (!_gameObj || !_trans) return;
    _gameObj->SetActive(true);
    _trans->SetParent(parent);
    _trans->SetPosition(start);
    _trans->LookAt(end);
    // The mesh's cross-section is 0.1 across.
    const float width = radius * 2.0f / 0.1f;
    // The distance is used directly as the z scale, which takes the mesh to be one unit long;
    // equal points give length 0.
    _targetScale = Engine::Vector3(width, width, Engine::Vector3::Distance(start, end));
    _trans->SetLocalScale(_targetScale);
}

std::vector<std::pair<Engine::Color, DebugLine::Line>>& DebugLine::Lines() {
    static std::vector<std::pair<Engine::Color, Line>> lines;
    return lines;
}

DebugLine* DebugLine::Instance() {
    return s_instance.get();
}

void DebugLine::Draw(const Engine::Vector3&, const Engine::Vector3&, Engine::Transform*) {}
void DebugLine::Draw(const Engine::Vector3&, const Engine::Vector3&, float, Engine::Transform*) {}
void DebugLine::Draw(const Engine::Vector3&, const Engine::Vector3&, const Engine::Color&, Engine::Transform*) {}
void DebugLine::Draw(const Engine::Vector3&, const Engine::Vector3&, float, const Engine::Color&, Engine::Transform*) {}

void DebugLine::Awake() {
    s_instance = this;
    Line line(baseLine.get(), DefColor);
    // The list outlives the component, so a later Awake replaces the entry that refers to the
    // earlier object instead of adding a second one for the colour.
    for (auto& [color, existing] : Lines())
        if (color == DefColor) {
            existing = line;
            return;
        }
    Lines().emplace_back(DefColor, line);
}

void DebugLine::FixedUpdate() {
    for (auto& [color, line] : Lines())
        line.SetActive(false);
}

void DebugLine::OnDestroy() {
    // Leaves the registration alone when another instance has taken it over.
    if (s_instance.get() == this) s_instance = nullptr;
}

} // namespace Game
