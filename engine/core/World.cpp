/*
 * Runs the engine's frame: it moves the clocks, delivers application events, then takes components
 * through Start, fixed steps, Update, LateUpdate, rendering and end of frame, with hooks in
 * between. Components enter through ComponentAdded and ComponentLive, wait in a pending list and
 * join the sorted live list at a merge, so indices stay put during a walk. Routines and delayed
 * calls sit in lists that keep new entries apart while a pass runs. Destruction runs the callbacks
 * first and parks the memory in a graveyard until the frame ends. Apart from two atomic counters
 * nothing here is synchronised, so a world belongs to one thread.
 */
#include "engine/core/World.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <exception>

namespace Engine {

// Worlds form a chain: a new world puts itself here and remembers the one before, StepFrame puts
// its own world back, and the destructor restores the remembered one.
World* World::s_current = nullptr;

namespace {

// Totals for the whole process, shared by all worlds and not reset when a world ends. Relaxed
// order is enough because no other data is published through them.
std::atomic<std::uint64_t> g_componentsAdded{0};
std::atomic<std::uint64_t> g_objectsActivated{0};

// Stops an exception at the callback that threw it, so the walk around it goes on to the next
// component, hook or delayed call.
template <class F> void Guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("Unknown exception in a component callback");
    }
}

// Lower execution order runs first, and the instance ID settles ties: (order 0, ID 9) comes before
// (order 5, ID 2). MergePendingComponents sorts and merges with this same test, and the merge is
// valid only while both lists follow it.
bool LiveOrder(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->GetInstanceID() < b->GetInstanceID();
}

} // namespace

World::World() {
    _previous = s_current;
    s_current = this;
    MainThreadQueue::Instance().SetMainThread();
    SceneFile::RegisterLoaders();
    _live.reserve(1024);
    _liveScratch.reserve(1024);
    // The keep-alive scene is an ordinary entry in _scenes that other methods recognise by this
    // handle: it is left out of counts and lookups, and can be neither activated nor unloaded.
    _keepAliveScene = CreateScene("DontDestroyOnLoad").handle();
    _scenes[_keepAliveScene].buildIndex = -1;
    _activeScene = CreateScene("Untitled").handle();
}

World::~World() {
    // Objects are destroyed with their callbacks, scene by scene, roots in order.
    for (int handle : std::vector<int>(_sceneOrder)) {
        // The handles were copied because destroy callbacks may unload scenes, so one may be gone
        // by the time it is reached. The roots are copied next because DestroyGameObjectNow takes
        // each root out of the scene's own list.
        auto it = _scenes.find(handle);
        if (it == _scenes.end()) continue;
        std::vector<GameObject*> roots = it->second.roots;
        for (GameObject* go : roots) DestroyGameObjectNow(go);
    }
    FlushDestroys();
    ReleaseGraveyard();
    // Routines still waiting end here, while this world is still the current one: a routine's frame may
    // use the world as it goes (a request in flight reports its end). What their ends start ends too.
    for (int round = 0; round < 4; ++round) {
        // The entries move to local lists first, so that whatever an ending frame schedules lands
        // in the emptied members and is picked up by the next round. The loop stops at the first
        // round that finds nothing, or after four.
        std::vector<Scheduled> ending[] = {std::move(_updateRoutines), std::move(_fixedRoutines),
                                           std::move(_endRoutines), std::move(_routineScratch)};
        _updateRoutines.clear();
        _fixedRoutines.clear();
        _endRoutines.clear();
        _routineScratch.clear();
        bool any = false;
        for (std::vector<Scheduled>& list : ending) {
            any = any || !list.empty();
            list.clear();
        }
        if (!any) break;
    }
    // Objects go before the extensions, so object destructors can still reach them. The extensions
    // then go newest first.
    _objects.clear();
    while (!_extensions.empty()) _extensions.pop_back();
    s_current = _previous;
}

World& World::Current() {
    // The assert is absent in builds with NDEBUG, so callers that may run without a world must ask
    // HasCurrent first.
    assert(s_current && "no engine world exists");
    return *s_current;
}

bool World::HasCurrent() { return s_current != nullptr; }

// ---- hooks and application events ---------------------------------------------------------------

int World::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    int id = _nextHookId++;
    Hook h{id, phase, order, std::move(hook)};
    // RunHooks holds a reference into _hooks while a hook runs, and an insert could reallocate the
    // vector. The ID is valid at once, so RemoveHook can take back a hook that is still waiting in
    // _addedHooks.
    if (_runningHooks > 0) {
        // A hook that adds a hook: the list must not move under the running one.
        _addedHooks.push_back(std::move(h));
        return id;
    }
    InsertHook(std::move(h));
    return id;
}

