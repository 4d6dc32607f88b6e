#pragma once
// Render assets held by shared pointer are resource references in scene, prefab and configuration
// files: a field of type std::shared_ptr<Mesh> reads and writes as {"resource": "path"}.
#include "engine/core/ReferenceTraits.h"

#include <memory>
#include <type_traits>

namespace Engine {

class AnimationClip;
class Material;
class Mesh;
class PostProcessProfile;
class RenderTexture;
class Shader;
class Sprite;
class Texture;
class Texture2D;

template <class T> struct IsRenderResource : std::false_type {};
template <> struct IsRenderResource<Mesh> : std::true_type {};
template <> struct IsRenderResource<Material> : std::true_type {};
template <> struct IsRenderResource<Shader> : std::true_type {};
template <> struct IsRenderResource<Texture> : std::true_type {};
template <> struct IsRenderResource<Texture2D> : std::true_type {};
template <> struct IsRenderResource<RenderTexture> : std::true_type {};
template <> struct IsRenderResource<Sprite> : std::true_type {};
template <> struct IsRenderResource<PostProcessProfile> : std::true_type {};
template <> struct IsRenderResource<AnimationClip> : std::true_type {};

template <class T>
requires IsRenderResource<T>::value struct ResourceReferenceTraits<std::shared_ptr<T>> {
    using Target = T;
    static T* Pointer(const std::shared_ptr<T>& handle) { return handle.get(); }
    // Resolved resources are owned by shared pointers (the resource cache), so they can be shared.
    static std::shared_ptr<T> FromPointer(T* resource) {
        if (!resource) return nullptr;
        return std::static_pointer_cast<T>(resource->shared_from_this());
    }
};

} // namespace Engine
