// Cost of generating a track: the meshes and colliders of the largest content track (tracks/Circuit),
// rebuilt from its nodes and shapes. Reports milliseconds per track and triangles generated per
// second. Content comes from RACER_CONTENT, else the source tree's content folder.
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/track/SplineTrack.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Sums index counts divided by three over the mesh filters found under the track's meshes object.
// A filter with no mesh adds nothing, and a mesh shared by two filters counts twice.
long long TrianglesUnder(Game::SplineTrack& track) {
    std::vector<Engine::MeshFilter*> filters;
    track.Meshes()->GetComponentsInChildren(filters, true);
    long long triangles = 0;
    for (Engine::MeshFilter* filter : filters)
        if (filter->sharedMesh()) triangles += static_cast<long long>(filter->sharedMesh()->triangles().size() / 3);
    return triangles;
}

void BM_GenerateCircuit(benchmark::State& state) {
    // Without the variable, the two parent steps climb from bench/TrackGenerationBench.cpp to the
    // source root. The path is fixed at compile time, so a relative one depends on the working
    // directory.
    if (!std::getenv("RACER_CONTENT"))
        Engine::Resources::SetContentRoot(std::filesystem::path(__FILE__).parent_path().parent_path() / "content");
    Engine::World world;
    Engine::SceneFile::RegisterLoaders();
    auto prefab = Engine::Resources::Load<Engine::Prefab>("tracks/Circuit");
    // The return keeps a null prefab from being dereferenced below.
    if (!prefab) {
        state.SkipWithError("no content track tracks/Circuit");
        return;
    }
    Engine::GameObject* go = Engine::Instantiate(*prefab);
    auto* track = go->GetComponent<Game::SplineTrack>();
    long long triangles = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        // This clock covers only the mesh update. The benchmark's own time also includes the
        // triangle count after it.
        const auto start = std::chrono::steady_clock::now();
        track->UpdateMeshes(true, false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Added on each pass, so the counters divide a running total: 3 passes of 20000 triangles
        // in 0.5 s give 20000 per track and 120000 per second.
        triangles += TrianglesUnder(*track);
    }
    const double tracks = static_cast<double>(state.iterations());
    state.counters["ms_per_track"] = seconds / tracks * 1000.0;
    state.counters["triangles_per_track"] = static_cast<double>(triangles) / tracks;
    state.counters["triangles_per_second"] = static_cast<double>(triangles) / seconds;
    state.counters["track_length_m"] = track->length;
}
BENCHMARK(BM_GenerateCircuit)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