void World::InsertHook(Hook h) {
    // upper_bound places a hook after those of equal phase and order, so equals run in the order
    // they were added. With orders 0, 0, 5 in one phase, a new 0 goes in at index 2.
    auto pos = std::upper_bound(_hooks.begin(), _hooks.end(), h, [](const Hook& a, const Hook& b) {
        if (a.phase != b.phase) return a.phase < b.phase;
        return a.order < b.order;
    });
    _hooks.insert(pos, std::move(h));
}

void World::RemoveHook(int id) {
    std::erase_if(_addedHooks, [id](const Hook& h) { return h.id == id; });
    // Hooks in the main list are only marked, because the one being removed may be the one
    // running, and erasing it would destroy its function in mid-call. The mark is enough for
    // RunHooks to skip it.
    for (Hook& h : _hooks)
        if (h.id == id) h.removed = true;
    if (_runningHooks == 0) std::erase_if(_hooks, [](const Hook& h) { return h.removed; });
}

void World::RunHooks(FramePhase phase) {
    ++_runningHooks;
    for (size_t i = 0; i < _hooks.size(); ++i) {
        Hook& h = _hooks[i];
        if (h.phase != phase || h.removed) continue;
        Guarded([&] { h.fn(); });
    }
    // The counter allows a hook to run another phase. Only the outermost run cleans up and
    // inserts, when no caller holds an index or reference into the list.
    if (--_runningHooks == 0) {
        std::erase_if(_hooks, [](const Hook& h) { return h.removed; });
        if (!_addedHooks.empty()) {
            for (Hook& h : _addedHooks) InsertHook(std::move(h));
            _addedHooks.clear();
        }
    }
}

void World::PostPause(bool paused) { _appEvents.push_back(paused ? AppEvent::Pause : AppEvent::Resume); }
void World::PostFocus(bool focused) {
    _appEvents.push_back(focused ? AppEvent::FocusGained : AppEvent::FocusLost);
}
void World::PostQuit() {
    // The flag is not cleared here, so repeated requests put a single Quit in the queue.
    if (_quitRequested) return;
    _quitRequested = true;
    _appEvents.push_back(AppEvent::Quit);
}
void World::PostBack() { _appEvents.push_back(AppEvent::Back); }

void World::BroadcastToActive(void (*call)(Component&, bool), bool value) {
    // Merging first brings in components enabled since the last merge, which would otherwise miss
    // the event. Ones the callbacks enable are not reached by this walk.
    MergePendingComponents();
    for (size_t i = 0; i < _live.size(); ++i)
        if (Component* c = _live[i]) Guarded([&] { call(*c, value); });
}

void World::DeliverApplicationEvents() {
    if (_appEvents.empty()) return;
    // Events posted while delivering wait for the next frame.
    std::vector<AppEvent> events;
    // After the swap the member list is empty, so posts from callbacks cannot disturb the loop
    // over the local one.
    events.swap(_appEvents);
    for (AppEvent e : events) {
        switch (e) {
        case AppEvent::Pause:
        case AppEvent::Resume:
            // The state changes before anyone is told, so a callback that asks the world sees the
            // new value. Components hear first, then the listeners on Application; focus works the
            // same way.
            _paused = e == AppEvent::Pause;
            BroadcastToActive([](Component& c, bool v) { c.OnApplicationPause(v); }, _paused);
            Application::pauseChanged(_paused);
            break;
        case AppEvent::FocusLost:
        case AppEvent::FocusGained:
            _focused = e == AppEvent::FocusGained;
            BroadcastToActive([](Component& c, bool v) { c.OnApplicationFocus(v); }, _focused);
            Application::focusChanged(_focused);
            break;
        case AppEvent::Quit:
            if (_quitCompleted) break;
            BroadcastToActive([](Component& c, bool) { c.OnApplicationQuit(); }, true);
            Application::quitting();
            _quitCompleted = true;
            break;
        case AppEvent::Back:
            Application::backPressed();
            break;
        }
    }
}

// ---- the frame ----------------------------------------------------------------------------------

