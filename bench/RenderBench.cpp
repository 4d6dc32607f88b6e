// Frames per second of race scenes drawn headless at 1280x720 on the software rasteriser, at each
// quality level: 200 mesh renderers (a track, 8 cars, props) under a shadow-casting sun, with the sky
// and fog; and a race-shaped frame: a 2 km generated road, 300 scenery objects, 8 cars with wheels
// driving round it, a particle system behind each car and a HUD canvas of 40 elements whose timer
// changes every frame, with the clear touch areas laid over the screen, seen from a camera chasing
// the first car; and that frame in a window.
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
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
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
// A swept road surface, seen from above whichever way the sweep ran.
std::shared_ptr<Mesh> UpFacingMesh(const char* name, const std::vector<Vector3>& vertices,
                                   const std::vector<Vector2>& uv, std::vector<int> triangles) {
    auto mesh = std::make_shared<Mesh>();
    if (*name) mesh->SetName(name);
    mesh->SetVertices(vertices);
    mesh->SetUV(uv);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    if (mesh->normals()[0].y < 0) {
        for (size_t t = 0; t < triangles.size(); t += 3)
            std::swap(triangles[t + 1], triangles[t + 2]);
        mesh->SetTriangles(triangles);
        mesh->RecalculateNormals();
    }
    return mesh;
}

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
    return UpFacingMesh("", vertices, uv, triangles);
}

std::shared_ptr<Material> Lit(const Color& c) {
    auto m = Material::Create("Engine/Lit");
    m->SetColor(c);
    return m;
}

// The sky, linear fog between the two distances and a sun casting soft shadows from the given height.
void SkyFogAndSun(float fogStart, float fogEnd, float sunPitch) {
    RenderSettings::SetSkybox(Material::Create("Engine/Skybox"));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(fogStart);
    RenderSettings::SetFogEndDistance(fogEnd);
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({sunPitch, -30, 0});
    Light* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetShadows(LightShadows::Soft);
}

