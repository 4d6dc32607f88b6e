#include "engine/core/FieldInfo.h"

#include <nlohmann/json.hpp>

#include "engine/core/ReadContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/WriteContext.h"

namespace Engine {

// A declared field points at itself, so its address must stay the same for as long as inherited
// entries refer to it.
FieldInfo::FieldInfo(std::string name, FieldFlags flags, std::unique_ptr<const FieldAccessor> accessor,
                     std::vector<std::unique_ptr<const Attribute>> attributes)
    : _declared(this), _name(std::move(name)), _flags(flags), _accessor(std::move(accessor)),
      _attributes(std::move(attributes)) {}

// Takes the declared field from `inherited`, not `inherited` itself, so lookups stay one step long
// at any depth. The new upcast goes first: if C derives from B and B from A, B's entry holds [B to
// A] and C's holds [C to B, B to A].
FieldInfo::FieldInfo(const FieldInfo& inherited, void* (*upcast)(void*)) : _declared(inherited._declared) {
    _path.reserve(inherited._path.size() + 1);
    _path.push_back(upcast);
    _path.insert(_path.end(), inherited._path.begin(), inherited._path.end());
}

FieldInfo::~FieldInfo() = default;

// The excluding flags win: Public with NonSerialized gives false, and so does SerializedPrivate
// with ReadOnly. Private alone is not stored either.
bool FieldInfo::IsSerialized() const {
    const FieldFlags flags = Flags();
    if (HasFlag(flags, FieldFlags::Static) || HasFlag(flags, FieldFlags::ReadOnly) ||
        HasFlag(flags, FieldFlags::NonSerialized)) {
        return false;
    }
    return HasFlag(flags, FieldFlags::Public) || HasFlag(flags, FieldFlags::SerializedPrivate);
}

const TypeInfo* FieldInfo::FieldType() const {
    const FieldInfo& declared = *_declared;
    // Lock-free cache on the declared field, shared by its inherited entries. The acquire load
    // pairs with the release store; two threads may both resolve the type on first use.
    const TypeInfo* type = declared._fieldType.load(std::memory_order_acquire);
    if (!type) {
        type = declared._accessor->ResolveType();
        // Null is not cached, so a later call tries again.
        if (type) declared._fieldType.store(type, std::memory_order_release);
    }
    return type;
}

// Each upcast expects the result of the one before and may shift the address, so the order
// matters. A declared field has an empty path and gets `object` back unchanged.
void* FieldInfo::Reach(void* object) const {
    for (auto upcast : _path)
        object = upcast(object);
    return object;
}

std::any FieldInfo::Get(const void* object) const {
    return _declared->_accessor->Get(Reach(const_cast<void*>(object)));
}

bool FieldInfo::Set(void* object, const std::any& value) const {
    return _declared->_accessor->Set(Reach(object), value);
}

void* FieldInfo::Address(void* object) const {
    return _declared->_accessor->Address(Reach(object));
}

const void* FieldInfo::Address(const void* object) const {
    return _declared->_accessor->Address(Reach(const_cast<void*>(object)));
}

const SlotAccess& FieldInfo::Slot() const {
    return _declared->_accessor->Slot();
}

nlohmann::json FieldInfo::WriteJson(const void* object, WriteContext& context) const {
    JsonContext::PathScope scope(context, Name());
    return _declared->_accessor->Write(Reach(const_cast<void*>(object)), context);
}

bool FieldInfo::ReadJson(void* object, const nlohmann::json& json, ReadContext& context) const {
    JsonContext::PathScope scope(context, Name());
    // If the count goes from 3 to 4 during a failed read, a nested level has already reported it;
    // if it stays at 3, the mismatch is reported here, while the scope still holds the field's
    // name.
    const std::size_t warningsBefore = context.WarningCount();
    if (_declared->_accessor->Read(Reach(object), json, context)) return true;
    // Deeper levels may have named the exact value already.
    if (context.WarningCount() == warningsBefore) context.WarnMismatch(json, FieldType());
    return false;
}

} // namespace Engine