void World::StepFrame(double realDeltaSeconds) {
    s_current = this;
    // While this is set, Destroy queues instead of acting at once, and DestroyImmediate leaves the
    // graveyard alone. Raw pointers held by the lists being walked therefore keep pointing at live
    // memory until the end of the frame.
    _inFrame = true;
    TimeState& t = _time;
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    t.frameCount++;
    t.realtimeSinceStartup += realDeltaSeconds;
    // Only realtimeSinceStartup takes the full step. With a maximum of 0.1 and a time scale of
    // 0.5, a 2.5 s hitch moves it by 2.5, unscaledTime by 0.1 and time by 0.05.
    float unscaled = static_cast<float>(std::min<double>(realDeltaSeconds, t.maximumDeltaTime));
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    t.deltaTime = unscaled * t.timeScale;
    t.time += t.deltaTime;

    // 1. Platform events.
    RunHooks(FramePhase::PlatformEvents);
    DeliverApplicationEvents();
    // A callback that throws is reported; the rest of the queue still runs this frame.
    for (int attempt = 0; attempt < 64; ++attempt) {
        bool threw = false;
        Guarded([&threw] {
            // The flag is raised before Drain and lowered only if Drain returns, so it stays up
            // after an exception that Guarded swallowed. The 64 attempts keep a queue that goes on
            // throwing from holding the frame for good.
            threw = true;
            MainThreadQueue::Instance().Drain();
            threw = false;
        });
        if (!threw) break;
    }

    // 2. Fixed steps.
    if (t.timeScale > 0.0f) {
        _fixedAccumulator += t.deltaTime;
        int steps = 0;
        const float frameDelta = t.deltaTime;
        const double frameTime = t.time;
        // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to
        // the next frame. The small tolerance keeps rounding from putting off a step that is due.
        while (_fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < _maxFixedStepsPerFrame) {
            _fixedAccumulator -= t.fixedDeltaTime;
            ++steps;
            t.inFixedTimeStep = true;
            t.fixedTime += t.fixedDeltaTime;
            // Within a step, deltaTime and time read as the fixed step and the fixed clock, so
            // callbacks can use the same fields in FixedUpdate and Update. The frame's values are
            // put back after each step, before FlushDestroys runs its callbacks.
            t.deltaTime = t.fixedDeltaTime;
            t.time = t.fixedTime;
            MergePendingComponents();
            RunStarts();
            ForEachLive([](Component& c) { c.FixedUpdate(); });
            RunHooks(FramePhase::PhysicsStep);
            ProcessRoutines(_fixedRoutines, _routineScratch, false);
            t.inFixedTimeStep = false;
            t.deltaTime = frameDelta;
            t.time = frameTime;
            FlushDestroys();
        }
        // The backlog is dropped only when the step limit was reached and more than one further
        // step is owed; a smaller remainder carries over as usual.
        if (steps == _maxFixedStepsPerFrame && _fixedAccumulator > t.fixedDeltaTime)
            _fixedAccumulator = 0.0; // drop the backlog rather than spiral
    }
    // Runs once a frame, even when no fixed step was due or the time scale is zero.
    RunHooks(FramePhase::FixedStepsDone);

    // 3. Update, routines, delayed calls.
    MergePendingComponents();
    // Start comes after the merge and before the walk, so a component that joined in this merge
    // has had its Start before its first Update.
    RunStarts();
    ForEachLive([](Component& c) { c.Update(); });
    ProcessRoutines(_updateRoutines, _routineScratch, true);
    ProcessInvokes();
    for (size_t i = 0; i < _delayedDestroys.size();) {
        // Due times are in game time, so a time scale of zero holds them back. The last entry
        // fills the freed slot and i stays put, so that entry is tested too. A handle whose object
        // is already gone reads null and is just dropped.
        if (_delayedDestroys[i].due <= t.time) {
            if (Object* o = _delayedDestroys[i].handle->object) _destroyQueue.push_back(o);
            _delayedDestroys[i] = std::move(_delayedDestroys.back());
            _delayedDestroys.pop_back();
        } else {
            ++i;
        }
    }
    FlushDestroys();

    // 4. LateUpdate. Components enabled since Update join next frame, after their Start.
    ForEachLive([](Component& c) { c.LateUpdate(); });
    RunHooks(FramePhase::LateFrame);
    FlushDestroys();

    // 5. Rendering.
    RunHooks(FramePhase::Render);

    // 6. End of frame.
    ProcessRoutines(_endRoutines, _routineScratch, false);
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroys();
    ReleaseGraveyard();
    _inFrame = false;
}

template <class F> void World::ForEachLive(F&& f) {
    // Components enabled during the walk join at the next merge; disabled ones leave a hole.
    for (size_t i = 0; i < _live.size(); ++i)
        if (Component* c = _live[i]) Guarded([&] { f(*c); });
}

void World::MergePendingComponents() {
    // Must run between walks, never inside one: it closes the holes and so shifts every index.
    if (_pendingLive.empty() && _liveHoles == 0) return;
    std::erase(_live, nullptr);
    _liveHoles = 0;
    if (!_pendingLive.empty()) {
        // Only the newcomers need sorting, since _live is already in order, and one linear merge
        // joins the two. The swap then keeps both buffers for reuse, so a steady frame allocates
        // nothing here.
        std::sort(_pendingLive.begin(), _pendingLive.end(), LiveOrder);
        _liveScratch.clear();
        _liveScratch.reserve(_live.size() + _pendingLive.size());
        std::merge(_live.begin(), _live.end(), _pendingLive.begin(), _pendingLive.end(),
                   std::back_inserter(_liveScratch), LiveOrder);
        _live.swap(_liveScratch);
        _pendingLive.clear();
    }
    // ComponentLive finds a component's slot through _listIndex, so the indices must be rewritten
    // after any shift. A component that is still pending has a negative one.
    for (size_t i = 0; i < _live.size(); ++i) _live[i]->_listIndex = static_cast<int>(i);
}

