/*
 * Loads and unloads races as two routines over one file-local state, so a new load can tell which
 * map and segments are already in place. Load stores its callbacks and starts LoadRoutine, which
 * waits for the loading window, checks the request, swaps or reuses the map scene, chains the
 * segments and then calls onLoaded. A wait that runs out ends through StartTimedOut, a refused
 * request through Report. The hooks filled at the end let other classes query this state.
 */
#include "game/flow/RaceManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Quaternion.h"
#include "game/core/RaceFlow.h"
#include "game/racing/MapInfo.h"
#include "game/track/MapManager.h"
#include "game/track/RaceHooks.h"
#include "game/racing/StageCheckpoint.h"
#include "game/track/TrackInfo.h"
#include "game/racing/TrackSegment.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace Game {

namespace {

// StopRoutine and StartRoutine find a routine by these names. They differ, so restarting a load
// leaves an unload alone and the other way round.
constexpr const char* kLoadRoutine = "Load";
constexpr const char* kUnloadRoutine = "Unload";
constexpr float kLoadingProgress = 0.4f;

struct State {
    Engine::Ref<RaceManager> instance;
    Engine::Ref<MapInfo> mapInfo;
    std::vector<Engine::Ref<TrackSegment>> trackSegments;
    // The race the placed segments were chained for: map, track and segment names.
    int placedMap = -1;
    int placedTrack = -1;
    std::vector<std::string> placedNames;
    // Template requests in chain order, held from the start of their loading until the chain is
    // built.
    std::vector<std::shared_ptr<Engine::ResourceRequest<Engine::Prefab>>> resourceRequests;
    RaceManager::Callback onLoad;
    RaceManager::Callback onLoaded;
    RaceManager::Callback onUnloaded;
    // The load routine alone is kept here, so IsLoading says nothing about an unload.
    Engine::Routine running;
};

State& S() {
    static State state;
    return state;
}

// "scenes/Harbour.json", "Harbour" -> "Harbour".
std::string_view SceneName(std::string_view path) {
    // Without a slash the whole path is kept. In the example the slash is at index 6, so 7
    // characters go, then the 5 of ".json". The result is a view into the caller's string, which
    // must outlive it.
    if (const size_t slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (path.ends_with(".json")) path.remove_suffix(5);
    return path;
}

MapInfo* FindMapInfo(Engine::Scene scene) {
    for (Engine::GameObject* root : scene.GetRootGameObjects())
        if (MapInfo* info = root->GetComponentInChildren<MapInfo>(true)) return info;
    return nullptr;
}

// Destroys what ChainSegments placed and forgets which race it was for. References may already be
// empty when a segment went with its scene, so they are tested first.
void RemoveSegments() {
    auto& segments = S().trackSegments;
    for (size_t i = segments.size(); i-- > 0;) {
        TrackSegment* segment = segments[i].get();
        if (!segment) continue;
        // ChainSegments may have moved the minimap under the map's own, where destroying the
        // segment's object would not reach it.
        if (segment->minimap) Engine::Object::DestroyImmediate(segment->minimap.get());
        Engine::Object::DestroyImmediate(segment->gameObject());
    }
    segments.clear();
    // The record has to go with the segments: ChainServes finds no lost segment in an empty list
    // and would otherwise accept it as a complete chain.
    S().placedMap = -1;
    S().placedTrack = -1;
    S().placedNames.clear();
}

// A replay of the race just driven keeps the segments that race placed: a load on the same map and track
// that asks for no segments, or for the same ones. Any other race (a replay of a recorded run on another
// map, or segments lost with an unloaded scene) chains its own.
bool ChainServes(const RaceManager::RaceData& data) {
    const State& state = S();
    if (state.placedMap != data.map || state.placedTrack != data.track) return false;
    // Names are compared in order: with A, B placed, an empty request or A, B matches, while B, A
    // does not.
    if (!data.segments.empty() && state.placedNames != data.segments) return false;
    for (const auto& segment : state.trackSegments)
        if (!segment) return false;
    return true;
}

// Callers end the load routine right after this, so onLoaded is not called for a refused race.
void Report(const std::string& what) {
    Engine::Debug::LogError("Race not loaded: " + what);
    RaceHooks::PostGameOver();
    RaceHooks::Loading.hide(true);
}

} // namespace

RaceManager* RaceManager::Instance() {
    State& state = S();
    if (!state.instance) state.instance = Engine::FindObjectOfType<RaceManager>(true);
    if (!state.instance) {
        Engine::GameObject* go = Engine::GameObject::Create("RaceManager");
        // The load and unload routines run on this component while they swap scenes, so its object
        // must outlast them.
        Engine::Object::DontDestroyOnLoad(go);
        state.instance = go->AddComponent<RaceManager>();
    }
    return state.instance.get();
}

MapInfo* RaceManager::GetMapInfo() {
    return S().mapInfo.get();
}

const std::vector<Engine::Ref<TrackSegment>>& RaceManager::TrackSegments() {
    return S().trackSegments;
}

const std::vector<std::shared_ptr<Engine::ResourceRequest<Engine::Prefab>>>& RaceManager::ResourceRequests() {
    return S().resourceRequests;
}

void RaceManager::Load(int map, int track, std::vector<std::string> segments, Callback onLoad,
                       Callback onLoaded) {
    State& state = S();
    // The callbacks sit in the shared state, so a new load replaces those of the load it stops and
    // the earlier onLoaded is not called.
    state.onLoad = std::move(onLoad);
    state.onLoaded = std::move(onLoaded);
    RaceManager* instance = Instance();
    instance->StopRoutine(kLoadRoutine);
    RaceData data;
    data.map = map;
    data.track = track;
    data.segments = std::move(segments);
    state.running = instance->StartRoutine(kLoadRoutine, instance->LoadRoutine(std::move(data)));
}

void RaceManager::Unload(Callback onUnloaded) {
    S().onUnloaded = std::move(onUnloaded);
    RaceManager* instance = Instance();
    instance->StopRoutine(kUnloadRoutine);
    instance->StartRoutine(kUnloadRoutine, instance->UnloadRoutine());
}

bool RaceManager::IsLoading() {
    // An invalid handle counts as not loading, so this may be asked before any load has started.
    const Engine::Routine& running = S().running;
    return running.IsValid() && !running.IsDone();
}

void RaceManager::SetMapActive(bool active) {
    // Recorded with or without a map, so MapActive tells the last request, not the state of a
    // loaded map.
    _mapActive = active;
    if (MapInfo* map = GetMapInfo()) map->SetActive(active);
}

float RaceManager::GameOverDelay() {
    MapInfo* map = GetMapInfo();
    return map ? map->GameOverDelay() : _gameOverDelay;
}

void RaceManager::SetRaceEndCamera() {
    if (MapInfo* map = GetMapInfo()) map->SetupRaceEndCamera();
}

// The request is taken by value because the routine goes on after Load has returned. Timeouts, an
// unknown map and unknown segments end it before onLoad; a scene without a MapInfo ends it after
// onLoad, so onLoad is no promise that onLoaded follows.
Engine::Routine RaceManager::LoadRoutine(RaceData data) {
    State& state = S();
    RaceLoadingWindow& loading = RaceHooks::Loading;
    // A UI manager that never appears, or a window that never ends its transition, ends the start.
    double since = Engine::Time::realtimeSinceStartupAsDouble();
    // Captures the start time by reference, so resetting it below gives the window wait its own
    // limit: if the UI took 20 seconds, the window still has the full 30.
    const auto timedOut = [&since] {
        return Engine::Time::realtimeSinceStartupAsDouble() - since >= StartTimeoutSeconds;
    };
    while (!loading.uiReady()) {
        if (timedOut()) {
            RaceHooks::StartTimedOut("no UI manager");
            co_return;
        }
        co_yield Engine::Wait::NextFrame();
    }
    if (!loading.showingOrVisible()) loading.show("LOADING_TRACK", kLoadingProgress);
    since = Engine::Time::realtimeSinceStartupAsDouble();
    while (loading.inTransition()) {
        if (timedOut()) {
            RaceHooks::StartTimedOut("loading window");
            co_return;
        }
        co_yield Engine::Wait::NextFrame();
    }

    // Race data from outside is checked before anything of the race starts.
    const Map* map = MapManager::GetMap(data.map);
    if (!map) {
        Report("unknown map " + std::to_string(data.map));
        co_return;
    }
    // Decided on the request as made: a replay asks for no segments.
    const bool keepPlaced = RaceHooks::Playback() && ChainServes(data);
    // A race started without segments (a restart, the menu's start) is built from its configured track.
    if (data.segments.empty())
        for (const Track& configured : map->tracks)
            if (configured.id == data.track) data.segments = configured.segments;
    // Every name is checked before the first template loads, so an unknown one cannot leave half a
    // chain. An empty list passes, and the race then uses the map scene without placed segments.
    for (const std::string& name : data.segments) {
        if (!Engine::Resources::Exists(name, Engine::ResourceKind::Prefab)) {
            Report("unknown segment " + name);
            co_return;
        }
    }

    if (state.onLoad) state.onLoad();

    const std::string_view sceneName = SceneName(map->scenePath);
    // A scene of the same name is reused. Otherwise the old one is fully unloaded and its
    // reference reset, which is what sends the code below into the loading branch.
    if (state.mapInfo && state.mapInfo->gameObject()->scene().name() != sceneName) {
        auto unload = Engine::SceneManager::UnloadSceneAsync(state.mapInfo->gameObject()->scene());
        co_yield Engine::Wait::For(std::shared_ptr<Engine::AsyncOperation>(unload));
        state.mapInfo.Reset();
    }
    // At the lowest quality level unused assets are released here as well as at the end, so those
    // of an unloaded map are not held while the next one loads.
    if (RaceHooks::QualityLevel() <= 0) {
        Engine::Resources::UnloadUnusedAssets();
        co_yield Engine::Wait::NextFrame();
    }
    if (!state.mapInfo) {
        // Without a scene name the map's number selects the scene.
        auto load = sceneName.empty()
                        ? Engine::SceneManager::LoadSceneAsync(data.map, Engine::LoadSceneMode::Additive)
                        : Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
        co_yield Engine::Wait::For(std::shared_ptr<Engine::AsyncOperation>(load));
        MapInfo* info = load->failed() ? nullptr : FindMapInfo(load->scene());
        if (!info) {
            Report("map " + std::to_string(data.map) + " has no race controller");
            co_return;
        }
        state.mapInfo = info;
        // The track is selected before chaining, because ChainSegments puts the markers on the
        // track GetTrackInfo returns.
        info->SetTrack(data.track);
    } else if (state.mapInfo->TrackIndex() != data.track) {
        // The same scene raced on another of its tracks.
        state.mapInfo->SetTrack(data.track);
    }
    Engine::SceneManager::SetActiveScene(state.mapInfo->gameObject()->scene());

    if (!keepPlaced) {
        // This also clears the placed record, so a load stopped while its templates are still
        // loading leaves nothing for a later replay to reuse.
        RemoveSegments();
        state.resourceRequests.clear();
        for (const std::string& name : data.segments)
            state.resourceRequests.push_back(Engine::Resources::LoadAsync<Engine::Prefab>(name));
        // The requests were all started above and load side by side; with no segments the
        // condition holds at once.
        co_yield Engine::Wait::Until([&state] {
            for (const auto& request : state.resourceRequests)
                if (!request->isDone()) return false;
            return true;
        });
        std::vector<std::shared_ptr<Engine::Prefab>> templates;
        // An asset may be null. It keeps its place in the list, and ChainSegments skips it.
        for (const auto& request : state.resourceRequests)
            templates.push_back(request->asset());
        ChainSegments(templates);
        // Written once the chain stands. The names are those actually used, including ones filled
        // in from the configured track, so a replay that names them matches.
        state.placedMap = data.map;
        state.placedTrack = data.track;
        state.placedNames = data.segments;
        // The requests and the local template list are both gone before the unload below, so
        // neither keeps a prefab in use.
        state.resourceRequests.clear();
    }
    Engine::Resources::UnloadUnusedAssets();
    co_yield Engine::Wait::NextFrame();

    co_yield Engine::Wait::While([&loading] { return loading.showingMatching() || loading.showingRaceInfo(); });
    loading.hide(true);
    // Moved out and cleared before the call, so a callback that stores a new onLoaded through Load
    // does not have it wiped afterwards.
    Callback loaded = std::move(state.onLoaded);
    state.onLoaded = nullptr;
    if (loaded) loaded();
}

// Position and rotation describe the open end of the chain: each segment is created there and then
// moves it to its own end. Segments are appended to the list, so old ones must be removed first.
void RaceManager::ChainSegments(const std::vector<std::shared_ptr<Engine::Prefab>>& templates) {
    State& state = S();
    MapInfo* mapInfo = state.mapInfo.get();
    // The markers go on the selected track; a map whose selection is out of range uses its first.
    TrackInfo* info = mapInfo ? mapInfo->GetTrackInfo() : nullptr;
    if (!info && mapInfo && !mapInfo->tracks.empty()) info = mapInfo->tracks.front().get();
    Engine::Vector3 position = Engine::Vector3::zero();
    Engine::Quaternion rotation = Engine::Quaternion::identity();
    const int n = static_cast<int>(templates.size());
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* copy = templates[static_cast<size_t>(i)]
                                       ? Engine::Instantiate(templates[static_cast<size_t>(i)], position, rotation)
                                       : nullptr;
        TrackSegment* segment = copy ? copy->GetComponent<TrackSegment>() : nullptr;
        if (!segment) {
            // The open end has not moved yet, so the next segment attaches where this one would
            // have.
            if (copy) Engine::Object::DestroyImmediate(copy);
            continue;
        }
        // The end offset is in the segment's own space and is turned by the rotation before it is
        // advanced. With end offsets of (0, 0, 100) and a straight chain, segments start at z = 0,
        // 100 and 200.
        position = position + rotation * segment->endPosition;
        const Engine::Vector3 end = segment->endRotation;
        // An end rotation of y = 180 continues straight on, as 180 + 180 is a full turn; y = 270
        // gives 450, a quarter turn.
        rotation = rotation * Engine::Quaternion::Euler(end.x, end.y + 180.0f, end.z);
        if (segment->checkpoint) segment->checkpoint->triggerOnStart = i == 0;
        if (info) {
            // The first segment stands at the origin unrotated, so its local start values serve as
            // world values.
            if (i == 0 && info->start)
                info->start->SetPositionAndRotation(segment->startPosition,
                                                    Engine::Quaternion::Euler(segment->startRotation));
            // The lap checkpoint closes the third segment from the end; a track of one or two segments
            // keeps the one its scene places.
            if (i == n - 3 && info->checkpoint) {
                // Position and rotation have already been advanced, so the marker lands at this
                // segment's far end. With five templates that is index 2.
                info->checkpoint->SetPositionAndRotation(position, rotation);
                info->SetCheckpointSize(segment->endSize);
            }
            if (i == n - 1 && info->end) {
                info->end->SetPositionAndRotation(position, rotation);
                info->SetEndSize(segment->endSize);
            }
        }
        if (segment->minimap && mapInfo && mapInfo->minimap) {
            segment->minimap->transform()->SetParent(mapInfo->minimap->transform(), true);
            segment->minimap->SetActive(true);
        }
        // The first two segments start visible, the rest hidden.
        segment->SetVisible(i < 2);
        state.trackSegments.emplace_back(segment);
    }
}

