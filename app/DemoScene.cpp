#include "app/DemoScene.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace App {
namespace {

// Turns its object slowly about the vertical axis.
class Turntable final : public Engine::Component {
public:
    float degreesPerSecond = 25.0f;

protected:
    void Update() override { transform()->Rotate({0, degreesPerSecond * Engine::Time::deltaTime(), 0}); }
};

Engine::GameObject* Box(const char* name, const Engine::Vector3& position, const Engine::Vector3& size,
                        const Engine::Color& color) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(size);
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(
        Engine::Mesh::GetPrimitive(Engine::PrimitiveType::Cube));
    auto material = Engine::Material::Create("Engine/Lit");
    material->SetColor(color);
    go->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

} // namespace

void DemoScene::Build() {
    using namespace Engine;
    RenderSettings::SetSkybox(Material::Create("Engine/Skybox"));
    RenderSettings::SetAmbientLight({0.35f, 0.38f, 0.45f, 1.0f});
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor({0.75f, 0.85f, 0.95f, 1.0f});
    RenderSettings::SetFogStartDistance(30.0f);
    RenderSettings::SetFogEndDistance(120.0f);

    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0, 5, -12});
    eye->transform()->LookAt(Vector3{0, 1, 0});
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetFarClipPlane(300.0f);

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    Light* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor({1.0f, 0.96f, 0.88f, 1.0f});
    light->SetIntensity(1.1f);
    light->SetShadows(LightShadows::Soft);
    light->SetShadowStrength(0.8f);

    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetLocalScale({30, 1, 30});
    ground->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Plane));
    auto groundMaterial = Material::Create("Engine/Lit");
    groundMaterial->SetColor({0.42f, 0.55f, 0.36f, 1.0f});
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(groundMaterial);

    Box("Red Box", {-3.0f, 1.0f, 1.0f}, {2, 2, 2}, {0.85f, 0.18f, 0.15f, 1})->AddComponent<Turntable>();
    Box("Blue Box", {2.5f, 0.75f, 2.5f}, {1.5f, 1.5f, 1.5f}, {0.2f, 0.35f, 0.85f, 1});
    Box("Yellow Box", {0.5f, 0.5f, -2.0f}, {1, 1, 1}, {0.95f, 0.8f, 0.2f, 1});
    Box("Tower", {5.5f, 2.0f, 7.0f}, {1.2f, 4.0f, 1.2f}, {0.8f, 0.8f, 0.82f, 1});
}

} // namespace App