void World::RunStarts() {
    // A Start may enable further components, which queue up for the next pass and still start now.
    // After 16 passes the rest stays queued for the next call, so a chain of Starts cannot hang
    // the frame.
    for (int pass = 0; pass < 16 && !_startQueue.empty(); ++pass) {
        _startScratch.clear();
        _startScratch.swap(_startQueue);
        for (Component* c : _startScratch) {
            // Cleared before the test below, so a component that was disabled before its Start can
            // queue again when it is next enabled.
            c->_startQueued = false;
            if (!c->_live || c->_started || c->IsDestroyed()) continue;
            // Set before the call: a Start that throws is not tried again.
            c->_started = true;
            Guarded([&] { c->Start(); });
        }
    }
    _startScratch.clear();
}

// ---- components ---------------------------------------------------------------------------------

std::uint64_t World::ComponentsAddedCount() {
    return g_componentsAdded.load(std::memory_order_relaxed);
}

std::uint64_t World::ObjectsActivatedCount() {
    return g_objectsActivated.load(std::memory_order_relaxed);
}

void World::CountObjectActivated() {
    g_objectsActivated.fetch_add(1, std::memory_order_relaxed);
}

void World::ComponentAdded(Component* c) {
    g_componentsAdded.fetch_add(1, std::memory_order_relaxed);
    // typeid on the dereferenced pointer gives the dynamic type, so the order is looked up for the
    // derived class.
    c->_executionOrder = GetExecutionOrder(typeid(*c));
    GameObject* go = c->gameObject();
    // On an inactive object neither Awake nor OnEnable runs here, and _awoken stays false, which
    // also makes DestroyComponentNow leave out OnDestroy.
    if (!go->activeInHierarchy()) return;
    c->_awoken = true;
    Guarded([&] { c->Awake(); });
    // Awake can disable or destroy the component, deactivate its object or make it live already,
    // so all of that is checked again before OnEnable.
    if (c->_enabled && !c->IsDestroyed() && go->activeInHierarchy() && !c->_live) ComponentLive(c, true);
}

void World::ComponentLive(Component* c, bool live) {
    if (c->_live == live) return;
    // The flag changes before any callback, so a nested call with the same value returns at once
    // and OnEnable or OnDisable is not repeated.
    c->_live = live;
    if (live) {
        // Components without frame callbacks skip both the live list and the Start queue, and get
        // just OnEnable and OnDisable here.
        if (c->ReceivesFrameCallbacks()) {
            _pendingLive.push_back(c);
            if (!c->_started && !c->_startQueued) {
                c->_startQueued = true;
                _startQueue.push_back(c);
            }
        }
        Guarded([&] { c->OnEnable(); });
    } else {
        // An index of zero or more means the component is in _live, where a walk may be under way,
        // so its slot becomes a hole. Otherwise it can only be in _pendingLive, which is not
        // walked while callbacks run and can be erased from directly.
        if (c->_listIndex >= 0) {
            _live[static_cast<size_t>(c->_listIndex)] = nullptr;
            c->_listIndex = -1;
            ++_liveHoles;
        } else {
            auto it = std::find(_pendingLive.begin(), _pendingLive.end(), c);
            if (it != _pendingLive.end()) _pendingLive.erase(it);
        }
        Guarded([&] { c->OnDisable(); });
    }
}

// ---- routines -----------------------------------------------------------------------------------

Routine World::StartRoutine(Component* owner, std::string_view name, Routine routine) {
    // An invalid routine or a destroyed owner gives back an empty Routine, while an inactive
    // object gives back the same routine, not started. One that is done or already running comes
    // back unchanged.
    if (!routine.IsValid() || !owner || owner->IsDestroyed()) return {};
    if (!owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          owner->gameObject()->name() + "' is inactive!");
        return routine;
    }
    const std::shared_ptr<RoutineCore>& core = routine.core();
    if (core->done || core->running) return routine;
    core->owner = owner;
    core->name = std::string(name);
    core->running = true;
    // Start and stop both raise the generation, which turns entries scheduled earlier into dead
    // ones. Started at 1, stopped at 2 and started again at 3, a routine's old entry still holds 1
    // and is dropped, though running is true again.
    core->generation++;
    owner->_routines.push_back(core);
    // The first stretch runs here, up to the first real wait, so a short routine may be finished
    // before the caller gets it back.
    StepRoutine(core);
    return routine;
}

