#pragma once

#include <span>
#include <string>
#include <string_view>

namespace Engine {

// The kinds of packaged resources. A resource path has no extension; each kind looks for the files its
// extensions name, so the same path can hold resources of different kinds.
enum class ResourceKind {
    Text, // read as text or as bytes
    Texture,
    Mesh,
    AudioClip,
    Prefab,
    Font,
    AnimationClip,
};

// The file extensions of a kind, in lookup order (the first file found wins).
std::span<const std::string_view> ResourceKindExtensions(ResourceKind kind);
std::string_view ResourceKindName(ResourceKind kind);

} // namespace Engine
