#pragma once

#include <string>

namespace Vantrel {

// The engine's paths and batch-mode flag, copied once at load so that kernel code on any thread reads
// them without touching the engine. The setters let tests and tools point them elsewhere.
class Application {
public:
    // Copies the data, persistent-data, temporary-cache and streaming-assets paths and the batch-mode
    // flag from the engine. Runs at load, before the first scene; reading a value before that takes the
    // copies first.
    static void CacheRuntimeValues();

    static bool IsBatchMode();
    static void SetIsBatchMode(bool value);
    static std::string DataPath();
    static void SetDataPath(std::string value);
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string value);
    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(std::string value);
    static std::string StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string value);
};

} // namespace Vantrel
