/*
 * Turns scene names into loaded scenes and keeps the queue that spreads asynchronous work over
 * frames. One registry of builders, the file reader and the build list serves the whole process,
 * while each loader and its queue belong to one world. The asynchronous calls put an entry in the
 * queue of the current world, which a frame hook later works through; LoadScene skips the queue
 * and activates at once. Both ways of loading end in the same activation step, which creates the
 * scene, fills it and raises the events. Builders and the reader have to be registered before the
 * load that needs them activates.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <map>
#include <mutex>

namespace Engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    SceneManager::FileReader reader;
    std::vector<std::string> buildScenes;
};

// Built on first call, so code that registers builders during static initialisation finds it
// ready.
Registry& Reg() {
    static Registry r;
    return r;
}

// "scenes/MenuUI", "MenuUI.json" and "MenuUI" all name the scene MenuUI.
std::string SceneNameOf(std::string_view nameOrPath) {
    // "scenes/MenuUI.json" has its last slash at 6, so 7 characters go, then the 5 of ".json",
    // leaving "MenuUI". The suffix test is case-sensitive.
    size_t slash = nameOrPath.find_last_of('/');
    if (slash != std::string_view::npos) nameOrPath.remove_prefix(slash + 1);
    if (nameOrPath.ends_with(".json")) nameOrPath.remove_suffix(5);
    return std::string(nameOrPath);
}

// Compares exactly, and Activate passes a bare name, so the build list should hold bare names too.
// A scene outside the list gets -1.
int BuildIndexOf(const std::string& name) {
    auto& r = Reg();
    for (size_t i = 0; i < r.buildScenes.size(); ++i)
        if (r.buildScenes[i] == name) return static_cast<int>(i);
    return -1;
}

} // namespace

// Per-world queue of scene loads and unloads, polled at the start of every frame.
class SceneLoader {
    // A load uses name, mode, queuedFrame and prepared; an unload needs only target. The shared op
    // is how the caller sees the result.
    struct Pending {
        std::shared_ptr<SceneOperation> op;
        std::string name;
        LoadSceneMode mode;
        bool unload;
        Scene target;
        long long queuedFrame;
        bool prepared = false;
    };

public:
    explicit SceneLoader(World& world) : _world(world) {
        // The hook captures this, so the loader must stay at the same address for as long as the
        // world can run it.
        world.AddHook(FramePhase::PlatformEvents, [this] { Poll(); }, 100);
    }

    std::shared_ptr<SceneOperation> Enqueue(std::string name, LoadSceneMode mode, bool unload, Scene target) {
        auto op = std::make_shared<SceneOperation>();
        _pending.push_back({op, std::move(name), mode, unload, target, _world.time().frameCount});
        return op;
    }

    // Works through the queue in order and stops at the first load that has to wait; unloads
    // behind that load wait with it. A load queued in frame 10 shows 0.9 in frame 11 and activates
    // in frame 12 at the earliest.
    void Poll() {
        if (_pending.empty()) return;
        // Operations queued while polling wait for the next frame.
        std::vector<Pending> work;
        // Builders and event handlers may call Enqueue while this loop runs. The swap keeps such
        // additions out of work, so the reference p stays valid.
        work.swap(_pending);
        size_t i = 0;
        for (; i < work.size(); ++i) {
            Pending& p = work[i];
            // Unloads skip the frame check and the preparing step, so one at the front finishes in
            // the first poll that sees it.
            if (p.unload) {
                Unload(p);
                continue;
            }
            if (p.queuedFrame == _world.time().frameCount) break; // requested this frame: begins next frame
            if (!p.prepared) {
                // One frame of loading before the objects appear, as a streamed load would take.
                p.prepared = true;
                p.op->_progress = 0.9f;
                break;
            }
            if (!p.op->allowSceneActivation) break; // loads keep their order
            Activate(p.name, p.mode, *p.op);
        }
        // The entry that stopped the loop goes back too, with its prepared flag kept, so it
        // resumes where it was.
        for (; i < work.size(); ++i) _pending.push_back(std::move(work[i]));
    }

    // Creates and fills the scene in one go, for queued and immediate loads alike. A registered
    // builder wins over the file reader. On failure the new scene still exists, the operation ends
    // as done and failed, and sceneLoaded is still raised.
    void Activate(const std::string& name, LoadSceneMode mode, SceneOperation& op) {
        SceneManager::Builder builder;
        SceneManager::FileReader reader;
        {
            // The callbacks are copied out so the lock is free when they run; a builder that
            // called RegisterBuilder or CanLoad under this non-recursive mutex would deadlock.
            auto& r = Reg();
            std::lock_guard lock(r.mutex);
            auto it = r.builders.find(name);
            if (it != r.builders.end()) builder = it->second;
            reader = r.reader;
        }
        if (mode == LoadSceneMode::Single) {
            // The handles are collected first because unloading changes the list that GetSceneAt
            // indexes.
            std::vector<Scene> others;
            for (int i = 0; i < _world.sceneCount(); ++i) others.push_back(_world.GetSceneAt(i));
            for (Scene s : others) {
                _world.UnloadSceneNow(s);
                SceneManager::sceneUnloaded(s);
            }
        }
        Scene scene = _world.CreateScene(name, "scenes/" + name, BuildIndexOf(name));
        std::string error;
        bool ok = true;
        if (builder) {
            builder(scene);
        } else if (reader) {
            ok = reader(name, scene, error);
        } else {
            ok = false;
            error = "no scene file reader";
        }
        if (!ok) Debug::LogError("Scene '" + name + "' could not be loaded: " + error);
        // The result is stored before the events below, so their handlers already see a finished
        // operation.
        op._scene = scene;
        op._failed = !ok;
        op._progress = 1.0f;
        op._done = true;
        // An additive load also takes over as active scene when it is the only one in the world.
        if (mode == LoadSceneMode::Single || _world.sceneCount() == 1) {
            Scene previous = _world.activeScene();
            _world.SetActiveScene(scene);
            if (!(previous == scene)) SceneManager::activeSceneChanged(previous, scene);
        }
        SceneManager::sceneLoaded(scene, mode);
    }

    // An invalid target raises no events, but its operation still ends as done, with failed set,
    // so a caller polling it does not wait forever.
    void Unload(Pending& p) {
        Scene scene = p.target;
        if (scene.IsValid()) {
            // Read before the unload, since afterwards the world may report a different active
            // scene.
            Scene previousActive = _world.activeScene();
            _world.UnloadSceneNow(scene);
            SceneManager::sceneUnloaded(scene);
            if (previousActive == scene) SceneManager::activeSceneChanged(scene, _world.activeScene());
        } else {
            p.op->_failed = true;
        }
        p.op->_scene = scene;
        p.op->_progress = 1.0f;
        p.op->_done = true;
    }

private:
    World& _world;
    std::vector<Pending> _pending;
};

// A second builder under the same name replaces the first. The name is stored as given while
// lookups use the bare name, so register "MenuUI" and not "scenes/MenuUI".
void SceneManager::RegisterBuilder(std::string name, Builder builder) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    r.builders[std::move(name)] = std::move(builder);
}

void SceneManager::SetFileReader(FileReader reader) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    r.reader = std::move(reader);
}

void SceneManager::SetBuildScenes(std::vector<std::string> names) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    r.buildScenes = std::move(names);
}

const std::vector<std::string>& SceneManager::buildScenes() { return Reg().buildScenes; }

// Once a file reader is set this is true for every name; whether the file exists only shows when
// it is loaded.
bool SceneManager::CanLoad(std::string_view nameOrPath) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    return r.builders.count(SceneNameOf(nameOrPath)) > 0 || r.reader != nullptr;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
    return World::Current().Extension<SceneLoader>().Enqueue(SceneNameOf(nameOrPath), mode, false, Scene());
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const auto& names = buildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        auto op = std::make_shared<SceneOperation>();
        return op;
    }
    return LoadSceneAsync(names[static_cast<size_t>(buildIndex)], mode);
}

// Ignores queued loads and does not wait for them. The operation is local, so a failure reaches
// the caller only through the log.
Scene SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
    SceneOperation op;
    World::Current().Extension<SceneLoader>().Activate(SceneNameOf(nameOrPath), mode, op);
    return op.scene();
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    // The mode is just a filler, as Poll takes the unload branch before looking at it.
    return World::Current().Extension<SceneLoader>().Enqueue(scene.name(), LoadSceneMode::Additive, true, scene);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::CreateScene(std::string name) {
    World& w = World::Current();
    Scene s = w.CreateScene(std::move(name));
    return s;
}

Scene SceneManager::GetActiveScene() { return World::Current().activeScene(); }

// Choosing the scene that is already active succeeds without raising activeSceneChanged.
bool SceneManager::SetActiveScene(Scene scene) {
    World& w = World::Current();
    Scene previous = w.activeScene();
    if (!w.SetActiveScene(scene)) return false;
    if (!(previous == scene)) activeSceneChanged(previous, scene);
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    return World::Current().GetSceneByName(SceneNameOf(name));
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    const auto& names = buildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) return Scene();
    return GetSceneByName(names[static_cast<size_t>(buildIndex)]);
}

Scene SceneManager::GetSceneAt(int index) { return World::Current().GetSceneAt(index); }
int SceneManager::sceneCount() { return World::Current().sceneCount(); }

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
    if (!go || go->transform()->parent()) return; // only root objects move between scenes
    World::Current().MoveToScene(go, scene);
}

} // namespace Engine
