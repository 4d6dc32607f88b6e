// The observable values a persistent property can hold, registered so that stored records can name
// their concrete class ("Vantrel.SmartProperty`1[[System.Int32, mscorlib]]") and carry the value.
#include "engine/core/JsonTraits.h"
#include "engine/core/Reflect.h"
#include "engine/core/ValueOperationsFor.h"
#include "framework/kernel/observable/SmartProperty.h"

#include <string>
#include <vector>

namespace Vantrel {

namespace {

// The stored value of a SmartProperty<T>, reached through its public members. Writing through the
// address sets the value without raising events; only readers of fresh objects do so.
template <class T> class SmartPropertyValueAccessor final : public Engine::FieldAccessor {
public:
    const Engine::TypeInfo* ResolveType() const override { return Engine::TypeOf<T>(); }
    std::any Get(const void* owner) const override { return std::any(Of(owner).Value()); }
    bool Set(void* owner, const std::any& value) const override {
        // The pointer form of any_cast gives null unless the held type is exactly T, so an int64
        // offered to an int32 property returns false and leaves the value alone.
        const T* given = std::any_cast<T>(&value);
        if (!given) return false;
        static_cast<SmartProperty<T>*>(owner)->SetValue(*given);
        return true;
    }
    nlohmann::json Write(const void* owner, Engine::WriteContext& context) const override {
        return Engine::JsonTraits<T>::Write(Of(owner).Value(), context);
    }
    bool Read(void* owner, const nlohmann::json& json, Engine::ReadContext& context) const override {
        // Parses into a local first, so text that fails to parse leaves the property's current
        // value untouched.
        T value{};
        if (!Engine::JsonTraits<T>::Read(json, value, context)) return false;
        static_cast<SmartProperty<T>*>(owner)->Update(value);
        return true;
    }
    // The result points into the property itself, so it is valid only while the owner lives.
    void* Address(void* owner) const override { return const_cast<T*>(&Of(owner).Value()); }
    const Engine::SlotAccess& Slot() const override { return Engine::Detail::SlotAccessFor<T>(); }

private:
    // The cast from void* checks nothing and adjusts nothing: owner must be the address of the
    // SmartProperty<T> object itself, not of one of its bases.
    static const SmartProperty<T>& Of(const void* owner) {
        return *static_cast<const SmartProperty<T>*>(owner);
    }
};

// Builds the one field item each registered type gets: "value", flagged as serialized private,
// without attributes, read and written through the accessor above.
template <class T> Engine::Detail::FieldItem StoredValue() {
    return {std::make_unique<Engine::FieldInfo>("value", Engine::FieldFlags::SerializedPrivate,
                                                std::make_unique<SmartPropertyValueAccessor<T>>(),
                                                std::vector<std::unique_ptr<const Engine::Attribute>>{})};
}

} // namespace

using UntypedSmartProperty = ISmartProperty<>;
ENGINE_REFLECT_INTERFACE(UntypedSmartProperty, "Vantrel.ISmartProperty");

// Every alias is registered under the same open name and told apart by its generic argument, so
// the value type must itself be known to reflection.
#define VANTREL_REFLECT_SMART_PROPERTY(Alias, ValueType)                                                     \
    using Alias = SmartProperty<ValueType>;                                                                  \
    ENGINE_REFLECT_BASES(Alias, "Vantrel.SmartProperty`1", BASES(UntypedSmartProperty),                      \
                         GENERIC_ARGS(ValueType), StoredValue<ValueType>())

// A further value type needs its own line here, and T must work with TypeOf, JsonTraits and
// SlotAccessFor, which the accessor uses.
VANTREL_REFLECT_SMART_PROPERTY(SmartPropertyOfBool, bool);
VANTREL_REFLECT_SMART_PROPERTY(SmartPropertyOfInt32, std::int32_t);
VANTREL_REFLECT_SMART_PROPERTY(SmartPropertyOfUInt32, std::uint32_t);
VANTREL_REFLECT_SMART_PROPERTY(SmartPropertyOfInt64, std::int64_t);
VANTREL_REFLECT_SMART_PROPERTY(SmartPropertyOfSingle, float);
VANTREL_REFLECT_SMART_PROPERTY(SmartPropertyOfDouble, double);
VANTREL_REFLECT_SMART_PROPERTY(SmartPropertyOfString, std::string);
VANTREL_REFLECT_SMART_PROPERTY(SmartPropertyOfStringList, std::vector<std::string>);
VANTREL_REFLECT_SMART_PROPERTY(SmartPropertyOfInt32List, std::vector<std::int32_t>);

#undef VANTREL_REFLECT_SMART_PROPERTY

} // namespace Vantrel
