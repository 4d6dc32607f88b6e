#include "framework/tester/ITesterGUIFoldout.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Tester {

ENGINE_REFLECT_INTERFACE(ITesterGUIFoldout, "Vantrel.Tester.ITesterGUIFoldout");

} // namespace Vantrel::Tester