void World::StopRoutine(RoutineCore& core) {
    if (!core.running) return;
    // Entries in the schedule lists are not searched for. ProcessRoutines drops them when it meets
    // them, by this flag and the generation.
    core.running = false;
    core.generation++;
    if (Component* owner = core.owner) {
        auto& list = owner->_routines;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &core; });
        if (it != list.end()) {
            std::shared_ptr<RoutineCore> keep = *it; // the frame may be ours to end
            list.erase(it);
        }
    }
}

void World::StopRoutines(Component* owner) {
    std::vector<std::shared_ptr<RoutineCore>> routines;
    // The list is swapped out and all routines are marked stopped before any is released, because
    // ending a routine's frame runs destructors that may come back to this component.
    routines.swap(owner->_routines);
    for (auto& core : routines) {
        core->running = false;
        core->generation++;
    }
    // The list's room goes back to the component, so that its next routine allocates no list (a car
    // disabled while its race loads starts one when the countdown ends). A routine started while the
    // stopped ones ended keeps its own list.
    routines.clear();
    if (owner->_routines.empty()) owner->_routines.swap(routines);
}

void World::Schedule(const std::shared_ptr<RoutineCore>& core) {
    auto& promise = core->handle.promise();
    // The frame number lets ProcessRoutines tell a wait begun in this frame from an older one.
    // Seconds are counted in game time and stop with it: a wait of 2 begun at time 10 is due at
    // 12. Realtime waits ignore the time scale.
    core->yieldFrame = _time.frameCount;
    switch (promise.wait.kind) {
    case Wait::Kind::Seconds: core->waitUntil = _time.time + promise.wait.seconds; break;
    case Wait::Kind::SecondsRealtime: core->waitUntil = _time.realtimeSinceStartup + promise.wait.seconds; break;
    default: break;
    }
    Scheduled entry{core, core->generation};
    switch (promise.wait.kind) {
    case Wait::Kind::EndOfFrame:
        // Yielded during the end-of-frame pass itself: that waits for the next frame's end.
        _endRoutines.push_back(std::move(entry));
        break;
    case Wait::Kind::FixedUpdate: _fixedRoutines.push_back(std::move(entry)); break;
    default: _updateRoutines.push_back(std::move(entry)); break;
    }
}

void World::StepRoutine(const std::shared_ptr<RoutineCore>& corePtr) {
    std::shared_ptr<RoutineCore> keep = corePtr; // the routine may stop itself and drop other owners
    RoutineCore& core = *keep;
    for (;;) {
        if (!core.running || core.done) return;
        core.handle.resume();
        auto& promise = core.handle.promise();
        bool finished = core.handle.done();
        // An exception ends the routine as if it had finished: it is logged, and a parent waiting
        // on it still goes on.
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& e) {
                Debug::LogException(e);
            } catch (...) {
                Debug::LogError("Unknown exception in a routine");
            }
            promise.error = nullptr;
            finished = true;
        }
        if (finished) {
            // Marked done first, so nothing resumes the finished frame. The parent is a weak link,
            // so a child does not keep it alive, and it is stepped right here, in the same frame.
            core.done = true;
            if (core.running) StopRoutine(core);
            if (auto parent = core.parent.lock()) {
                core.parent.reset();
                if (parent->waitingForChild) {
                    parent->waitingForChild = false;
                    StepRoutine(parent);
                }
            }
            return;
        }
        if (!core.running) return; // stopped itself during the step
        if (promise.nested) {
            std::shared_ptr<RoutineCore> child = promise.nested;
            promise.nested.reset();
            // A child that has already finished costs no wait: the loop resumes the parent
            // straight away.
            if (child->done) continue;
            // The link and the flag are set before the start, because a child that finishes inside
            // StartRoutine looks for its waiting parent there and then.
            child->parent = keep;
            core.waitingForChild = true;
            if (!child->running) StartRoutine(core.owner, {}, Routine(child));
            if (child->done || !child->running) {
                // finished (or could not start) at once: carry on in this frame
                if (core.waitingForChild) {
                    core.waitingForChild = false;
                    child->parent.reset();
                    continue;
                }
            }
            return;
        }
        const Wait& w = promise.wait;
        // Conditions are tested once before scheduling, so a wait that is already over costs no
        // frame. With no condition set, While goes on at once, but Until is scheduled and let
        // through by the next update pass.
        switch (w.kind) {
        case Wait::Kind::Until:
            if (w.condition && w.condition()) continue;
            break;
        case Wait::Kind::While:
            if (!w.condition || !w.condition()) continue;
            break;
        case Wait::Kind::Custom:
            if (!w.custom || !w.custom->keepWaiting()) continue;
            break;
        case Wait::Kind::Async:
            if (!w.operation || w.operation->isDone()) continue;
            break;
        default: break;
        }
        Schedule(keep);
        return;
    }
}

