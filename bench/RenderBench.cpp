// Frames per second of a race-sized scene drawn headless at 1280x720 on the software rasteriser:
// 200 mesh renderers (a track, 8 cars, props) under a shadow-casting sun, with the sky and fog.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/WorldRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Engine;

int g_renderers = 0;

GameObject* Part(const char* name, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material, const Vector3& position, const Vector3& scale,
                 Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    ++g_renderers;
    return go;
}

// A closed road swept round an oval: a run-time mesh like the game's generated track pieces.
std::shared_ptr<Mesh> Road(int segments) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 centre{std::cos(a) * 120.0f, 0.02f, std::sin(a) * 70.0f};
        const Vector3 outward = Vector3{std::cos(a) / 120.0f, 0, std::sin(a) / 70.0f}.normalized();
        vertices.push_back(centre - outward * 6.0f);
        vertices.push_back(centre + outward * 6.0f);
        uv.push_back({0, static_cast<float>(i)});
        uv.push_back({1, static_cast<float>(i)});
        if (i > 0) {
            const int b = (i - 1) * 2;
            triangles.insert(triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetUV(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    // Seen from above whichever way the sweep ran.
    if (mesh->normals()[0].y < 0) {
        for (size_t t = 0; t < triangles.size(); t += 3)
            std::swap(triangles[t + 1], triangles[t + 2]);
        mesh->SetTriangles(triangles);
        mesh->RecalculateNormals();
    }
    return mesh;
}

void BuildRaceScene() {
    g_renderers = 0;
    auto lit = [](const Color& c) {
        auto m = Material::Create("Engine/Lit");
        m->SetColor(c);
        return m;
    };
    RenderSettings::SetSkybox(Material::Create("Engine/Skybox"));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(60.0f);
    RenderSettings::SetFogEndDistance(250.0f);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({45, -30, 0});
    Light* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetShadows(LightShadows::Soft);

    const auto cube = Mesh::GetPrimitive(PrimitiveType::Cube);
    const auto cylinder = Mesh::GetPrimitive(PrimitiveType::Cylinder);
    const auto sphere = Mesh::GetPrimitive(PrimitiveType::Sphere);
    Part("Ground", Mesh::GetPrimitive(PrimitiveType::Plane), lit({0.4f, 0.55f, 0.3f, 1}), {0, 0, 0},
         {40, 1, 40});
    Part("Track", Road(256), lit({0.3f, 0.3f, 0.32f, 1}), {0, 0, 0}, {1, 1, 1});

    // 8 cars of 6 parts each; every car shares the paint, tyre and glass materials.
    const auto paint = Material::Create("Engine/CarPaint");
    const auto tyre = lit({0.08f, 0.08f, 0.08f, 1});
    const auto glass = lit({0.2f, 0.3f, 0.4f, 1});
    for (int c = 0; c < 8; ++c) {
        const float a = 0.15f * static_cast<float>(c);
        GameObject* car = GameObject::Create("Car");
        car->transform()->SetPosition(
            {std::cos(a) * 120.0f + static_cast<float>(c % 2) * 3.0f - 1.5f, 0.5f, std::sin(a) * 70.0f});
        car->transform()->SetEulerAngles({0, -a * 57.3f, 0});
        Part("Body", cube, paint, {0, 0.2f, 0}, {1.8f, 0.6f, 4.0f}, car->transform());
        Part("Cabin", cube, glass, {0, 0.7f, -0.3f}, {1.5f, 0.5f, 2.0f}, car->transform());
        for (int w = 0; w < 4; ++w) {
            GameObject* wheel =
                Part("Wheel", cylinder, tyre, {w % 2 ? 0.9f : -0.9f, -0.1f, w < 2 ? 1.3f : -1.3f},
                     {0.6f, 0.15f, 0.6f}, car->transform());
            wheel->transform()->SetLocalEulerAngles({0, 0, 90});
        }
    }
    // Props round the track up to 200 renderers: trees (trunk and crown) and crates.
    const auto bark = lit({0.4f, 0.3f, 0.2f, 1});
    const auto leaves = lit({0.2f, 0.5f, 0.2f, 1});
    const auto crate = lit({0.7f, 0.5f, 0.3f, 1});
    for (int p = 0; g_renderers < 200; ++p) {
        const float a = 0.11f * static_cast<float>(p);
        const float r = (p % 2) ? 1.18f : 0.82f;
        const Vector3 at{std::cos(a) * 120.0f * r, 0, std::sin(a) * 70.0f * r};
        if (p % 3 == 0) {
            Part("Crate", cube, crate, at + Vector3{0, 0.75f, 0}, {1.5f, 1.5f, 1.5f});
        } else {
            Part("Trunk", cylinder, bark, at + Vector3{0, 1.5f, 0}, {0.4f, 1.5f, 0.4f});
            if (g_renderers < 200) Part("Crown", sphere, leaves, at + Vector3{0, 4.0f, 0}, {3, 3, 3});
        }
    }

    GameObject* eye = GameObject::Create("Chase Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({120.0f, 5.0f, -12.0f});
    eye->transform()->LookAt(Vector3{120.0f, 1.0f, 10.0f});
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(70.0f);
    camera->SetFarClipPlane(600.0f);
}

void BM_RaceSceneFrame(benchmark::State& state) {
    std::string error;
    auto surface = HeadlessSurface::Open(1280, 720, error);
    if (!surface) {
        state.SkipWithError(("no headless rendering: " + error).c_str());
        return;
    }
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    World world;
    BuildRaceScene();
    for (int i = 0; i < 5; ++i)
        world.StepFrame(1.0 / 60.0);
    for (auto _ : state) {
        world.StepFrame(1.0 / 60.0);
        surface->Present();
    }
    const RenderStats& stats = WorldRenderer::Current().stats();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["renderers"] = g_renderers;
    state.counters["visible"] = stats.visibleRenderers;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["material_batches"] = stats.materialBatches;
    state.counters["shadow_casters"] = stats.shadowCasters;
    state.counters["triangles"] = stats.triangles;
    state.SetLabel(QualitySettings::names()[static_cast<size_t>(state.range(0))]);
}
BENCHMARK(BM_RaceSceneFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
