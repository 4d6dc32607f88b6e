#pragma once

#include "framework/kernel/config/Config.h"
#include "framework/kernel/files/TargetDirectory.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Config {

// Loads the packaged configuration document (plain JSON, or its gzip form when the plain one is not
// packaged), checks it against the digest the build recorded, re-applies the remote patch stored for
// this build and keeps the result for the process. Main thread only.
class ConfigTools {
public:
    static constexpr std::string_view RelativeConfigPath = "Core/config.json";
    static constexpr std::string_view RelativeCompressedConfigPath = "Core/compressed_config.bytes";
    static constexpr std::string_view LastPatchFilename = "lastPatch.json";
    static constexpr std::string_view LastCounterPatchFilename = "lastCounterPatch.json";
    static constexpr std::string_view LastPatchIdKey = "Core_LastPatchId";
    static constexpr std::string_view PatchedConfigHashKey = "Core_PatchedConfigHash";
    static constexpr Utility::TargetDirectory ConfigTargetDirectory =
        Utility::TargetDirectory::PersistentDataPath;
    static constexpr std::string_view DecompressedCachedConfigFilename = "cached_config.json";
    // The most bytes the compressed document may inflate to; a larger one is refused.
    static constexpr std::size_t MaxDecompressedConfigBytes = std::size_t{32} << 20;
    // The reflected class whose static "HashValue" holds the build's digest of the packaged document.
    static constexpr std::string_view ConfigHashTypeName = "Vantrel.Data.Config.ConfigHash";

    // The kept document, loaded on the first call (or again when forced).
    static std::shared_ptr<Config> LoadConfig(bool forceReload = false);
    // A fresh document from the packaged text; the kept one stays.
    static std::shared_ptr<Config> LoadConfigFromFile();
    static void ResetConfigCache();
    // A document from the text, with the stored patch of this build applied. No text, or text that is
    // not valid JSON (logged), gives an empty document: every node then reads as its defaults.
    static std::shared_ptr<Config> LoadConfig(const std::optional<std::string>& configText);
    // Keeps literal text from being taken for the bool overload.
    static std::shared_ptr<Config> LoadConfig(const char* configText) {
        return LoadConfig(configText ? std::optional<std::string>(configText) : std::nullopt);
    }

    // The packaged text: plain first, else the compressed form; none when neither is packaged.
    // `checkStreamingAssets` first takes "Core/config.json" from the streaming assets when it is there.
    static std::optional<std::string> LoadConfigText(bool checkStreamingAssets = false);
    static bool TryLoadConfigTextFromFile(std::string& text);
    static bool TryLoadCompressedConfigTextFromFile(std::string& text);

    // The build's digest of the packaged text; empty when the game records none.
    static std::string GetConfigHash();
    static bool ValidateHash(std::string_view text);
    static std::string GetChecksum(std::string_view data);
    // Forgets the stored patch: its two files and its identifier.
    static void DeleteLastConfigPatch();

    // Whether the packaged text last loaded matched the build's digest.
    static bool IsConfigFileUnchanged();
    static void SetIsConfigFileUnchanged(bool value);
    static bool IsHashValid() { return IsConfigFileUnchanged(); }

    static const std::shared_ptr<Config>& lastLoadedConfig();

    // Merges a remote patch (JSON in the document's shape, only the keys to change) into Core's
    // document; a permanent one is also stored with its counter-patch, so that it is applied again at
    // the next start and undone exactly when a different patch arrives. Problems are logged. Fields
    // marked JsonDisableRemoteChanges keep their values.
    static void ApplyPatch(std::string_view patchText, bool permanent);
    // The same on a given document.
    static void ApplyPatch(Config& config, std::string_view patchText, bool permanent);
    // The counter-patch of `source`: its keys with the values they have in `firstCheck`, else in
    // `secondCheck`, else a JSON null. Either check tree may be null.
    static std::shared_ptr<PropertyTree> ThreeWayMerge(const PropertyTree& source,
                                                       const PropertyTree* firstCheck,
                                                       const PropertyTree* secondCheck);
};

} // namespace Vantrel::Config
