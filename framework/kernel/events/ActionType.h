#pragma once

namespace Vantrel::Events {

// Whether an action's method is called on an object given in the editor or on its class. Only the
// editing tool reads it: at run time the resolved method decides.
enum class ActionType { Static = 0, Instance = 1 };

} // namespace Vantrel::Events
