/*
 * Registers LoadingWindow and its two bases for reflection under its PredefinedWindows name.
 */
#include "framework/ui/LoadingWindow.h"

#include "engine/core/Reflect.h"

ENGINE_REFLECT_BASES(Vantrel::UI::LoadingWindow, "Vantrel.UI.PredefinedWindows.LoadingWindow",
                     BASES(Vantrel::UI::ModalWindow, Vantrel::UI::ILoadingWindow));
