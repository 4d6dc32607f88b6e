#pragma once

#include "engine/core/Object.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"

#include <string_view>

namespace Game {

// The window service's window of `key` as a T; null without the service or such a window.
template <class T> T* FindWindow(std::string_view key) {
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    return ui ? dynamic_cast<T*>(ui->GetWindow(key)) : nullptr;
}

// The same for a window made once for the whole run (a popup), kept once found: the `Ref` reads null
// once the window is destroyed, and the next call looks it up again.
template <class T> T* FindCachedWindow(std::string_view key) {
    static Engine::Ref<T> instance;
    if (!instance) instance = FindWindow<T>(key);
    return instance.get();
}

} // namespace Game
