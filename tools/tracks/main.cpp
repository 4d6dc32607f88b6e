// racer-tracks [track files...]: builds every content track (content/tracks/*.prefab.json, or the
// files given) the way the game does and checks it: every sample finite, no segment of zero length,
// and every generated collider mesh one the physics accepts. Without files it also reads every other
// prefab, template and scene of the content (*.prefab.json, scenes/*.json) and refuses one that is
// empty or not a readable object tree. Names each failing file; exits 1 then.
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
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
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

// What is wrong with a prefab, template or scene file: empty, not JSON, or not an object tree the scene
// reader takes (a prefab is one node with a name or a prefab of its own; a scene has "objects").
std::vector<std::string> CheckDocument(const fs::path& file, bool scene) {
    std::error_code code;
    if (fs::file_size(file, code) == 0 || code) return {"the file is empty or cannot be read"};
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return {"the file cannot be read"};
    const nlohmann::json node = nlohmann::json::parse(text.str(), nullptr, false);
    if (node.is_discarded()) return {"not a readable JSON file"};
    if (!node.is_object() || node.empty()) return {"not an object"};
    if (scene) {
        if (!node.contains("objects") || !node["objects"].is_array()) return {"a scene without \"objects\""};
        return {};
    }
    if (!node.contains("name") && !node.contains("prefab") && !node.contains("components") && !node.contains("children"))
        return {"a prefab without a node (no name, components or children)"};
    return {};
}

// The prefabs, templates and scenes of the content, sorted, with whether each is a scene.
std::vector<std::pair<fs::path, bool>> ContentDocuments(const fs::path& root) {
    std::vector<std::pair<fs::path, bool>> documents;
    std::error_code code;
    for (auto it = fs::recursive_directory_iterator(root, code); !code && it != fs::recursive_directory_iterator();
         it.increment(code)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        if (!it->is_regular_file()) continue;
        const bool inTracks = path.parent_path() == root / "tracks";
        if (name.ends_with(".prefab.json") && !inTracks) documents.emplace_back(path, false);
        else if (path.parent_path() == root / "scenes" && name.ends_with(".json") && name != "BuildScenes.json")
            documents.emplace_back(path, true);
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    std::vector<std::pair<fs::path, bool>> documents;
    fs::path contentRoot = Engine::Resources::ContentRoot();
    // --content DIR checks only the prefabs, templates and scenes under DIR.
    if (argc == 3 && std::string(argv[1]) == "--content") {
        contentRoot = argv[2];
        documents = ContentDocuments(contentRoot);
        if (documents.empty()) {
            std::cerr << "racer-tracks: no prefabs or scenes in " << argv[2] << '\n';
            return 2;
        }
    } else {
        for (int i = 1; i < argc; ++i)
            files.emplace_back(argv[i]);
    }
    if (files.empty() && documents.empty()) {
        documents = ContentDocuments(contentRoot);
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
    int failed = 0;
    for (const auto& [file, scene] : documents) {
        const std::vector<std::string> problems = CheckDocument(file, scene);
        const std::string name = fs::relative(file, contentRoot).generic_string();
        if (problems.empty()) continue;
        ++failed;
        for (const std::string& problem : problems)
            std::cout << "FAILED  " << name << ": " << problem << '\n';
    }
    Engine::World world;
    Engine::SceneFile::RegisterLoaders();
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
