/*
 * Implements the notice of a remote change and the section key of nodes that exist only as JSON.
 * The key is the type's qualified name as shortened by ReflectionUtility, so a type with another
 * name looks for another section.
 */
#include "framework/kernel/config/JsonConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/utility/ReflectionUtility.h"

namespace Vantrel::Config {

ENGINE_REFLECT_BASES(JsonConfigNode, "Vantrel.Config.JsonConfigNode",
                     BASES(IExternalUpdateController, IExternalUpdateNotifier));

void JsonConfigNode::NotifyUpdatedExternally() {
    // The node's own override runs first, so outside handlers meet a node that has already
    // reacted.
    OnContentExternallyUpdated();
    UpdatedExternally();
}

std::string JsonConfigNode::GetTypeName(const Engine::TypeInfo& type) {
    return Utility::ReflectionUtility::StripAssemblyFullyQualifiedTypeName(type.QualifiedName());
}

std::string JsonConfigNode::GetConfigKey(const Engine::TypeInfo& type) {
    return GetTypeName(type);
}

std::string JsonConfigNode::GetConfigKey(std::string_view configTypeName) {
    return std::string(configTypeName);
}

} // namespace Vantrel::Config
