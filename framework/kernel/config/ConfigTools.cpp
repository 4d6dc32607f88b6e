#include "framework/kernel/config/ConfigTools.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Gzip.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/json/InvalidJsonFormatException.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/CryptographyUtility.h"

#include <any>

namespace Vantrel::Config {
namespace {

using Serialization::Json::InvalidJsonFormatException;
using Serialization::Json::Json;
using Utility::FileUtility;

struct ToolsState {
    std::shared_ptr<Config> lastLoadedConfig;
    bool isConfigFileUnchanged = false;
};

ToolsState& State() {
    static ToolsState state;
    return state;
}

// The document is loaded before the logger may exist: until then its lines go to the engine console.
void Info(FilteredLogger::LogMessage message) {
    if (Log::IsCreated()) {
        Log::Info(message);
    } else {
        Engine::Debug::Log(message.Text());
    }
}

void Warning(FilteredLogger::LogMessage message) {
    if (Log::IsCreated()) {
        Log::Warning(message);
    } else {
        Engine::Debug::LogWarning(message.Text());
    }
}

void Error(FilteredLogger::LogMessage message) {
    if (Log::IsCreated()) {
        Log::Error(message);
    } else {
        Engine::Debug::LogError(message.Text());
    }
}

// A resource path without its extension, as resources are loaded.
std::string_view WithoutExtension(std::string_view path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

Engine::PreferenceStore& Preferences() {
    return Engine::PreferenceStore::Default();
}

// Reads the stored patch; a patch made for another build, or one that cannot be read, is discarded.
void ApplyStoredPatch(Config& config) {
    const std::string expected = ConfigTools::GetConfigHash();
    if (expected != Preferences().GetString(ConfigTools::PatchedConfigHashKey, "")) {
        Preferences().SetString(ConfigTools::PatchedConfigHashKey, "");
        Preferences().SetString(ConfigTools::LastPatchIdKey, "");
        FileUtility::DeleteFile(ConfigTools::LastPatchFilename, ConfigTools::ConfigTargetDirectory);
        FileUtility::DeleteFile(ConfigTools::LastCounterPatchFilename, ConfigTools::ConfigTargetDirectory);
        return;
    }
    const auto text =
        FileUtility::ReadTextFile(ConfigTools::LastPatchFilename, ConfigTools::ConfigTargetDirectory);
    if (!text || text->empty()) return;
    try {
        const auto patch = Json::GetPropertyTreeFromJson(*text);
        config.Update(*patch);
    } catch (const InvalidJsonFormatException& error) {
        Warning(std::string("The stored configuration patch is not valid JSON and is discarded: ") +
                error.what());
        Preferences().SetString(ConfigTools::PatchedConfigHashKey, "");
        ConfigTools::DeleteLastConfigPatch();
    }
}

} // namespace

std::shared_ptr<Config> ConfigTools::LoadConfig(bool forceReload) {
    ToolsState& state = State();
    if (!state.lastLoadedConfig || forceReload) state.lastLoadedConfig = LoadConfig(LoadConfigText(false));
    return state.lastLoadedConfig;
}

std::shared_ptr<Config> ConfigTools::LoadConfigFromFile() {
    return LoadConfig(LoadConfigText(false));
}

void ConfigTools::ResetConfigCache() {
    State().lastLoadedConfig.reset();
}

std::shared_ptr<Config> ConfigTools::LoadConfig(const std::optional<std::string>& configText) {
    if (!configText) return std::make_shared<Config>();
    std::shared_ptr<Config> config;
    try {
        config = std::make_shared<Config>(*Json::GetPropertyTreeFromJson(*configText));
    } catch (const InvalidJsonFormatException& error) {
        // A broken document must not stop the application: it starts with every default instead.
        Error("Corrupted config file. Check config.json.");
        Error(error.what());
        return std::make_shared<Config>();
    }
    if (FileUtility::FileExists(LastPatchFilename, ConfigTargetDirectory)) ApplyStoredPatch(*config);
    return config;
}

std::optional<std::string> ConfigTools::LoadConfigText(bool checkStreamingAssets) {
    if (checkStreamingAssets &&
        FileUtility::FileExists(RelativeConfigPath, Utility::TargetDirectory::StreamingAssets)) {
        if (auto text =
                FileUtility::ReadTextFile(RelativeConfigPath, Utility::TargetDirectory::StreamingAssets))
            return text;
    }
    std::string text;
    if (!TryLoadConfigTextFromFile(text)) {
        Warning("Could not load local Config");
        if (!TryLoadCompressedConfigTextFromFile(text)) return std::nullopt;
    }
    SetIsConfigFileUnchanged(ValidateHash(text));
    return text;
}

bool ConfigTools::TryLoadConfigTextFromFile(std::string& text) {
    auto loaded = Engine::Resources::LoadText(WithoutExtension(RelativeConfigPath));
    if (!loaded || loaded->empty()) return false;
    text = std::move(*loaded);
    return true;
}

bool ConfigTools::TryLoadCompressedConfigTextFromFile(std::string& text) {
    const auto bytes = Engine::Resources::LoadBytes(WithoutExtension(RelativeCompressedConfigPath));
    if (!bytes) {
        Warning("Local config not found");
        return false;
    }
    if (bytes->empty()) {
        Warning("Local config is empty");
        return false;
    }
    const auto decompressed = Engine::Gzip::Decompress(*bytes);
    if (!decompressed) {
        Error("Local config could not be decompressed: it is not gzip data.");
        return false;
    }
    std::string_view decoded(reinterpret_cast<const char*>(decompressed->data()), decompressed->size());
    if (decoded.starts_with("\xEF\xBB\xBF")) decoded.remove_prefix(3);
    text.assign(decoded);
    Info("Loaded local config from compressed file.");
    return true;
}

std::string ConfigTools::GetConfigHash() {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(ConfigHashTypeName);
    if (type == nullptr) return {};
    for (const Engine::FieldInfo* field : type->StaticFields()) {
        if (field->Name() != "HashValue") continue;
        const std::any value = field->Get(nullptr);
        if (const auto* text = std::any_cast<std::string>(&value)) return *text;
        if (const auto* text = std::any_cast<std::string_view>(&value)) return std::string(*text);
        if (const auto* text = std::any_cast<const char*>(&value))
            return *text ? std::string(*text) : std::string();
    }
    return {};
}

bool ConfigTools::ValidateHash(std::string_view text) {
    return Utility::CryptographyUtility::MD5(text) == GetConfigHash();
}

std::string ConfigTools::GetChecksum(std::string_view data) {
    return Utility::CryptographyUtility::MD5(data);
}

void ConfigTools::DeleteLastConfigPatch() {
    FileUtility::DeleteFile(LastPatchFilename, ConfigTargetDirectory);
    FileUtility::DeleteFile(LastCounterPatchFilename, ConfigTargetDirectory);
    Preferences().SetString(LastPatchIdKey, "");
}

bool ConfigTools::IsConfigFileUnchanged() {
    return State().isConfigFileUnchanged;
}

void ConfigTools::SetIsConfigFileUnchanged(bool value) {
    State().isConfigFileUnchanged = value;
}

const std::shared_ptr<Config>& ConfigTools::lastLoadedConfig() {
    return State().lastLoadedConfig;
}

} // namespace Vantrel::Config