void World::ProcessRoutines(std::vector<Scheduled>& list, std::vector<Scheduled>& scratch, bool timed) {
    if (list.empty()) return;
    scratch.clear();
    // Routines stepped below schedule themselves into the emptied list and so wait for the next
    // pass; without the swap, a routine that yields again would run on without end. Untimed lists
    // need no test: an entry is due at the first pass that meets it.
    scratch.swap(list);
    for (size_t i = 0; i < scratch.size(); ++i) {
        Scheduled& entry = scratch[i];
        RoutineCore& core = *entry.core;
        if (!core.running || core.generation != entry.generation) continue;
        bool ready = true;
        if (timed) {
            const Wait& w = core.handle.promise().wait;
            // A routine that yields in Start or a fixed step reaches this pass in the same frame
            // with yieldFrame equal to frameCount, and must stay for the next one. The condition
            // waits below are not held to this and may go on in the same frame.
            const bool laterFrame = core.yieldFrame < _time.frameCount;
            switch (w.kind) {
            case Wait::Kind::NextFrame: ready = laterFrame; break;
            case Wait::Kind::Seconds: ready = laterFrame && _time.time >= core.waitUntil; break;
            case Wait::Kind::SecondsRealtime:
                ready = laterFrame && _time.realtimeSinceStartup >= core.waitUntil;
                break;
            case Wait::Kind::Until: ready = !w.condition || w.condition(); break;
            case Wait::Kind::While: ready = !w.condition || !w.condition(); break;
            case Wait::Kind::Custom: ready = !w.custom || !w.custom->keepWaiting(); break;
            case Wait::Kind::Async: ready = !w.operation || w.operation->isDone(); break;
            default: break;
            }
        }
        if (ready) {
            StepRoutine(entry.core);
        } else {
            list.push_back(std::move(entry));
        }
    }
    scratch.clear();
}

// ---- delayed calls ------------------------------------------------------------------------------

void World::AddInvoke(Component* owner, std::string_view name, std::function<void()> call, float delay,
                      float rate) {
    auto known = _invokeNames.find(name);
    if (known == _invokeNames.end()) known = _invokeNames.emplace(name).first;
    // A negative delay counts as zero. With no delay, a call added before ProcessInvokes runs in
    // the same frame; one added during it waits for the next.
    InvokeEntry e{owner, *known, std::move(call), _time.time + std::max(0.0f, delay), rate};
    // ProcessInvokes holds a reference into _invokes, which a push could reallocate, so entries
    // added by a running call wait in their own list.
    if (_processingInvokes)
        _newInvokes.push_back(std::move(e));
    else
        _invokes.push_back(std::move(e));
}

void World::CancelInvokes(const Component* owner, std::string_view name, bool all) {
    // Entries are marked and not erased, since the cancelling may come from a call that
    // ProcessInvokes is running. Both lists are covered, so a call added earlier in the same pass
    // can be cancelled too.
    for (auto* list : {&_invokes, &_newInvokes})
        for (auto& e : *list)
            if (e.owner == owner && (all || e.name == name)) e.cancelled = true;
}

bool World::HasInvoke(const Component* owner, std::string_view name, bool any) const {
    for (const auto* list : {&_invokes, &_newInvokes})
        for (const auto& e : *list)
            if (!e.cancelled && e.owner == owner && (any || e.name == name)) return true;
    return false;
}

void World::ProcessInvokes() {
    if (_invokes.empty()) return;
    _processingInvokes = true;
    for (size_t i = 0; i < _invokes.size(); ++i) {
        InvokeEntry& e = _invokes[i];
        if (e.cancelled || e.due > _time.time) continue;
        // The next due time counts from the last one, not from now, so the rhythm does not drift.
        // Due at 1.0 with a rate of 0.5 and the time at 2.2, it runs once now, moves to 1.5 and
        // catches up by one call a frame. A one-time entry is marked before its call, so HasInvoke
        // no longer reports it from inside.
        if (e.rate > 0.0f)
            e.due += e.rate;
        else
            e.cancelled = true;
        std::function<void()> call = e.call; // the entry may be cancelled by its own call
        Guarded([&] { call(); });
    }
    _processingInvokes = false;
    // Removal waits until the walk is over. New entries join afterwards, and any of them already
    // cancelled are skipped and dropped by the next pass.
    std::erase_if(_invokes, [](const InvokeEntry& e) { return e.cancelled; });
    for (auto& e : _newInvokes) _invokes.push_back(std::move(e));
    _newInvokes.clear();
}

// ---- destruction --------------------------------------------------------------------------------

