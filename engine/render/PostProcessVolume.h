#pragma once
// A post-processing volume: its profile's effects apply to the cameras whose PostProcessLayer takes
// the volume's layer. Volumes act everywhere (no local shapes); several blend in order of priority,
// each by its weight.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"

#include <memory>
#include <vector>

namespace Engine {

class PostProcessProfile;

class PostProcessVolume final : public Component {
public:
    PostProcessVolume();
    ~PostProcessVolume() override;

    bool isGlobal() const { return _isGlobal; }
    void SetIsGlobal(bool value) { _isGlobal = value; }
    float priority() const { return _priority; }
    void SetPriority(float value) { _priority = value; }
    float weight() const { return _weight; }
    void SetWeight(float value) { _weight = value; }

    // The profile shared with other volumes; profile() gives this volume its own copy on first use.
    const std::shared_ptr<PostProcessProfile>& sharedProfile() const { return _profile; }
    void SetSharedProfile(std::shared_ptr<PostProcessProfile> value);
    std::shared_ptr<PostProcessProfile> profile();
    void SetProfile(std::shared_ptr<PostProcessProfile> value);

    // The enabled volumes of the current world.
    static const std::vector<PostProcessVolume*>& active();

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_REFLECT_ACCESS(PostProcessVolume);
    bool _isGlobal = true;
    float _priority = 0.0f;
    float _weight = 1.0f;
    std::shared_ptr<PostProcessProfile> _profile;
    bool _ownProfile = false;
};

} // namespace Engine
