#pragma once
// Draws the frame-time graph: the last samples as bars in a small point-filtered texture (redrawn at
// most once per refresh interval), with two lines of statistics, stretched over a screen rectangle in
// the immediate-mode GUI pass. Bounds are fractions of the screen, x from the left, y from the top.
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/ui/ImmediateGUI.h"
#include "framework/tester/configuration/TesterGUIConfigNode.h"
#include "framework/tester/fpscounter/FrameTimeBuffer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Vantrel::TesterGUI::FpsCounter {

class FpsGraphDisplayer {
public:
    static constexpr float specialMarkerValue = -1.0f;
    static constexpr float minFrameTime = 0.011111111f;
    static constexpr float maxFrameTime = 0.1f;
    static constexpr float averageWeight = 0.1f;

    FpsGraphDisplayer(FPSCounterSettings& settings, const FrameTimeBuffer& buffer);
    ~FpsGraphDisplayer();

    float XStart() const { return _xStart; }
    float XEnd() const { return _xEnd; }
    float YStart() const { return _yStart; }
    float YEnd() const { return _yEnd; }
    void SetXStart(float v) { _xStart = v, CalculateRect(); }
    void SetXEnd(float v) { _xEnd = v, CalculateRect(); }
    void SetYStart(float v) { _yStart = v, CalculateRect(); }
    void SetYEnd(float v) { _yEnd = v, CalculateRect(); }
    // Normalized: x, y, x + width, y + height; otherwise the same in screen pixels.
    void SetRect(const Engine::Rect& rect, bool normalized);
    float Opacity() const { return _settings.opacity; }
    void SetOpacity(float value);

    void RedrawTexture();
    // Every immediate-mode GUI pass while shown.
    void DrawOverlay();

    const Engine::Rect& currentRect() const { return _currentRect; }
    const std::shared_ptr<Engine::Texture2D>& texture() const { return _texture; }
    const std::vector<Engine::Color32>& pixels() const { return _mPixels; }
    const std::vector<Engine::Color32>& backgroundPixels() const { return _mPixelsBg; }
    const std::string& stats(int line) const { return _stats[line == 0 ? 0 : 1]; }
    float averageTime() const { return _averageTime; }
    Engine::Color32 plotColor() const { return _plotColor; }
    Engine::Color32 markerColor() const { return _markerColor; }

    // The statistics' forms: "NaN" for 0, else the current culture's shortest number.
    static std::string Ms(float seconds);
    static std::string Fps(float seconds);

private:
    void CalculateRect();
    void PrepareTexture();
    void UpdateStats();

    FPSCounterSettings& _settings;
    const FrameTimeBuffer& _buffer;
    std::shared_ptr<Engine::Texture2D> _texture;
    std::vector<Engine::Color32> _mPixels, _mPixelsBg;
    float _xStart = 0, _xEnd = 0, _yStart = 0, _yEnd = 0;
    Engine::Rect _currentRect;
    Engine::Color32 _plotColor, _markerColor;
    std::optional<double> _lastRefresh;
    float _timeToPixelRatio = 0;
    float _averageTime = 0;
    std::optional<Engine::GUIStyle> _labelStyle;
    std::string _stats[2];
};

} // namespace Vantrel::TesterGUI::FpsCounter
