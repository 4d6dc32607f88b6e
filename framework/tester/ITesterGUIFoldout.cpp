/*
 * Registers both page interfaces by full name with the type registry, through which the overlay
 * finds its pages.
 */
#include "framework/tester/ITesterGUIFoldout.h"

#include "engine/core/Reflect.h"

namespace Vantrel::TesterGUI {

ENGINE_REFLECT_INTERFACE(ITesterGUIFoldout, "Vantrel.TesterGUI.ITesterGUIFoldout");
ENGINE_REFLECT_INTERFACE(IStartOnTesterGUIServiceInitialize, "Vantrel.TesterGUI.IStartOnTesterGUIServiceInitialize");

} // namespace Vantrel::TesterGUI
