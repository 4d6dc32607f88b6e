#pragma once
// A light. The brightest enabled directional light (or RenderSettings' sun) lights every lit
// material and may cast the one directional shadow map; point and spot lights light the renderers
// within their range, up to four per renderer, nearest first.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/math/Color.h"

namespace Engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public Component {
public:
    Light();
    ~Light() override;

    LightType type() const { return _type; }
    void SetType(LightType value) { _type = value; }
    Color color() const { return _color; }
    void SetColor(const Color& value) { _color = value; }
    float intensity() const { return _intensity; }
    void SetIntensity(float value) { _intensity = value; }
    float range() const { return _range; }
    void SetRange(float value) { _range = value; }
    float spotAngle() const { return _spotAngle; } // full cone angle, degrees
    void SetSpotAngle(float value) { _spotAngle = value; }
    LightShadows shadows() const { return _shadows; }
    void SetShadows(LightShadows value) { _shadows = value; }
    float shadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float value) { _shadowStrength = value; }
    float shadowBias() const { return _shadowBias; }
    void SetShadowBias(float value) { _shadowBias = value; }
    int cullingMask() const { return _cullingMask; }
    void SetCullingMask(int value) { _cullingMask = value; }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_REFLECT_ACCESS(Light);
    LightType _type = LightType::Point;
    Color _color = Color::white();
    float _intensity = 1.0f;
    float _range = 10.0f;
    float _spotAngle = 30.0f;
    LightShadows _shadows = LightShadows::None;
    float _shadowStrength = 1.0f;
    float _shadowBias = 0.05f;
    int _cullingMask = -1;
};

} // namespace Engine
