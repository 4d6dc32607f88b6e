/*
 * Turns runtime types into readable names and finds registered instances of one-parameter
 * generics, with Engine::TypeRegistry as the source for both. ClassName asks the registry first
 * and falls back to the demangled C++ name, which PlainCppName shortens. The FindClosedType
 * overload that takes a name resolves it to a definition and hands over to the other one, which
 * scans the registered types.
 */
#include "framework/ads/AdvertisementsTypes.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Vantrel::Advertisements {

namespace {

// "A::B::Box<C::D>" -> "Box".
std::string PlainCppName(std::string name) {
    // The depth rises before the test and falls after it, so both brackets are dropped with what
    // they enclose. Cutting at the last "::" without this step would turn "A::Box<C::D>" into
    // "D>".
    int depth = 0;
    std::string outer;
    for (char c : name) {
        if (c == '<') ++depth;
        if (depth == 0) outer += c;
        if (c == '>') --depth;
    }
    const auto colons = outer.rfind("::");
    return colons == std::string::npos ? outer : outer.substr(colons + 2);
}

} // namespace

std::string ClassName(const std::type_info& type) {
    if (const Engine::TypeInfo* registered = Engine::TypeRegistry::Instance().Get(std::type_index(type)))
        return std::string(registered->Name());
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return PlainCppName(status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name()));
}

std::string SimpleName(const Engine::TypeInfo* type) {
    return type ? std::string(type->Name()) : std::string();
}

std::string FullName(const Engine::TypeInfo* type) {
    return type ? type->FullName() : std::string();
}

std::string GetTypeLabel(const Engine::TypeInfo* type) {
    if (!type) return {};
    std::string label(type->Name());
    label = label.substr(0, label.find('`'));
    if (type->IsGeneric() && !type->GenericArguments().empty()) {
        label += "<";
        bool first = true;
        for (const Engine::TypeInfo* argument : type->GenericArguments()) {
            if (!first) label += ", ";
            first = false;
            label += SimpleName(argument);
        }
        label += ">";
    }
    return label;
}

const Engine::TypeInfo* FindClosedType(const Engine::TypeInfo& definition, const Engine::TypeInfo& argument) {
    if (!definition.IsGenericTypeDefinition()) return nullptr;
    const std::string& name = definition.FullName();
    // The size test keeps size() - 2 from wrapping around. A name ending in "`12" is refused,
    // since its last two characters are "12".
    if (name.size() < 2 || name.compare(name.size() - 2, 2, "`1") != 0) return nullptr;
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::Instance().All()) {
        // Types are matched by address, and the definition itself is not taken for one of its
        // instances.
        if (type->GenericTypeDefinition() != &definition || type == &definition) continue;
        const auto arguments = type->GenericArguments();
        if (arguments.size() == 1 && arguments[0] == &argument) return type;
    }
    return nullptr;
}

const Engine::TypeInfo* FindClosedType(std::string_view definitionName, const Engine::TypeInfo& argument) {
    const Engine::TypeInfo* definition = Engine::TypeRegistry::Instance().FindCurrent(definitionName);
    return definition ? FindClosedType(*definition, argument) : nullptr;
}

} // namespace Vantrel::Advertisements
