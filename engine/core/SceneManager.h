#pragma once
// Loads and unloads scenes. A scene comes from a builder registered under its name or from the scene
// file content/scenes/<name>.json. Loads are asynchronous: the operation is polled once a frame with
// progress 0..1; objects are created when it activates, then `sceneLoaded` is raised.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class SceneOperation final : public AsyncOperation {
public:
    bool isDone() const override { return _done; }
    float progress() const override { return _progress; }
    bool failed() const { return _failed; }
    Scene scene() const { return _scene; }
    // While false, a load stops at progress 0.9 and waits.
    bool allowSceneActivation = true;

private:
    friend class SceneLoader;
    bool _done = false;
    bool _failed = false;
    float _progress = 0.0f;
    Scene _scene;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene)>;
    // Reads a scene file's objects into the scene; false with a message when it cannot.
    using FileReader = std::function<bool(const std::string& name, Scene scene, std::string& error)>;

    static void RegisterBuilder(std::string name, Builder builder);
    static void SetFileReader(FileReader reader);
    // Scene names by build index.
    static void SetBuildScenes(std::vector<std::string> names);
    static const std::vector<std::string>& buildScenes();
    static bool CanLoad(std::string_view nameOrPath);

    static std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at once, raising sceneLoaded before it returns.
    static Scene LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);

    static Scene CreateScene(std::string name);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetSceneAt(int index);
    static int sceneCount();
    static void MoveGameObjectToScene(GameObject* go, Scene scene);

    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    static inline Event<Scene> sceneUnloaded;
    static inline Event<Scene, Scene> activeSceneChanged;
};

} // namespace Engine
