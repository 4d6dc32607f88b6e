#pragma once
// The running engine: it owns every game object and scene, and runs the frame in a fixed order:
//   1. platform events (input, pause/focus, quit, back) and the main-thread queue;
//   2. fixed steps while the accumulator allows: FixedUpdate, the physics step (which raises contact
//      and trigger callbacks), then routines waiting for the fixed step; then, once per frame, the
//      hooks that follow the fixed steps (interpolated body poses);
//   3. Start of new components, Update, then routines and delayed calls;
//   4. LateUpdate;
//   5. rendering;
//   6. routines waiting for the end of the frame; destroyed objects are released.
// Destroy takes effect at the next destruction point: after the fixed steps, after Update and its
// routines, after LateUpdate and at the end of the frame. One world is current at a time; tests make
// their own and step it with a fixed delta and no sleeping.
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Object;

enum class FramePhase {
    PlatformEvents, // before anything else: input, window events
    PhysicsStep,    // once per fixed step, after FixedUpdate
    FixedStepsDone, // once per frame after the fixed steps, before Update (physics interpolation)
    LateFrame,      // after LateUpdate, before rendering (cameras follow, UI layout)
    Render,         // draw
    EndOfFrame,     // after end-of-frame routines
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that engine calls act on; the most recently made one that still exists.
    static World& Current();
    static bool HasCurrent();

    // Counts that only grow, over every world of the program: components added to objects, and objects
    // that became active in their hierarchy. A search of the scene that found nothing stays right for
    // as long as the counts it depends on have not moved.
    static std::uint64_t ComponentsAddedCount();
    static std::uint64_t ObjectsActivatedCount();

    // Runs one frame that took `realDeltaSeconds` of real time.
    void StepFrame(double realDeltaSeconds);
    void StepFrames(int count, double realDeltaSeconds) {
        for (int i = 0; i < count; ++i) StepFrame(realDeltaSeconds);
    }

    TimeState& time() { return _time; }
    const TimeState& time() const { return _time; }

    // Engine parts hook into the frame; lower order runs first within a phase.
    int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveHook(int id);

    // Per-world engine parts (physics scene, scene loader, renderer state), made on first use with
    // the world as argument and destroyed after every object is gone, newest first.
    template <class T> T& Extension() {
        const std::type_index key(typeid(T));
        for (auto& [type, ptr] : _extensions)
            if (type == key) return *static_cast<T*>(ptr.get());
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        _extensions.emplace_back(key, std::move(made));
        return ref;
    }
    template <class T> T* FindExtension() {
        for (auto& [type, ptr] : _extensions)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(ptr.get());
        return nullptr;
    }

    // Application events, delivered at the start of the next frame.
    void PostPause(bool paused);
    void PostFocus(bool focused);
    void PostQuit();
    void PostBack();
    bool quitRequested() const { return _quitRequested; }
    // True once OnApplicationQuit has been delivered; the main loop then stops.
    bool quitCompleted() const { return _quitCompleted; }
    bool paused() const { return _paused; }
    bool focused() const { return _focused; }

    // Scenes.
    Scene CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
    Scene activeScene() const { return Scene(_activeScene); }
    bool SetActiveScene(Scene scene);
    Scene dontDestroyOnLoadScene();
    int sceneCount() const;  // loaded scenes, without the keep-alive one
    Scene GetSceneAt(int index) const;
    Scene GetSceneByName(std::string_view name) const;
    void UnloadSceneNow(Scene scene);

    // Objects.
    GameObject* NewGameObject(std::string name, Scene scene);
    template <class F> void ForEachObject(F&& f) const {
        for (const auto& go : _objects) f(go.get());
    }
    size_t objectCount() const { return _objects.size(); }
    void Destroy(Object* object, float delay);
    void DestroyImmediate(Object* object);

