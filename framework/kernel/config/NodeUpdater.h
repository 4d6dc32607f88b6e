#pragma once

#include "framework/kernel/PropertyTree.h"

#include <string_view>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Config {

// Changes a live configuration object in place from one level of a merged patch, so that whoever
// holds the object sees the new values, then tells the object (IExternalUpdateNotifier). An object
// that answers WantsExternalUpdates() false is left alone. Members of the patch that name no field
// are logged and skipped; a value that does not convert leaves its field as it was.
//
// A nested object is updated in place the same way. Other nested values (list items, dictionary
// entries) are rebuilt from their JSON form with the patch applied: lists grow to the highest index the patch names, padded with default
// values; arrays never grow; dictionaries only change the entries they hold.
class NodeUpdater {
public:
    // `object` points to an object of `type`, the type it was created as.
    static void Update(void* object, const Engine::TypeInfo& type, const PropertyTree& patch);
    // Gives the field at `path` (field names or aliases joined by "/"; empty: every field) the value
    // that a new object declares, for a value that left the document; then tells the object.
    static void Reset(void* object, const Engine::TypeInfo& type, std::string_view path);
};

} // namespace Vantrel::Config
