#pragma once
// Base of everything the cameras draw: materials per sub-mesh (shared, or the renderer's own copies),
// a per-renderer property block, shadow and probe settings, and visibility. A renderer is visible
// while some camera's culling keeps it; its game object then gets OnBecameVisible, and
// OnBecameInvisible once no camera keeps it (or it stops drawing).
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>
#include <vector>

namespace Engine {

class Material;
class Mesh;
class Transform;

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
enum class LightProbeUsage { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };
enum class ReflectionProbeUsage { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };

class Renderer : public Component {
public:
    ~Renderer() override;

    // The world-space box around what the renderer draws (empty at its position when nothing).
    Bounds bounds();

    // The first material slot. material() gives the renderer its own copy of the shared material
    // the first time it is asked (later calls return the same copy); setting it makes the given
    // material the renderer's own.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> value);
    // One material per sub-mesh; more materials than sub-meshes draw the last sub-mesh again.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> value);

    ShadowCastingMode shadowCastingMode() const { return _shadowCastingMode; }
    void SetShadowCastingMode(ShadowCastingMode value) { _shadowCastingMode = value; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool value) { _receiveShadows = value; }
    LightProbeUsage lightProbeUsage() const { return _lightProbeUsage; }
    void SetLightProbeUsage(LightProbeUsage value) { _lightProbeUsage = value; }
    ReflectionProbeUsage reflectionProbeUsage() const { return _reflectionProbeUsage; }
    void SetReflectionProbeUsage(ReflectionProbeUsage value) { _reflectionProbeUsage = value; }
    // Where light probes are sampled (the bounds' centre when none).
    Transform* probeAnchor() const;
    void SetProbeAnchor(Transform* value);

    // Order among transparent renderers of the same queue: higher draws later (on top).
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int value) { _sortingOrder = value; }

    // The renderer keeps a copy of the block; an empty or absent block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(std::nullptr_t);
    // Fills `block` with the renderer's overrides (clearing it first).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return _hasBlock; }

    bool isVisible() const { return _visible; }

    // The renderer's mesh this frame and the matrix placing it; null when there is nothing to draw.
    // Called by the cameras.
    virtual Mesh* GetRenderMesh(Matrix4x4& localToWorld) = 0;
    // The local bounds of what the renderer would draw this frame and the matrix placing them, for
    // telling what the cameras see; false when there is nothing to draw. By default the render mesh's
    // bounds; a renderer that builds its mesh each frame can answer without building it.
    virtual bool GetVisibilityBounds(Bounds& local, Matrix4x4& localToWorld);
    // Values the renderer itself gives its materials (a sprite's texture), below the property block.
    const ShaderPropertySheet& internalProperties() const { return _internalProperties; }
    const ShaderPropertySheet* propertyBlockValues() const { return _hasBlock ? &_block.values() : nullptr; }

    // Culling bookkeeping of the renderer pipeline.
    struct CullState {
        bool seenThisFrame = false; // by the camera being drawn
        bool seenByCameras = false; // by some camera this frame, drawn or not (visibility)
        int listIndex = -1;
        long long lastFrame = -1;
    };
    CullState& cullState() { return _cull; }
    void SetVisibleState(bool value) { _visible = value; }

protected:
    Renderer() = default;
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

    ShaderPropertySheet _internalProperties;

private:
    ENGINE_REFLECT_ACCESS(Renderer);
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _ownMaterial;
    ShadowCastingMode _shadowCastingMode = ShadowCastingMode::On;
    bool _receiveShadows = true;
    LightProbeUsage _lightProbeUsage = LightProbeUsage::BlendProbes;
    ReflectionProbeUsage _reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    Ref<Transform> _probeAnchor;
    int _sortingOrder = 0;
    MaterialPropertyBlock _block;
    bool _hasBlock = false;
    bool _visible = false;
    CullState _cull;
};

} // namespace Engine
