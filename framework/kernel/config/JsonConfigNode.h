#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/config/IExternalUpdateController.h"
#include "framework/kernel/config/IExternalUpdateNotifier.h"

#include <string>
#include <string_view>

namespace Vantrel::Config {

// A configuration node that exists only as JSON. Its section is found in the document under its type
// name ("Full.Name, module"), so that it needs no key of its own.
class JsonConfigNode : public IExternalUpdateController, public IExternalUpdateNotifier {
public:
    // Raised after a remote patch changed this node in place.
    Engine::Event<> UpdatedExternally;

    JsonConfigNode() = default;
    ~JsonConfigNode() override = default;
    JsonConfigNode(const JsonConfigNode&) = delete;
    JsonConfigNode& operator=(const JsonConfigNode&) = delete;

    bool WantsExternalUpdates() const override { return true; }
    // Override to react to a remote change; runs before the UpdatedExternally handlers.
    virtual void OnContentExternallyUpdated() {}
    void NotifyUpdatedExternally() override;

    // The type's full name, a comma, a blank and its module: the same for every build of the module.
    static std::string GetTypeName(const Engine::TypeInfo& type);
    static std::string GetConfigKey(const Engine::TypeInfo& type);
    // A name given as text is already the key.
    static std::string GetConfigKey(std::string_view configTypeName);
    // Empty when T is not reflected.
    template <class T> static std::string GetConfigKey() {
        const Engine::TypeInfo* type = Engine::TypeOf<T>();
        return type ? GetConfigKey(*type) : std::string();
    }
};

} // namespace Vantrel::Config
