#include "framework/kernel/config/ConfigTools.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Gzip.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Resources.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/JsonConfigNode.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/json/InvalidJsonFormatException.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonProperty.h"
#include "framework/kernel/json/schema/JsonDisableRemoteChangesAttribute.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/CryptographyUtility.h"

#include <any>
#include <exception>
#include <vector>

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
        const auto patch = Json::GetPropertyTreeFromJson(*text, Json::MaxOutsideDocumentBytes);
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
    if (!state.lastLoadedConfig || forceReload) state.lastLoadedConfig = LoadConfigFromFile();
    return state.lastLoadedConfig;
}

std::shared_ptr<Config> ConfigTools::LoadConfigFromFile() {
    try {
        return LoadConfig(LoadConfigText(false));
    } catch (const std::exception& error) {
        // The application still starts, on every default.
        Error(std::string("The configuration could not be loaded and its defaults are used: ") +
              error.what());
        return std::make_shared<Config>();
    }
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
    std::string reason;
    const auto decompressed = Engine::Gzip::Decompress(*bytes, MaxDecompressedConfigBytes, &reason);
    if (!decompressed) {
        Error("Local config could not be decompressed: " + reason + ".");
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

namespace {

using Serialization::Json::JsonObjectType;
using Serialization::Json::JsonProperty;
using Serialization::JsonSchema::JsonDisableRemoteChangesAttribute;

std::shared_ptr<JsonProperty> NullLeaf() {
    return std::make_shared<JsonProperty>("null", JsonObjectType::Null);
}

bool IsNullLeaf(const PropertyTree::PropertyPtr& leaf) {
    const auto* json = dynamic_cast<const JsonProperty*>(leaf.get());
    return json != nullptr && json->ObjectType == JsonObjectType::Null;
}

// Drops from `patch` the members that name fields marked JsonDisableRemoteChanges, nested ones included.
void StripProtectedFields(PropertyTree& patch, const Engine::TypeInfo& type) {
    for (const Engine::FieldInfo* field : type.Fields()) {
        if (field->IsStatic()) continue;
        if (field->Attributes().Has<JsonDisableRemoteChangesAttribute>()) {
            if (patch.Properties().Find(field->Name()) != nullptr) patch.RemoveProperty(field->Name());
            if (patch.PropertyTrees().Find(field->Name()) != nullptr) patch.RemovePropertyTree(field->Name());
            continue;
        }
        const Engine::TypeInfo* fieldType = field->FieldType();
        if (fieldType == nullptr || fieldType->Kind() != Engine::TypeKind::Class) continue;
        if (const auto* nested = patch.PropertyTrees().Find(field->Name()))
            StripProtectedFields(**nested, *fieldType);
    }
}

// The node classes that read the section under `key`.
std::vector<const Engine::TypeInfo*> NodeTypesOf(std::string_view key) {
    std::vector<const Engine::TypeInfo*> found;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    if (const Engine::TypeInfo* nodeBase = registry.Get<ConfigNode>()) {
        for (const Engine::TypeInfo* type : registry.InheritorsOf(*nodeBase)) {
            if (!type->CanCreateInstance()) continue;
            const auto node = type->CreateAs<ConfigNode>();
            if (node && node->Key() == key) found.push_back(type);
        }
    }
    if (const Engine::TypeInfo* jsonBase = registry.Get<JsonConfigNode>()) {
        for (const Engine::TypeInfo* type : registry.InheritorsOf(*jsonBase)) {
            if (JsonConfigNode::GetConfigKey(*type) == key) found.push_back(type);
        }
    }
    return found;
}

void StripProtectedFields(PropertyTree& patch) {
    for (const auto& [key, section] : patch.PropertyTrees()) {
        for (const Engine::TypeInfo* type : NodeTypesOf(key))
            StripProtectedFields(*section, *type);
    }
}

// The paths of `counterPatch` that recorded a key as absent and that `patch` does not set again:
// undoing must remove them rather than store the text "null".
void CollectRemovals(const PropertyTree& counterPatch, const PropertyTree* patch, const std::string& prefix,
                     std::vector<std::string>& removals) {
    for (const auto& [key, leaf] : counterPatch.Properties()) {
        const bool setAgain = patch != nullptr && (patch->Properties().Find(key) != nullptr ||
                                                   patch->PropertyTrees().Find(key) != nullptr);
        if (IsNullLeaf(leaf) && !setAgain) removals.push_back(prefix + std::string(key));
    }
    for (const auto& [key, tree] : counterPatch.PropertyTrees()) {
        const PropertyTree* patchTree = nullptr;
        if (patch != nullptr) {
            if (const auto* found = patch->PropertyTrees().Find(key)) patchTree = found->get();
            if (patch->Properties().Find(key) != nullptr) continue; // the new patch replaces the whole entry
        }
        CollectRemovals(*tree, patchTree, prefix + std::string(key) + "/", removals);
    }
}

// Removes the entry at a "/" path (a leaf or a sub-tree).
void RemoveAt(PropertyTree& tree, std::string_view path) {
    PropertyTree* level = &tree;
    while (true) {
        const auto slash = path.find('/');
        if (slash == std::string_view::npos) break;
        const auto* next = level->PropertyTrees().Find(path.substr(0, slash));
        if (next == nullptr) return;
        level = next->get();
        path.remove_prefix(slash + 1);
    }
    if (level->Properties().Find(path) != nullptr) level->RemoveProperty(path);
    if (level->PropertyTrees().Find(path) != nullptr) level->RemovePropertyTree(path);
}

std::optional<std::string> ReadStored(std::string_view name) {
    try {
        return FileUtility::ReadTextFile(name, ConfigTools::ConfigTargetDirectory);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool WriteStored(std::string_view name, std::string_view text) {
    try {
        return FileUtility::WriteTextFile(name, text, ConfigTools::ConfigTargetDirectory);
    } catch (const std::exception&) {
        return false;
    }
}

void RestoreStored(std::string_view name, const std::optional<std::string>& previous) {
    try {
        if (previous) {
            FileUtility::WriteTextFile(name, *previous, ConfigTools::ConfigTargetDirectory);
        } else {
            FileUtility::DeleteFile(name, ConfigTools::ConfigTargetDirectory);
        }
    } catch (const std::exception&) {
    }
}

// Stores the patch, its counter-patch and their preference keys as one unit: when a write fails, the
// files written so far are put back, so the stored patch always matches its counter-patch.
void SavePatch(const std::string& counterPatchText, std::string_view patchText, const std::string& patchId) {
    const auto previousCounterPatch = ReadStored(ConfigTools::LastCounterPatchFilename);
    const auto previousPatch = ReadStored(ConfigTools::LastPatchFilename);
    const bool saved = WriteStored(ConfigTools::LastCounterPatchFilename, counterPatchText) &&
                       WriteStored(ConfigTools::LastPatchFilename, patchText);
    if (!saved) {
        RestoreStored(ConfigTools::LastCounterPatchFilename, previousCounterPatch);
        RestoreStored(ConfigTools::LastPatchFilename, previousPatch);
        Error("Could not save patch on the disk because of I/O Exception");
        return;
    }
    Preferences().SetString(ConfigTools::LastPatchIdKey, patchId);
    Preferences().SetString(ConfigTools::PatchedConfigHashKey, ConfigTools::GetConfigHash());
}

} // namespace

std::shared_ptr<PropertyTree> ConfigTools::ThreeWayMerge(const PropertyTree& source,
                                                         const PropertyTree* firstCheck,
                                                         const PropertyTree* secondCheck) {
    auto result = std::make_shared<PropertyTree>();
    for (const auto& [key, sourceTree] : source.PropertyTrees()) {
        const auto* first = firstCheck ? firstCheck->PropertyTrees().Find(key) : nullptr;
        const auto* second = secondCheck ? secondCheck->PropertyTrees().Find(key) : nullptr;
        if (first == nullptr && second == nullptr) {
            result->AddProperty(key, NullLeaf());
        } else {
            result->AddPropertyTree(key, ThreeWayMerge(*sourceTree, first ? first->get() : nullptr,
                                                       second ? second->get() : nullptr));
        }
    }
    for (const auto& [key, sourceLeaf] : source.Properties()) {
        if (const auto* first = firstCheck ? firstCheck->Properties().Find(key) : nullptr) {
            result->AddProperty(key, *first);
        } else if (const auto* second = secondCheck ? secondCheck->Properties().Find(key) : nullptr) {
            result->AddProperty(key, *second);
        } else {
            result->AddProperty(key, NullLeaf());
        }
    }
    return result;
}

void ConfigTools::ApplyPatch(std::string_view patchText, bool permanent) {
    Config* config = Core::Config();
    if (config == nullptr) {
        Error("Unable to apply patch. No configuration is loaded.");
        return;
    }
    ApplyPatch(*config, patchText, permanent);
}

void ConfigTools::ApplyPatch(Config& config, std::string_view patchText, bool permanent) {
    const std::string patchId = Utility::CryptographyUtility::MD5(patchText);
    const std::string lastPatchId = Preferences().GetString(LastPatchIdKey, "");
    if (!lastPatchId.empty() && lastPatchId == patchId &&
        FileUtility::FileExists(LastPatchFilename, ConfigTargetDirectory)) {
        Info("New patch is identical to currently applied one");
        return;
    }
    std::shared_ptr<PropertyTree> patch;
    try {
        patch = Json::GetPropertyTreeFromJson(patchText, Json::MaxOutsideDocumentBytes);
    } catch (const InvalidJsonFormatException& error) {
        Error(std::string("Unable to apply patch. Invalid json format. Details in exception:\n") +
              error.what());
        return;
    }
    StripProtectedFields(*patch);

    const std::string expectedHash = GetConfigHash();
    if (FileUtility::FileExists(LastPatchFilename, ConfigTargetDirectory) &&
        Preferences().GetString(PatchedConfigHashKey, "") == expectedHash) {
        const auto counterPatchText = ReadStored(LastCounterPatchFilename);
        if (counterPatchText && !counterPatchText->empty()) {
            std::shared_ptr<PropertyTree> oldCounterPatch;
            try {
                oldCounterPatch =
                    Json::GetPropertyTreeFromJson(*counterPatchText, Json::MaxOutsideDocumentBytes);
            } catch (const InvalidJsonFormatException& error) {
                Error(std::string("Unable to apply patch. Invalid json format. Details in exception:\n") +
                      error.what());
                return;
            }
            if (permanent) {
                const auto counterPatch = ThreeWayMerge(*patch, oldCounterPatch.get(), &config);
                SavePatch(Json::GetJsonFromPropertyTree(*counterPatch), patchText, patchId);
            }
            std::vector<std::string> removals;
            CollectRemovals(*oldCounterPatch, patch.get(), "", removals);
            for (const std::string& path : removals)
                RemoveAt(*oldCounterPatch, path);
            oldCounterPatch->Update(*patch);
            config.Update(*oldCounterPatch);
            config.ResetRemovedValues(removals);
            for (const std::string& path : removals)
                RemoveAt(config, path);
            return;
        }
        // Without the values the stored patch replaced it cannot be undone; rather than refusing every
        // later patch, the stored state is forgotten and the new patch applies over the current values.
        Warning("Can't load last patch's counter-patch. The stored patch is discarded and the new patch is "
                "applied over the current configuration.");
        DeleteLastConfigPatch();
        Preferences().SetString(PatchedConfigHashKey, "");
    }
    if (permanent) {
        const auto counterPatch = ThreeWayMerge(*patch, &config, &config);
        SavePatch(Json::GetJsonFromPropertyTree(*counterPatch), patchText, patchId);
    }
    config.Update(*patch);
}

} // namespace Vantrel::Config