Engine::Routine RaceManager::UnloadRoutine() {
    State& state = S();
    RaceLoadingWindow& loading = RaceHooks::Loading;
    loading.show("LOADING", kLoadingProgress);
    co_yield Engine::Wait::NextFrame();
    co_yield Engine::Wait::While([&loading] { return loading.inTransition(); });
    // The segment list is left as it is; ChainServes tests the references at the next load and
    // rejects a chain that lost one.
    if (state.mapInfo) {
        auto unload = Engine::SceneManager::UnloadSceneAsync(state.mapInfo->gameObject()->scene());
        co_yield Engine::Wait::For(std::shared_ptr<Engine::AsyncOperation>(unload));
        state.mapInfo.Reset();
    }
    Engine::Resources::UnloadUnusedAssets();
    co_yield Engine::Wait::NextFrame();
    Callback unloaded = std::move(state.onUnloaded);
    state.onUnloaded = nullptr;
    // Called while the loading window is still up, whereas LoadRoutine hides the window before its
    // callback.
    if (unloaded) unloaded();
    loading.hide(true);
}

ENGINE_REFLECT_BASES(RaceManager, "Game.RaceManager", BASES(Engine::Component));

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The variable exists so that its initialiser runs and fills the hooks. They read the state when
// called, not now.
[[maybe_unused]] const bool kRaceManagerHooksFilled = [] {
    MapInfo::Loaded = [] { return RaceManager::GetMapInfo(); };
    // The list lives in a static, so the pointer stays valid, but its contents change with a load.
    TrackSegment::PlacedSegments = [] { return &RaceManager::TrackSegments(); };
    RaceFlow::RaceLoading = [] { return RaceManager::IsLoading(); };
    return true;
}();
} // namespace

} // namespace Game
