// racer-tracks [track files...]: builds every content track (content/tracks/*.prefab.json, or the
// files given) the way the game does and checks it: every sample finite, no segment of zero length,
// and every generated collider mesh one the physics accepts. Names each failing track; exits 1 then.
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/physics/MeshCollider.h"
#include "game/track/SplineTrack.h"
#include "game/track/TrackMath.h"
#include "game/track/TrackNode.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool Finite(const Engine::Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// What is wrong with one track file; empty when it is sound. Any warning or error logged while the
// track is read and generated (an unknown field, a missing material) counts as a problem too.
std::vector<std::string> Check(const fs::path& file) {
    std::vector<std::string> problems;
    auto logged = Engine::Event<std::string_view, std::string_view, Engine::LogType>::Handler(
        [&problems](std::string_view message, std::string_view, Engine::LogType type) {
            if (type != Engine::LogType::Log) problems.push_back("logged: " + std::string(message));
        });
    Engine::Debug::logMessageReceived.Add(logged);
    struct Unsubscribe {
        decltype(logged)& handler;
        ~Unsubscribe() { Engine::Debug::logMessageReceived.Remove(handler); }
    } unsubscribe{logged};
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json node = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || node.is_discarded()) return {"not a readable JSON file"};
    std::string error;
    Engine::GameObject* root =
        Engine::SceneFile::ReadObject(node, nullptr, Engine::World::Current().activeScene(), error);
    if (!root) return {error.empty() ? "the track could not be read" : error};
    Game::SplineTrack* track = root->GetComponent<Game::SplineTrack>();
    if (!track) {
        Engine::Object::DestroyImmediate(root);
        return {"the root has no Game.SplineTrack"};
    }
    const std::vector<Game::TrackNode*> nodes = track->Nodes();
    if (nodes.size() < 2) problems.push_back("fewer than 2 nodes");
    for (int i = 0; i < track->SegmentCount(); ++i)
        if (!(nodes[static_cast<size_t>(i)]->length > 1e-3f))
            problems.push_back("segment " + std::to_string(i) + " (" + nodes[static_cast<size_t>(i)]->gameObject()->name() +
                               ") has zero length");
    if (!(track->length > 0.0f) || !std::isfinite(track->length)) problems.push_back("the track has no length");
    for (const Game::TrackPathNode& p : track->GetPath(0.0f, std::nullopt, true))
        if (!Game::TrackMath::IsFinite(p.point.position) || !Finite(p.point.rotation) || !std::isfinite(p.distance)) {
            problems.push_back("a sample of " + (p.trackNode ? p.trackNode->gameObject()->name() : std::string("?")) +
                               " is not finite");
            break;
        }
    std::vector<Engine::MeshCollider*> colliders;
    track->Meshes()->GetComponentsInChildren(colliders, true);
    for (Engine::MeshCollider* collider : colliders) {
        if (!collider->sharedMesh()) continue;
        const std::string refused = collider->sharedMesh()->Validate();
        if (!refused.empty())
            problems.push_back("the collider of " + collider->gameObject()->name() + " is refused: " + refused);
    }
    Engine::Object::DestroyImmediate(root);
    return problems;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i)
        files.emplace_back(argv[i]);
    if (files.empty()) {
        const fs::path folder = fs::path(Engine::Resources::ContentRoot()) / "tracks";
        std::error_code code;
        for (const auto& entry : fs::directory_iterator(folder, code))
            if (entry.path().string().ends_with(".prefab.json")) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            std::cerr << "racer-tracks: no track files in " << folder.string() << '\n';
            return 2;
        }
    }
    Engine::World world;
    Engine::SceneFile::RegisterLoaders();
    int failed = 0;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string().substr(0, file.filename().string().find('.'));
        const std::vector<std::string> problems = Check(file);
        if (problems.empty()) {
            std::cout << "ok      " << name << '\n';
            continue;
        }
        ++failed;
        for (const std::string& problem : problems)
            std::cout << "FAILED  " << name << ": " << problem << '\n';
    }
    return failed == 0 ? 0 : 1;
}
