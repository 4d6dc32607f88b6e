#pragma once

#include "engine/core/Event.h"
#include "engine/core/IDeserializationCallback.h"
#include "framework/kernel/config/GoogleSheetsCache.h"
#include "framework/kernel/config/IExternalUpdateController.h"
#include "framework/kernel/config/IExternalUpdateNotifier.h"

#include <string>

namespace Vantrel::Config {

// The typed view of one section of the configuration document. A node class declares the section's
// settings as fields whose initializers are their defaults, returns the section's key from Key() and
// registers its fields (with BASES(Vantrel::Config::ConfigNode)) so that the document can fill them.
class ConfigNode : public IExternalUpdateController,
                   public IExternalUpdateNotifier,
                   public Engine::IDeserializationCallback {
public:
    // Kept for older subscribers: adding and removing handlers does nothing, and it is never raised.
    struct IgnoredEvent {
        template <class H> IgnoredEvent& operator+=(const H&) { return *this; }
        template <class H> IgnoredEvent& operator-=(const H&) { return *this; }
    };

    bool useThisConfig = true;        // authoring flag; not read at run time
    bool isUpToDateWithConfig = true; // authoring flag
    GoogleSheetsCache googleSheetsCache;

    // Raised after a remote patch changed this node in place.
    Engine::Event<> UpdatedExternally;
    IgnoredEvent ContainerUpdated;

    ConfigNode() = default;
    ~ConfigNode() override = default;
    ConfigNode(const ConfigNode&) = delete;
    ConfigNode& operator=(const ConfigNode&) = delete;

    // The section's key in the document.
    virtual std::string Key() const = 0;
    virtual bool SupportsCache() const { return true; }
    virtual bool SupportsGoogleSheets() const { return false; }
    virtual void OnWillSerialize() {}
    // Called by the reader once the fields were filled.
    void OnDeserialization(const void*) override {}
    virtual bool IsValid() const { return true; }
    // Repairs the settings; true when anything changed.
    virtual bool Validate() { return false; }
    virtual void OnOwnerContainerUpdated() {}
    // Override to react to a remote change; runs before the UpdatedExternally handlers.
    virtual void OnContentExternallyUpdated() {}
    bool WantsExternalUpdates() const override { return true; }

    void NotifyUpdatedExternally() override;
};

} // namespace Vantrel::Config
