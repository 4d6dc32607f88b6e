/*
 * Maps each resource kind to its file extensions and to a printable name. Both functions are plain
 * switches over the enum, and the extension lists sit in constant arrays, so the returned views
 * stay valid for the whole run and nothing is allocated. A new kind needs a case in both.
 */
#include "engine/io/ResourceKind.h"

#include <array>

namespace Engine {
namespace {

// Every resource file extension the engine knows, in one table.
constexpr std::array<std::string_view, 8> TextExtensions{".json", ".txt",  ".bytes", ".xml",
                                                         ".csv",  ".yaml", ".html",  ".htm"};
constexpr std::array<std::string_view, 3> TextureExtensions{".png", ".jpg", ".jpeg"};
constexpr std::array<std::string_view, 2> MeshExtensions{".mesh.json", ".obj"};
constexpr std::array<std::string_view, 2> AudioClipExtensions{".ogg", ".wav"};
// The order matters as the first match wins: for a path ending in door, door.prefab.json is tried
// before door.json. Text lists .json too, so door.json can answer for either kind.
constexpr std::array<std::string_view, 2> PrefabExtensions{".prefab.json", ".json"};
constexpr std::array<std::string_view, 3> FontExtensions{".ttf", ".otf", ".ttc"};
constexpr std::array<std::string_view, 1> AnimationClipExtensions{".anim.json"};

} // namespace

std::span<const std::string_view> ResourceKindExtensions(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Text:
        return TextExtensions;
    case ResourceKind::Texture:
        return TextureExtensions;
    case ResourceKind::Mesh:
        return MeshExtensions;
    case ResourceKind::AudioClip:
        return AudioClipExtensions;
    case ResourceKind::Prefab:
        return PrefabExtensions;
    case ResourceKind::Font:
        return FontExtensions;
    case ResourceKind::AnimationClip:
        return AnimationClipExtensions;
    }
    // Reached only by a value outside the enum, which gets an empty list and so matches no file.
    return {};
}

std::string_view ResourceKindName(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Text:
        return "Text";
    case ResourceKind::Texture:
        return "Texture";
    case ResourceKind::Mesh:
        return "Mesh";
    case ResourceKind::AudioClip:
        return "AudioClip";
    case ResourceKind::Prefab:
        return "Prefab";
    case ResourceKind::Font:
        return "Font";
    case ResourceKind::AnimationClip:
        return "AnimationClip";
    }
    return "Unknown";
}

} // namespace Engine