    // Internals used by GameObject, Component, Transform and Scene.
    struct SceneData {
        std::string name;
        std::string path;
        int buildIndex = -1;
        bool loaded = true;
        std::vector<GameObject*> roots;
    };
    const SceneData* FindScene(int handle) const;
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    int RootSiblingIndex(const GameObject* go) const;
    void SetRootSiblingIndex(GameObject* go, int index);
    void MoveToScene(GameObject* go, Scene scene);
    void ComponentAdded(Component* c);
    void ComponentLive(Component* c, bool live);
    Routine StartRoutine(Component* owner, std::string_view name, Routine routine);
    void StopRoutine(RoutineCore& core);
    void StopRoutines(Component* owner);
    void AddInvoke(Component* owner, std::string_view name, std::function<void()> call, float delay, float rate);
    void CancelInvokes(const Component* owner, std::string_view name, bool all);
    bool HasInvoke(const Component* owner, std::string_view name, bool any) const;
    long long NextSequence() { return ++_sequence; }

private:
    struct Hook {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
        bool removed = false;
    };
    struct Scheduled {
        std::shared_ptr<RoutineCore> core;
        unsigned generation;
    };
    struct InvokeEntry {
        Component* owner;
        std::string_view name; // into _invokeNames
        std::function<void()> call;
        double due;
        float rate; // < 0: once
        bool cancelled = false;
    };
    struct DelayedDestroy {
        std::shared_ptr<struct ObjectHandle> handle;
        double due;
    };

    void RunHooks(FramePhase phase);
    void InsertHook(Hook hook);
    void DeliverApplicationEvents();
    void MergePendingComponents();
    void RunStarts();
    template <class F> void ForEachLive(F&& f);
    void StepRoutine(const std::shared_ptr<RoutineCore>& core);
    void Schedule(const std::shared_ptr<RoutineCore>& core);
    void ProcessRoutines(std::vector<Scheduled>& list, std::vector<Scheduled>& scratch, bool timed);
    void ProcessInvokes();
    void FlushDestroys();
    void DestroyGameObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void ReleaseGraveyard();
    void BroadcastToActive(void (*call)(Component&, bool), bool value);

    static World* s_current;
    friend class GameObject;
    static void CountObjectActivated();
    World* _previous = nullptr;

    TimeState _time;
    double _fixedAccumulator = 0.0;
    int _maxFixedStepsPerFrame = 8;
    long long _sequence = 0;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::unordered_map<int, SceneData> _scenes;
    std::vector<int> _sceneOrder;
    int _nextSceneHandle = 1;
    int _activeScene = 0;
    int _keepAliveScene = 0;

    std::vector<Component*> _live;        // components receiving callbacks, by (order, sequence)
    std::vector<Component*> _liveScratch;
    std::vector<Component*> _pendingLive;
    size_t _liveHoles = 0;
    std::vector<Component*> _startQueue;
    std::vector<Component*> _startScratch;

    std::vector<Scheduled> _updateRoutines, _fixedRoutines, _endRoutines, _routineScratch;
    std::vector<InvokeEntry> _invokes;
    std::vector<InvokeEntry> _newInvokes;
    // Every name an invoke was given, kept for the world's life: an invoke names its entry here, so a
    // name used before allocates nothing.
    std::set<std::string, std::less<>> _invokeNames;
    std::vector<GameObject*> _movingToScene; // MoveToScene's scratch
    bool _processingInvokes = false;

    std::vector<Object*> _destroyQueue;
    std::vector<Object*> _destroyScratch;
    std::vector<DelayedDestroy> _delayedDestroys;
    std::vector<std::unique_ptr<GameObject>> _graveyardObjects;
    std::vector<std::unique_ptr<Component>> _graveyardComponents;

    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _extensions;
    std::vector<Hook> _hooks;
    std::vector<Hook> _addedHooks; // added while hooks run; they join after the walk
    int _runningHooks = 0;
    int _nextHookId = 1;

    enum class AppEvent : uint8_t { Pause, Resume, FocusLost, FocusGained, Quit, Back };
    std::vector<AppEvent> _appEvents;
    bool _quitRequested = false;
    bool _quitCompleted = false;
    bool _paused = false;
    bool _focused = true;
    bool _inFrame = false;
};

} // namespace Engine
