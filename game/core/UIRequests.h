#pragma once
// What the race's presentation and the progression systems ask of the UI manager above them: which
// popup is open, an element's click for the analytics, the interface on screen. The UI manager fills
// these when the program starts; without it they do nothing (and no interface is on screen).
#include "game/core/Hook.h"
#include "game/core/types/InterfaceType.h"
#include "game/core/types/PopupType.h"

#include <optional>
#include <string>

namespace Engine {
class Component;
class Transform;
} // namespace Engine

namespace Game {

struct UIRequests {
    static inline constinit Hook<void(PopupType)> SetCurrentPopup;
    // The clicked element's label, category and value.
    static inline constinit Hook<void(const std::string&, const std::string&, const std::string&)> ReportElementClick;
    // The interface on screen; none without a UI manager.
    static inline constinit Hook<std::optional<InterfaceType>()> CurrentInterface;
    // Shows an interface, with or without its transition.
    static inline constinit Hook<void(InterfaceType, bool)> ShowInterface;
    // Bounces an element's scale `times` times after `delay` real seconds, to `scale`.
    static inline constinit Hook<void(Engine::Transform*, int, float, float, bool)> BounceElement;
    // The race HUD has woken: the UI manager keeps it.
    static inline constinit Hook<void(Engine::Component*)> HudAwake;
};

} // namespace Game
