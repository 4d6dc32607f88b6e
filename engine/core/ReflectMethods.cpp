/*
 * Keeps, behind one lock, the method entries registered for each C++ type and hands them out as
 * spans. Register fills two parallel lists per type, one that owns the entries and one of plain
 * pointers; Of reads only the second, so ownership stays in here.
 */
#include "engine/core/ReflectMethods.h"

#include "engine/core/TypeInfo.h"

#include <map>
#include <mutex>

namespace Engine {

namespace {

struct Table {
    std::mutex mutex;
    std::map<std::type_index, std::vector<std::unique_ptr<MethodInfo>>> owned;
    std::map<std::type_index, std::vector<const MethodInfo*>> listed;
};

// Built on the first call, because Register runs from static initializers.
Table& Methods() {
    static Table table;
    return table;
}

} // namespace

std::span<const MethodInfo* const> MethodTable::Of(std::type_index type) {
    Table& table = Methods();
    std::lock_guard lock(table.mutex);
    const auto found = table.listed.find(type);
    if (found == table.listed.end()) return {};
    return found->second;
}

std::span<const MethodInfo* const> MethodTable::Of(const TypeInfo& type) {
    return Of(type.CppType());
}

bool MethodTable::Register(std::type_index type, std::vector<std::unique_ptr<MethodInfo>> methods) {
    Table& table = Methods();
    std::lock_guard lock(table.mutex);
    std::vector<const MethodInfo*>& listed = table.listed[type];
    std::vector<std::unique_ptr<MethodInfo>>& owned = table.owned[type];
    for (auto& method : methods) {
        listed.push_back(method.get());
        owned.push_back(std::move(method));
    }
    return true;
}

} // namespace Engine
