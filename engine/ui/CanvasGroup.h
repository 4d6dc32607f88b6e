#pragma once
// Settings for a whole branch of the UI: its opacity (multiplied into every graphic below), whether its
// controls can be used, and whether it takes pointer hits at all (false lets touches through to what
// lies under it). Nested groups combine unless a group ignores the ones above it.
#include "engine/core/ReflectAccess.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class CanvasGroup final : public UIBehaviour, public ICanvasRaycastFilter {
    ENGINE_REFLECT_ACCESS(CanvasGroup);

public:
    float alpha() const { return _alpha; }
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const override;

    // The combined opacity and interactability of the groups at and above `transform`.
    static float CombinedAlpha(const Transform* transform);
    static bool AllowsInteraction(const Transform* transform);

protected:
    void OnEnable() override { Notify(); }
    void OnDisable() override { Notify(); }

private:
    void Notify();

    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace Engine