void World::Destroy(Object* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (delay > 0.0f) {
        // The handle is stored and not the pointer, because the object may be destroyed and freed
        // before the delay runs out.
        _delayedDestroys.push_back({object->Handle(), _time.time + delay});
        return;
    }
    if (!_inFrame) {
        DestroyImmediate(object);
        return;
    }
    // The same object may be queued twice; FlushDestroys skips it the second time. The pointer
    // stays good because the queue is emptied before the graveyard is released at the end of the
    // frame.
    _destroyQueue.push_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
    if (!_inFrame) ReleaseGraveyard();
}

void World::FlushDestroys() {
    // OnDisable and OnDestroy may queue more objects, so batches are taken until none are left.
    while (!_destroyQueue.empty()) {
        _destroyScratch.clear();
        _destroyScratch.swap(_destroyQueue);
        for (Object* o : _destroyScratch) {
            if (o->IsDestroyed()) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyGameObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    _destroyScratch.clear();
}

void World::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed() || c->_destroying) return;
    // A Transform goes only together with its game object, whose _destroying flag is then already
    // set.
    if (dynamic_cast<Transform*>(c) && !c->gameObject()->_destroying) {
        Debug::LogError("Can't destroy Transform component of '" + c->gameObject()->name() +
                        "'. Destroy the game object instead.");
        return;
    }
    // Set before the callbacks, so destroying the component again from its own OnDisable or
    // OnDestroy does nothing.
    c->_destroying = true;
    // The order is fixed: OnDisable first, then routines and delayed calls end, then OnDestroy,
    // and only then does the handle turn null. Callbacks can thus still reach the component
    // through its handle.
    if (c->_live) ComponentLive(c, false);
    StopRoutines(c);
    CancelInvokes(c, {}, true);
    if (c->_awoken) Guarded([&] { c->OnDestroy(); });
    c->Handle()->object = nullptr;
    if (c->_startQueued) std::erase(_startQueue, c);
    GameObject* go = c->gameObject();
    // When the whole object is going, its caller is walking _components, so the component stays in
    // the list and is freed with the object. Destroyed alone, it moves to the graveyard, as it may
    // be running one of its own callbacks.
    if (!go->_destroying) {
        auto& list = go->_components;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            _graveyardComponents.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

void World::DestroyGameObjectNow(GameObject* go) {
    if (go->IsDestroyed() || go->_destroying) return;
    go->_destroying = true;
    // All of the object's own components are disabled before any child is touched. The children
    // are then destroyed completely, last one first, and this object's OnDestroy calls come after
    // theirs.
    for (auto& c : go->_components)
        if (c->_live) ComponentLive(c.get(), false);
    Transform* t = go->transform();
    while (!t->_children.empty()) DestroyGameObjectNow(t->_children.back()->gameObject());
    for (auto& c : go->_components) DestroyComponentNow(c.get());
    go->Handle()->object = nullptr;
    if (t->_parent) {
        auto& siblings = t->_parent->_children;
        // The parent's loop over its children ends because each destroyed child takes itself out
        // of this list.
        siblings.erase(std::find(siblings.begin(), siblings.end(), t));
        t->_parent = nullptr;
    } else {
        RemoveRoot(go);
    }
    int index = go->_worldIndex;
    if (index >= 0) {
        _graveyardObjects.push_back(std::move(_objects[static_cast<size_t>(index)]));
        // The last object fills the gap, so removal does not shift the rest: of five objects,
        // removing index 1 moves index 4 into slot 1 and updates its _worldIndex. The order of
        // _objects therefore means nothing.
        if (static_cast<size_t>(index) != _objects.size() - 1) {
            _objects[static_cast<size_t>(index)] = std::move(_objects.back());
            _objects[static_cast<size_t>(index)]->_worldIndex = index;
        }
        _objects.pop_back();
        go->_worldIndex = -1;
    }
}

void World::ReleaseGraveyard() {
    // Components first: their destructors may look at their (already destroyed) game object.
    _graveyardComponents.clear();
    _graveyardObjects.clear();
}

// ---- objects and scenes -------------------------------------------------------------------------

GameObject* World::NewGameObject(std::string name, Scene scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->_worldIndex = static_cast<int>(_objects.size());
    _objects.push_back(std::move(go));
    // An invalid scene means the active one. The handle must be set before AddRoot, which finds
    // the root list through it.
    int handle = scene.IsValid() ? scene.handle() : _activeScene;
    raw->_sceneHandle = handle;
    raw->_transform = static_cast<Transform*>(raw->AttachComponent(std::make_unique<Transform>()));
    AddRoot(raw);
    return raw;
}

Scene World::CreateScene(std::string name, std::string path, int buildIndex) {
    // Handles come from a counter and are not handed out again after an unload. The new scene does
    // not become active by itself.
    int handle = _nextSceneHandle++;
    SceneData data;
    data.name = std::move(name);
    data.path = std::move(path);
    data.buildIndex = buildIndex;
    _scenes.emplace(handle, std::move(data));
    _sceneOrder.push_back(handle);
    return Scene(handle);
}

bool World::SetActiveScene(Scene scene) {
    auto it = _scenes.find(scene.handle());
    // Refuses an unknown scene, one that is not loaded and the keep-alive scene, and leaves the
    // active scene as it was.
    if (it == _scenes.end() || !it->second.loaded || scene.handle() == _keepAliveScene) return false;
    _activeScene = scene.handle();
    return true;
}

Scene World::dontDestroyOnLoadScene() { return Scene(_keepAliveScene); }

int World::sceneCount() const {
    int n = 0;
    for (int h : _sceneOrder)
        if (h != _keepAliveScene && _scenes.at(h).loaded) ++n;
    return n;
}

Scene World::GetSceneAt(int index) const {
    for (int h : _sceneOrder) {
        if (h == _keepAliveScene || !_scenes.at(h).loaded) continue;
        // The index counts down over loaded scenes: with A and B loaded, index 1 passes A and
        // stops at B. A negative index or one too large finds nothing and gives an empty Scene.
        if (index-- == 0) return Scene(h);
    }
    return Scene();
}

Scene World::GetSceneByName(std::string_view name) const {
    for (int h : _sceneOrder) {
        const SceneData& d = _scenes.at(h);
        // Matches the name or the path; among duplicates the scene created first wins.
        if (h != _keepAliveScene && d.loaded && (d.name == name || d.path == name)) return Scene(h);
    }
    return Scene();
}

void World::UnloadSceneNow(Scene scene) {
    auto it = _scenes.find(scene.handle());
    if (it == _scenes.end() || scene.handle() == _keepAliveScene) return;
    std::vector<GameObject*> roots = it->second.roots;
    for (GameObject* go : roots) DestroyGameObjectNow(go);
    // Erased by handle and not through the iterator, since the destroy callbacks above may have
    // changed the scene map.
    _scenes.erase(scene.handle());
    std::erase(_sceneOrder, scene.handle());
    if (_activeScene == scene.handle()) {
        // The oldest remaining scene takes over, the keep-alive one excepted; with none left the
        // active handle stays 0.
        _activeScene = 0;
        for (int h : _sceneOrder)
            if (h != _keepAliveScene) {
                _activeScene = h;
                break;
            }
    }
}

const World::SceneData* World::FindScene(int handle) const {
    auto it = _scenes.find(handle);
    return it == _scenes.end() ? nullptr : &it->second;
}

void World::AddRoot(GameObject* go) {
    auto it = _scenes.find(go->_sceneHandle);
    // An object whose scene is gone is moved to the active one. If that is missing too, the object
    // still exists but is in no root list.
    if (it == _scenes.end()) {
        go->_sceneHandle = _activeScene;
        it = _scenes.find(_activeScene);
        if (it == _scenes.end()) return;
    }
    it->second.roots.push_back(go);
}

void World::RemoveRoot(GameObject* go) {
    auto it = _scenes.find(go->_sceneHandle);
    if (it != _scenes.end()) std::erase(it->second.roots, go);
}

int World::RootSiblingIndex(const GameObject* go) const {
    const SceneData* d = FindScene(go->_sceneHandle);
    // Gives 0 for an unknown scene, and the number of roots if the object is not a root of its
    // scene.
    if (!d) return 0;
    auto it = std::find(d->roots.begin(), d->roots.end(), go);
    return static_cast<int>(it - d->roots.begin());
}

void World::SetRootSiblingIndex(GameObject* go, int index) {
    auto it = _scenes.find(go->_sceneHandle);
    if (it == _scenes.end()) return;
    auto& roots = it->second.roots;
    // Taken out first, so the index refers to the list without the object. Moving A to 5 in A, B,
    // C leaves B, C, clamps to 2 and gives B, C, A.
    std::erase(roots, go);
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, go);
}

void World::MoveToScene(GameObject* go, Scene scene) {
    if (!scene.IsValid() || go->_sceneHandle == scene.handle()) return;
    const bool isRoot = go->transform()->parent() == nullptr;
    // Must come before the handles change, because RemoveRoot finds the old list through the
    // object's current handle.
    if (isRoot) RemoveRoot(go);
    // The walk calls out to nothing, so one scratch list serves every move.
    std::vector<GameObject*>& stack = _movingToScene;
    stack.clear();
    if (stack.capacity() < 16) stack.reserve(16);
    stack.push_back(go);
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Every descendant carries its own scene handle, so the whole subtree is rewritten.
        g->_sceneHandle = scene.handle();
        for (Transform* child : g->transform()->_children) stack.push_back(child->gameObject());
    }
    // A child that is moved keeps its parent and so enters no root list.
    if (isRoot) AddRoot(go);
}

} // namespace Engine
