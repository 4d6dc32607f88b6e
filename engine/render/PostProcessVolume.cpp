/*
 * Keeps a list of enabled volumes in each world and manages whether a volume's profile is shared
 * or its own. Enabling adds a volume to the list, disabling or destroying removes it, and active()
 * hands the list to its readers.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"

#include "engine/core/World.h"
#include "engine/render/PostProcessProfile.h"

#include <algorithm>

namespace Engine {
namespace {

// The world's enabled volumes.
struct VolumeList {
    explicit VolumeList(World&) {}
    std::vector<PostProcessVolume*> volumes;
};

} // namespace

PostProcessVolume::PostProcessVolume() {
    SetName("PostProcessVolume");
}

// The world or its list may not exist at this point, so both are checked and neither is created.
PostProcessVolume::~PostProcessVolume() {
    if (World::HasCurrent())
        if (auto* list = World::Current().FindExtension<VolumeList>()) std::erase(list->volumes, this);
}

void PostProcessVolume::OnEnable() {
    auto& volumes = World::Current().Extension<VolumeList>().volumes;
    // A volume listed twice would be blended twice.
    if (std::find(volumes.begin(), volumes.end(), this) == volumes.end()) volumes.push_back(this);
}

void PostProcessVolume::OnDisable() {
    if (auto* list = World::Current().FindExtension<VolumeList>()) std::erase(list->volumes, this);
}

// This is the live list, not a copy: enabling or disabling a volume while looping over it
// invalidates the loop.
const std::vector<PostProcessVolume*>& PostProcessVolume::active() {
    return World::Current().Extension<VolumeList>().volumes;
}

void PostProcessVolume::SetSharedProfile(std::shared_ptr<PostProcessProfile> value) {
    _profile = std::move(value);
    _ownProfile = false;
}

// Copies the shared profile once, so edits stay with this volume; without a profile it starts from
// defaults, with all effects disabled.
std::shared_ptr<PostProcessProfile> PostProcessVolume::profile() {
    if (!_ownProfile) {
        _profile = _profile ? std::make_shared<PostProcessProfile>(*_profile)
                            : std::make_shared<PostProcessProfile>();
        _ownProfile = true;
    }
    return _profile;
}

// The given profile counts as the volume's own, so profile() returns it without copying.
void PostProcessVolume::SetProfile(std::shared_ptr<PostProcessProfile> value) {
    _profile = std::move(value);
    _ownProfile = true;
}

ENGINE_REFLECT_BASES(PostProcessVolume, "Engine.PostProcessVolume", BASES(Component),
                     SERIALIZED_FIELD(_isGlobal), SERIALIZED_FIELD(_priority), SERIALIZED_FIELD(_weight),
                     SERIALIZED_FIELD(_profile));

} // namespace Engine