void BuildRaceScene() {
    g_renderers = 0;
    const auto lit = Lit;
    SkyFogAndSun(60.0f, 250.0f, 45.0f);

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

// CPU time of the whole process (the rasteriser's threads too), milliseconds: on a shared machine it
// varies less with the other work than the wall time does.
double CpuMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

double ProcessCpuMilliseconds() {
    return CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// CPU time of the thread stepping the frames: the serial part of a frame (the engine, and the
// rasteriser's vertex stage and binning), which more rasteriser threads do not shorten.
double MainThreadCpuMilliseconds() {
    return CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
}

double CpuMillisecondsPerFrame(double startCpu, const benchmark::State& state) {
    const double ms = ProcessCpuMilliseconds() - startCpu;
    return state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
}

double MainThreadMillisecondsPerFrame(double startCpu, const benchmark::State& state) {
    const double ms = MainThreadCpuMilliseconds() - startCpu;
    return state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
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
    const double startCpu = ProcessCpuMilliseconds();
    const double startMainCpu = MainThreadCpuMilliseconds();
    for (auto _ : state) {
        world.StepFrame(1.0 / 60.0);
        surface->Present();
    }
    state.counters["cpu_ms_per_frame"] = CpuMillisecondsPerFrame(startCpu, state);
    state.counters["main_cpu_ms_per_frame"] = MainThreadMillisecondsPerFrame(startMainCpu, state);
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
BENCHMARK(BM_RaceSceneFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The race track: a closed loop 2 km round (an oval with a wobble), 12 m wide, in 2 m segments.
constexpr float TrackLength = 2000.0f;
constexpr int TrackSegments = 1000;

Vector3 TrackPoint(float t) {
    const float a = 2.0f * 3.14159265f * t;
    // Radii giving about 2 km round: 2 pi sqrt((a^2 + b^2) / 2) with a = 380, b = 240.
    return {std::cos(a) * 380.0f, 0.02f, std::sin(a) * 240.0f + std::sin(3.0f * a) * 20.0f};
}

std::shared_ptr<Mesh> GeneratedRoad() {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    for (int i = 0; i <= TrackSegments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(TrackSegments);
        const Vector3 p = TrackPoint(t);
        const Vector3 ahead = TrackPoint(t + 0.001f) - p;
        const Vector3 side = Vector3{ahead.z, 0, -ahead.x}.normalized();
        vertices.push_back(p - side * 6.0f);
        vertices.push_back(p + side * 6.0f);
        uv.push_back({0, t * TrackLength / 12.0f});
        uv.push_back({1, t * TrackLength / 12.0f});
        if (i > 0) {
            const int b = (i - 1) * 2;
            triangles.insert(triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
        }
    }
    return UpFacingMesh("Generated road", vertices, uv, triangles);
}

struct RaceScene {
    std::vector<Transform*> cars;
    Transform* eye = nullptr;
    Text* timer = nullptr;
    int frame = 0;

    void Build() {
        g_renderers = 0;
        const auto lit = Lit;
        SkyFogAndSun(80.0f, 400.0f, 50.0f);

        // The flat ground and road receive shadows but cast none (they could only shade themselves),
        // as the game's generated track pieces are set up.
        for (GameObject* flat :
             {Part("Ground", Mesh::GetPrimitive(PrimitiveType::Plane), lit({0.4f, 0.55f, 0.3f, 1}), {0, 0, 0},
                   {100, 1, 100}),
              Part("Road", GeneratedRoad(), lit({0.3f, 0.3f, 0.32f, 1}), {0, 0, 0}, {1, 1, 1})})
            flat->GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);

        // 300 scenery objects beside the road: crates, poles and bushes, sharing a few materials.
        const auto cube = Mesh::GetPrimitive(PrimitiveType::Cube);
        const auto cylinder = Mesh::GetPrimitive(PrimitiveType::Cylinder);
        const auto sphere = Mesh::GetPrimitive(PrimitiveType::Sphere);
        const auto crate = lit({0.7f, 0.5f, 0.3f, 1});
        const auto pole = lit({0.8f, 0.8f, 0.8f, 1});
        const auto bush = lit({0.2f, 0.5f, 0.2f, 1});
        for (int i = 0; i < 300; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / 300.0f;
            const Vector3 p = TrackPoint(t);
            const Vector3 ahead = TrackPoint(t + 0.001f) - p;
            const Vector3 side = Vector3{ahead.z, 0, -ahead.x}.normalized() * ((i % 2) ? 10.0f : -10.0f);
            const Vector3 at = p + side;
            switch (i % 3) {
            case 0:
                Part("Crate", cube, crate, at + Vector3{0, 0.75f, 0}, {1.5f, 1.5f, 1.5f});
                break;
            case 1:
                Part("Pole", cylinder, pole, at + Vector3{0, 2.0f, 0}, {0.3f, 2.0f, 0.3f});
                break;
            default:
                Part("Bush", sphere, bush, at + Vector3{0, 1.0f, 0}, {2.5f, 2.0f, 2.5f});
                break;
            }
        }

        // 8 cars: a painted body, a cabin and four wheels each, and dust thrown up behind.
        const auto paint = Material::Create("Engine/CarPaint");
        const auto tyre = lit({0.08f, 0.08f, 0.08f, 1});
        const auto glass = lit({0.2f, 0.3f, 0.4f, 1});
        for (int c = 0; c < 8; ++c) {
            GameObject* car = GameObject::Create("Car");
            Part("Body", cube, paint, {0, 0.2f, 0}, {1.8f, 0.6f, 4.0f}, car->transform());
            Part("Cabin", cube, glass, {0, 0.7f, -0.3f}, {1.5f, 0.5f, 2.0f}, car->transform());
            for (int w = 0; w < 4; ++w) {
                GameObject* wheel =
                    Part("Wheel", cylinder, tyre, {w % 2 ? 0.9f : -0.9f, -0.1f, w < 2 ? 1.3f : -1.3f},
                         {0.6f, 0.15f, 0.6f}, car->transform());
                wheel->transform()->SetLocalEulerAngles({0, 0, 90});
            }
            GameObject* dust = GameObject::Create("Dust");
            dust->transform()->SetParent(car->transform(), false);
            dust->transform()->SetLocalPosition({0, 0, -2.2f});
            ParticleSystem* particles = dust->AddComponent<ParticleSystem>();
            particles->main().startLifetime = 1.0f;
            particles->main().startSpeed = 1.5f;
            particles->main().startSize = 0.8f;
            particles->main().simulationSpace = ParticleSystemSimulationSpace::World;
            particles->emission().rateOverTime = 40.0f;
            cars.push_back(car->transform());
        }
        Drive();

        GameObject* camera = GameObject::Create("Chase Camera");
        camera->SetTag("MainCamera");
        Camera* view = camera->AddComponent<Camera>();
        view->SetFieldOfView(65.0f);
        view->SetFarClipPlane(600.0f);
        eye = camera->transform();
        Chase();

        BuildHud();
    }

    // A HUD of 43 elements: panels, icons and labels round the screen's edges, and clear touch areas.
    void BuildHud() {
        GameObject* root = GameObject::Create("HUD");
        Canvas* canvas = root->AddComponent<Canvas>();
        CanvasScaler* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1280, 720});
        const auto& font = Font::GetDefault();
        auto rect = [&](const char* name, const Vector2& anchor, const Vector2& size, const Vector2& at) {
            RectTransform* rt = RectTransform::Create(name, canvas->transform());
            rt->Set(anchor, anchor, anchor, at, size);
            return rt;
        };
        auto label = [&](const char* name, const Vector2& anchor, const Vector2& at, const std::string& text,
                         int size) {
            Text* t = rect(name, anchor, {160, 40}, at)->gameObject()->AddComponent<Text>();
            t->SetFont(font);
            t->SetFontSize(size);
            t->SetColor(Color::white());
            t->SetText(text);
            return t;
        };
        auto image = [&](const char* name, const Vector2& anchor, const Vector2& size, const Vector2& at,
                         const Color& c) {
            rect(name, anchor, size, at)->gameObject()->AddComponent<Image>()->SetColor(c);
        };
        // Corners: position, lap, timer and speed panels with their labels (16).
        const Vector2 corners[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        const char* texts[4] = {"POS 1/8", "LAP 1/3", "0:00.00", "0 KM/H"};
        for (int i = 0; i < 4; ++i) {
            const Vector2 inward{corners[i].x > 0 ? -110.0f : 110.0f, corners[i].y > 0 ? -40.0f : 40.0f};
            image("Panel", corners[i], {200, 60}, inward, {0, 0, 0, 0.5f});
            image("Icon", corners[i], {32, 32}, inward + Vector2{-70, 0}, {1, 0.8f, 0.2f, 1});
            Text* t = label("Value", corners[i], inward + Vector2{20, 0}, texts[i], 24);
            label("Caption", corners[i], inward + Vector2{20, -24}, "BEST", 12);
            if (i == 2) timer = t;
        }
        // A minimap of the 8 cars on its frame (10), weapon slots (6 icons, 6 counts) and a boost bar (2).
        image("Minimap", {1, 0.5f}, {180, 180}, {-100, 0}, {0, 0, 0, 0.4f});
        image("Track", {1, 0.5f}, {150, 100}, {-100, 0}, {0.5f, 0.5f, 0.5f, 0.8f});
        for (int c = 0; c < 8; ++c)
            image("Dot", {1, 0.5f}, {8, 8}, {-170.0f + 18.0f * static_cast<float>(c), 40.0f},
                  {1, 0.2f, 0.2f, 1});
        for (int w = 0; w < 6; ++w) {
            image("Slot", {0.5f, 0}, {48, 48}, {-150.0f + 60.0f * static_cast<float>(w), 50},
                  {1, 1, 1, 0.6f});
            label("Count", {0.5f, 0}, {-120.0f + 60.0f * static_cast<float>(w), 30}, std::to_string(w + 1),
                  14);
        }
        image("Boost", {0.5f, 0}, {300, 12}, {0, 100}, {0.1f, 0.1f, 0.1f, 0.7f});
        image("BoostFill", {0.5f, 0}, {200, 8}, {-50, 100}, {0.2f, 0.7f, 1, 1});
        // The touch controls (3): a clear steering area over most of the screen and the two clear
        // press areas beside it, as the game's HUD lays them over the race.
        image("Joystick", {0.5f, 0.5f}, {1080, 648}, {0, 0}, {1, 1, 1, 0});
        image("LeftPress", {0, 0}, {432, 288}, {216, 144}, {1, 1, 1, 0});
        image("RightPress", {1, 0}, {432, 288}, {-216, 144}, {1, 1, 1, 0});
    }

    // Cars spread round the start of the loop, 60 m apart, at 40 m/s.
    void Drive() {
        const float travelled = 40.0f * static_cast<float>(frame) / 60.0f;
        for (size_t c = 0; c < cars.size(); ++c) {
            const float t = std::fmod((travelled + 12.0f * static_cast<float>(c)) / TrackLength, 1.0f);
            const Vector3 p = TrackPoint(t);
            const Vector3 ahead = TrackPoint(t + 0.001f) - p;
            cars[c]->SetPosition(p + Vector3{c % 2 ? 2.5f : -2.5f, 0.5f, 0});
            cars[c]->LookAt(cars[c]->position() + ahead);
        }
    }

    void Chase() {
        const Transform* car = cars[0];
        eye->SetPosition(car->position() - car->forward() * 8.0f + Vector3{0, 3.0f, 0});
        eye->LookAt(car->position() + car->forward() * 6.0f);
    }

    void Step() {
        ++frame;
        Drive();
        Chase();
        // The timer shows hundredths: its label changes every frame, as in a race.
        const int hundredths = frame * 100 / 60;
        char text[16];
        std::snprintf(text, sizeof text, "0:%02d.%02d", hundredths / 100 % 60, hundredths % 100);
        timer->SetText(text);
    }
};

double MillisecondsPerFrame(std::chrono::steady_clock::time_point start, const benchmark::State& state) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return state.iterations() > 0 ? ms / static_cast<double>(state.iterations()) : 0.0;
}

void BM_RaceShapedFrame(benchmark::State& state) {
    std::string error;
    auto surface = HeadlessSurface::Open(1280, 720, error);
    if (!surface) {
        state.SkipWithError(("no headless rendering: " + error).c_str());
        return;
    }
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    World world;
    RaceScene scene;
    scene.Build();
    for (int i = 0; i < 30; ++i) {
        scene.Step();
        world.StepFrame(1.0 / 60.0);
    }
    surface->Present();
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = ProcessCpuMilliseconds();
    const double startMainCpu = MainThreadCpuMilliseconds();
    for (auto _ : state) {
        scene.Step();
        world.StepFrame(1.0 / 60.0);
        surface->Present();
    }
    state.counters["cpu_ms_per_frame"] = CpuMillisecondsPerFrame(startCpu, state);
    state.counters["main_cpu_ms_per_frame"] = MainThreadMillisecondsPerFrame(startMainCpu, state);
    const RenderStats& stats = WorldRenderer::Current().stats();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Seconds per thousand frames: milliseconds per frame.
    state.counters["ms_per_frame"] = MillisecondsPerFrame(start, state);
    state.counters["renderers"] = g_renderers;
    state.counters["visible"] = stats.visibleRenderers;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_casters"] = stats.shadowCasters;
    state.counters["triangles"] = stats.triangles;
    state.SetLabel(QualitySettings::names()[static_cast<size_t>(state.range(0))]);
}
BENCHMARK(BM_RaceShapedFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame in a game window (X11 display needed, else skipped), presented through its swap.
void BM_RaceShapedWindowFrame(benchmark::State& state) {
    std::string error;
    WindowOptions options;
    options.title = "RenderBench";
    auto window = Window::Open(options, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    World world;
    RaceScene scene;
    scene.Build();
    for (int i = 0; i < 30; ++i) {
        window->PumpEvents();
        scene.Step();
        world.StepFrame(1.0 / 60.0);
        window->Present();
    }
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = ProcessCpuMilliseconds();
    const double startMainCpu = MainThreadCpuMilliseconds();
    for (auto _ : state) {
        window->PumpEvents();
        scene.Step();
        world.StepFrame(1.0 / 60.0);
        window->Present();
    }
    state.counters["cpu_ms_per_frame"] = CpuMillisecondsPerFrame(startCpu, state);
    state.counters["main_cpu_ms_per_frame"] = MainThreadMillisecondsPerFrame(startMainCpu, state);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ms_per_frame"] = MillisecondsPerFrame(start, state);
    state.SetLabel(QualitySettings::names()[static_cast<size_t>(state.range(0))]);
}
BENCHMARK(BM_RaceShapedWindowFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
