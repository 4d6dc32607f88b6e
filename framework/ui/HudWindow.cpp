/*
 * Adapts the base window's calls for an overlay: showing and hiding take their queue use from
 * useQueue, and an OverModal overlay stays enabled through a UI lock.
 */
#include "framework/ui/HudWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/Hierarchy.h"

namespace Vantrel::UI {

using namespace Internal;

void HudWindow::Show(const ShowArgs& args) {
    // Overwrites whatever the caller put in SkipQueue, so useQueue alone decides here.
    args->SkipQueue = !useQueue;
    Window::Show(args);
}

void HudWindow::Hide(const HideArgs& args) {
    args->SkipQueue = !useQueue;
    Window::Hide(args);
}

void HudWindow::Enable(const EnableArgs& args) {
    if (hudLayer == HudLayer::OverModal) args->OverrideHierarchyLock = true;
    Window::Enable(args);
}

void HudWindow::Disable(const DisableArgs& args) {
    // Only a UiLock call is refused; an OverModal overlay can still be disabled by other call
    // types.
    if (args->CallType == EnableCallType::UiLock && hudLayer == HudLayer::OverModal) {
        args->Terminate();
        return;
    }
    // Window::Disable is not called here, so already terminated args must be stopped before the
    // flag changes.
    if (args->IsTerminated) return;
    SetEnabledFlag(false);
    OnDisabled();
}

} // namespace Vantrel::UI

ENGINE_REFLECT_BASES(Vantrel::UI::HudWindow, "Vantrel.UI.HudWindow", BASES(Vantrel::UI::Window),
                     FIELD(hudLayer), FIELD(renderOffset), FIELD(useQueue));
// RenderLayer maps the values 0, 1 and 2 to layers 1, 3 and 5, so renumbering them changes those
// layers.
ENGINE_REFLECT_ENUM(Vantrel::UI::HudLayer, "Vantrel.UI.HudLayer", VALUE(Default), VALUE(OverStandard),
                    VALUE(OverModal));
