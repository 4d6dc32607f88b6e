#pragma once

namespace Vantrel::Events {

// Which single argument an action passes: the run-time value of a typed event (nothing for the
// untyped one), nothing, or a fixed value set in the editor.
enum class ParameterType {
    EventDefined = 0,
    Void = 1,
    Component = 2,
    String = 3,
    Float = 4,
    Int = 5,
    Bool = 6
};

} // namespace Vantrel::Events
