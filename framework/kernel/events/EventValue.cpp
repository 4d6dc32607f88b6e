/*
 * Makes event values from live engine objects and widens numeric ones. The stored variant
 * alternative and the recorded kind must change together, because the As accessors throw when the
 * variant holds another alternative.
 */
#include "framework/kernel/events/EventValue.h"

namespace Vantrel::Events {

EventValue EventValue::FromObject(::Engine::Object* object) {
    EventValue result;
    result._value = ::Engine::Ref<::Engine::Object>(object);
    result._type.kind = EventValueKind::Object;
    // A null object still has kind Object, with typeid(void) and no class.
    if (object != nullptr) {
        result._type.cppType = std::type_index(typeid(*object));
        result._type.classType = ::Engine::TypeRegistry::Instance().Get(result._type.cppType);
    }
    return result;
}

EventValue EventValue::WidenedTo(EventValueKind target) const {
    if (target == _type.kind) return *this;
    if (_type.kind == EventValueKind::Int32) {
        if (target == EventValueKind::Int64) return From(static_cast<std::int64_t>(AsInt32()));
        if (target == EventValueKind::Float) return From(static_cast<float>(AsInt32()));
        if (target == EventValueKind::Double) return From(static_cast<double>(AsInt32()));
    } else if (_type.kind == EventValueKind::Float && target == EventValueKind::Double) {
        return From(static_cast<double>(AsFloat()));
    }
    // Narrowing and unrelated kinds land here.
    return *this;
}

} // namespace Vantrel::Events
