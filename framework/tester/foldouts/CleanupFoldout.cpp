#include "framework/tester/foldouts/CleanupFoldout.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaObject.h"
#include "engine/device/JavaValue.h"
#include "engine/io/Directories.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/Core.h"

#include <filesystem>

namespace Vantrel::TesterGUI {

ENGINE_REFLECT_BASES(CleanupFoldout, "Vantrel.TesterGUI.CleanupFoldout", BASES(ITesterGUIFoldout));

namespace {

// Hands a test exception to the main thread's uncaught-exception handler, which ends the application
// the way an uncaught failure does.
void CrashOnAndroid() {
    Engine::JavaObject message = Engine::JavaObject::New("java.lang.String", Engine::JavaArgsOf("This is a test crash, ignore."));
    Engine::JavaObject exception = Engine::JavaObject::New("java.lang.Exception", Engine::JavaArgsOf(message));
    Engine::JavaObject looper = Engine::JavaClass("android.os.Looper").CallStatic("getMainLooper").As<Engine::JavaObject>();
    Engine::JavaObject thread = looper.Call("getThread").As<Engine::JavaObject>();
    Engine::JavaObject handler = thread.Call("getUncaughtExceptionHandler").As<Engine::JavaObject>();
    handler.Call("uncaughtException", Engine::JavaArgsOf(thread, exception));
}

} // namespace

void CleanupFoldout::FillContent(IElementFactory& factory) {
    const std::string dataPath = Engine::Directories::PersistentDataPath();
    factory.AddLabel(dataPath);
    IElementFactory* page = &factory;
    factory.AddConfirmation("Clear Persistent Data Path", [page] {
        const std::string path = Engine::Directories::PersistentDataPath();
        page->LogResult("std::filesystem::remove_all(\"" + path + "\");");
        std::filesystem::remove_all(path);
    });
    factory.AddConfirmation("Clear Player Prefs", [page] {
        Engine::PreferenceStore& store = Engine::PreferenceStore::Default();
        store.DeleteAll();
        store.Save();
        page->LogResult("PreferenceStore::DeleteAll(); called");
    });
    factory.AddConfirmation("CrashTest", [page] {
        page->LogResult("Starting crash test (Android only)");
        if (Engine::Application::platform() == Engine::RuntimePlatform::Android) {
            CrashOnAndroid();
        } else {
            page->LogResult("Crash test only runs on Android");
        }
    });
    factory.AddConfirmation("Quit", [] { Engine::Application::Quit(); });
    factory.AddButton("Core Reinit", [] {
        Engine::Debug::Log("Re-initializing Core");
        Core::Deinitialize([] { Core::Initialize(); });
    });
}

} // namespace Vantrel::TesterGUI
