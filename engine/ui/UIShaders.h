#pragma once
// The canvas UI's shaders, built in (found by name through Shader::Find once registered):
//   "UI/Default"    _MainTex times the vertex colour times _Color
//   "UI/Grayscale"  the same turned towards grey by _EffectFactor (0 colour .. 1 grey)
//   "UI/Shine"      the same with a bright band swept across it: _ShineLocation (0..1 along the
//                   graphic, carried in the second texture coordinate), _ShineWidth, _ShineSoftness,
//                   _ShineBrightness, _ShineColor
// All are alpha blended and draw both faces. Vertices come in the canvas's space and go through
// _UIMatrix; fragments outside _ClipRect (x min, y min, x max, y max in canvas space) are dropped while
// _UseClipRect is 1.
#include <memory>

namespace Engine {

class Shader;

class UIShaders {
public:
    static void Register();
    static const std::shared_ptr<Shader>& Default();
    static const std::shared_ptr<Shader>& Grayscale();
    static const std::shared_ptr<Shader>& Shine();
};

} // namespace Engine
