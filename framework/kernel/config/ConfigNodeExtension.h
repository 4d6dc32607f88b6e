#pragma once

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Config {

class ConfigNode;

// Authoring-time additions to a node type, merged into a node when it is exported.
class ConfigNodeExtension {
public:
    virtual ~ConfigNodeExtension() = default;

    // The node type this extends.
    virtual const Engine::TypeInfo* ExtendedType() const = 0;
    virtual void MergeTo(ConfigNode& node) = 0;
};

} // namespace Vantrel::Config
