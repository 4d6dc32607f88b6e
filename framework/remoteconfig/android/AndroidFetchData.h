#pragma once

#include "engine/device/JavaObject.h"

#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Firebase {

// One fetch result or real-time update as the Java wrapper reports it.
struct AndroidFetchData {
    bool Fetched = false;
    std::vector<std::pair<std::string, std::string>> ChangedEntries; // in Java order
    std::vector<std::string> RemovedKeys;
    std::vector<std::string> ChangedKeys; // the keys of ChangedEntries, in the same order

    // Reads a Java fetch-data object: the field "fetched", the lists of "getChangedEntries" (elements
    // with the fields "key" and "value") and "getRemovedEntries" (texts, or null). Throws
    // std::runtime_error (or the stand-in's JavaException) when the object cannot be read.
    static AndroidFetchData FromJava(const Engine::JavaObject& fetchData);
};

} // namespace Vantrel::Firebase
