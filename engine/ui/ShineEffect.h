#pragma once
// A bright band sweeping once (or repeatedly) across the graphic on its object: Play starts it from
// the start, Stop halts it where it is or, with reset, takes it back off the graphic. `location` is
// where the band is (0 before the graphic, 1 past it); `rotation` turns the sweep's direction
// (0: left to right, 90: bottom to top).
#include "engine/core/ReflectAccess.h"
#include "engine/math/Color.h"
#include "engine/ui/BaseMeshEffect.h"

#include <memory>

namespace Engine {

class Material;

class ShineEffect : public BaseMeshEffect, public IMaterialModifier {
    ENGINE_REFLECT_ACCESS(ShineEffect);

public:
    float duration() const { return _duration; }
    void SetDuration(float value) { _duration = value > 0.01f ? value : 0.01f; }
    float width() const { return _width; }
    void SetWidth(float value);
    float softness() const { return _softness; }
    void SetSoftness(float value);
    float brightness() const { return _brightness; }
    void SetBrightness(float value);
    const Color& shineColor() const { return _shineColor; }
    void SetShineColor(const Color& value);
    float rotation() const { return _rotation; }
    void SetRotation(float degrees);
    bool loop() const { return _loop; }
    void SetLoop(bool value) { _loop = value; }
    // Seconds between sweeps when looping.
    float loopDelay() const { return _loopDelay; }
    void SetLoopDelay(float value) { _loopDelay = value < 0.0f ? 0.0f : value; }
    bool playOnEnable() const { return _playOnEnable; }
    void SetPlayOnEnable(bool value) { _playOnEnable = value; }
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool value) { _ignoreTimeScale = value; }

    float location() const { return _location; }
    void SetLocation(float value);
    bool isPlaying() const { return _playing; }

    // Starts the sweep (from the start when reset, else from where it is).
    void Play(bool reset = true);
    void Stop(bool reset = false);

    void ModifyMesh(VertexHelper& vertexHelper) override;
    std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& baseMaterial) override;

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyValues();
    void RefreshMaterial();

    float _duration = 1.0f;
    float _width = 0.25f;
    float _softness = 1.0f;
    float _brightness = 1.0f;
    Color _shineColor = Color::white();
    float _rotation = 0.0f;
    bool _loop = false;
    float _loopDelay = 0.0f;
    bool _playOnEnable = false;
    bool _ignoreTimeScale = false;
    float _location = 0.0f;
    bool _playing = false;
    float _waiting = 0.0f;
    std::shared_ptr<Material> _material;
    std::shared_ptr<Material> _base;
};

} // namespace Engine
