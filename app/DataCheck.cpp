/*
 * Polls each frame until the framework and its local data container are ready, then does the
 * requested print and store once, guarded by done. A pause raised there is reported by later
 * updates through the pauseFrames countdown.
 */
#include "app/DataCheck.h"

#include "engine/core/Application.h"
#include "framework/data/IDataService.h"
#include "framework/kernel/Core.h"

#include <cstdio>

namespace App {

void DataCheck::Update() {
    // Tested ahead of the done check, since done is already true while the countdown runs. From 1,
    // the first paused update leaves 0, the second prints and leaves -1; updates while not paused
    // do not count.
    if (pauseFrames >= 0 && Engine::Application::isPaused() && pauseFrames-- == 0) {
        std::printf("Application paused\n");
        std::fflush(stdout);
    }
    if (done || !Vantrel::Core::IsInitialized()) return;
    Vantrel::Data::IDataService* data = Vantrel::Core::Data();
    if (!data) return;
    const std::string container = data->DefaultLocalContainerKey();
    if (!data->IsContainerInitialized(container)) return;
    done = true;

    // Printing comes before storing, so one key given for both shows the earlier text.
    if (!printKey.empty()) {
        auto property = data->GetProperty<std::string>(printKey, std::string(), container);
        std::printf("Data '%s' = '%s'\n", printKey.c_str(), property ? property->Value().c_str() : "");
    }
    if (setKey.empty()) return;
    if (auto property = data->GetProperty<std::string>(setKey, std::string(), container))
        property->SetValue(setValue);
    std::printf("Data '%s' set\n", setKey.c_str());
    if (pauseAfterSet) {
        // Delivered with the next frame; reported once every component has had it.
        Engine::Application::RaisePause(true);
        pauseFrames = 1;
    }
    if (saveAfterSet) {
        data->SaveImmediately(container, [](const std::string& key, const Vantrel::Data::DataResult& result) {
            std::printf("Data container '%s' saved: %s\n", key.c_str(),
                        result && result->IsSuccess() ? "yes" : "no");
        });
    }
    std::fflush(stdout);
}

} // namespace App
