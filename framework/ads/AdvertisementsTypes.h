#pragma once
// How the ads module names and finds classes at run time: class names for logs, type labels, and the
// registered instance of a one-parameter generic class for an ad-unit kind.
#include "engine/core/TypeInfo.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace Vantrel::Advertisements {

// The registered simple name of a C++ type ("InterstitialController", "FirstReadySelector`1"); for an
// unregistered one, its C++ name without namespaces and template arguments.
std::string ClassName(const std::type_info& type);
template <class T> std::string ClassNameOf(const T& object) {
    return ClassName(typeid(object));
}
// The simple name of a registered type; empty for null.
std::string SimpleName(const Engine::TypeInfo* type);
// The full name of a registered type; empty for null.
std::string FullName(const Engine::TypeInfo* type);
// The simple name up to its first backquote and, for a generic type, its arguments' simple names:
// "AdUnitController<IBannerAdResult>".
std::string GetTypeLabel(const Engine::TypeInfo* type);

// The registered class made from the generic definition `definition` with the one argument
// `argument`; null when `definition` is no one-parameter definition or has no class for it.
const Engine::TypeInfo* FindClosedType(const Engine::TypeInfo& definition, const Engine::TypeInfo& argument);
// The same for a definition named by its full name ("Vantrel.Advertisements.AdUnitController`1").
const Engine::TypeInfo* FindClosedType(std::string_view definitionName, const Engine::TypeInfo& argument);

} // namespace Vantrel::Advertisements
