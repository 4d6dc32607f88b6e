/*
 * Turns the sample buffer into a texture and two text lines, then draws them over a screen
 * rectangle. PrepareTexture() bakes the opacity into the colours and builds a background of
 * stripes and guide lines; RedrawTexture() copies that background and paints one column per sample
 * over it. DrawOverlay() only shows the last result, so drawing often costs no repainting. The
 * settings and the buffer are held by reference and must outlive the displayer.
 */
#include "framework/tester/fpscounter/FpsGraphDisplayer.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "framework/tester/configuration/PrefsParamPrefs.h"

#include <algorithm>
#include <cmath>

namespace Vantrel::TesterGUI::FpsCounter {

using Engine::Color32;

namespace {
// Only alpha is scaled, and the fraction is cut: 255 at opacity 0.5 gives 127. The clamp keeps an
// opacity above 1 from wrapping the byte.
Color32 Scaled(const ByteColor& c, float opacity) {
    Color32 out = c.ToColor32();
    out.a = static_cast<std::uint8_t>(std::clamp(static_cast<int>(opacity * static_cast<float>(out.a)), 0, 255));
    return out;
}
} // namespace

FpsGraphDisplayer::FpsGraphDisplayer(FPSCounterSettings& settings, const FrameTimeBuffer& buffer)
    : _settings(settings), _buffer(buffer) {
    const Engine::Rect& r = settings.initialRectNormalized;
    _xStart = r.x;
    _yStart = r.y;
    _xEnd = r.x + r.width;
    _yEnd = r.y + r.height;
    CalculateRect();
    PrepareTexture();
}

FpsGraphDisplayer::~FpsGraphDisplayer() = default;

// Pixel input is divided by the screen size: on a screen 1000 wide, x 100 and width 300 give
// bounds 0.1 and 0.4. The minimum of 1 avoids dividing by zero.
void FpsGraphDisplayer::SetRect(const Engine::Rect& rect, bool normalized) {
    float w = 1.0f, h = 1.0f;
    if (!normalized) {
        w = static_cast<float>(std::max(1, Engine::Screen::width()));
        h = static_cast<float>(std::max(1, Engine::Screen::height()));
    }
    _xStart = rect.x / w;
    _xEnd = (rect.x + rect.width) / w;
    _yStart = rect.y / h;
    _yEnd = (rect.y + rect.height) / h;
    CalculateRect();
}

void FpsGraphDisplayer::CalculateRect() {
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    // Start and end may be crossed: 0.9 and 0.1 give the same rectangle as 0.1 and 0.9, never a
    // negative width.
    _currentRect = Engine::Rect(std::min(_xStart, _xEnd) * w, std::min(_yStart, _yEnd) * h,
                                std::abs(_xEnd - _xStart) * w, std::abs(_yEnd - _yStart) * h);
}

void FpsGraphDisplayer::SetOpacity(float value) {
    // The opacity is part of the stored colours, so the background and the bar colours must be
    // computed again.
    _settings.opacity = value;
    PrepareTexture();
}

void FpsGraphDisplayer::PrepareTexture() {
    const int width = std::max(1, _settings.sampleCount), height = std::max(1, _settings.textureHeight);
    if (!_texture) {
        _texture = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA32, false);
        _texture->SetFilterMode(Engine::FilterMode::Point);
    }
    // Pixels are stored row by row, at y * width + x, with one column for each sample.
    _mPixels.assign(static_cast<size_t>(width) * height, Color32{});
    _mPixelsBg.assign(static_cast<size_t>(width) * height, Color32{});
    // Pixels per second of frame time: a height of 100 gives 1000, so 0.1 s spans the whole
    // height.
    _timeToPixelRatio = static_cast<float>(height) / maxFrameTime;
    const float opacity = _settings.opacity;
    _plotColor = Scaled(_settings.plotColor, opacity);
    _markerColor = Scaled(_settings.markerColor, opacity);
    const Color32 background = Scaled(_settings.bgColor, opacity);
    const Color32 stripe = Scaled(_settings.bgColorAlt, opacity);
    const Color32 guide = Scaled(_settings.guidesColor, opacity);
    auto at = [&](int x, int y) -> Color32& { return _mPixelsBg[static_cast<size_t>(y) * width + x]; };
    std::fill(_mPixelsBg.begin(), _mPixelsBg.end(), background);
    // A sample count below 16 gives one stripe, at column 0.
    const int step = width / 16;
    // With 200 samples the step is 12 and the stripes fall on columns 0, 12 and so on up to 192.
    // Falling back to the width keeps a step of 0 from looping forever.
    for (int x = 0; x < width; x += step > 0 ? step : width)
        for (int y = 0; y < height; ++y) at(x, y) = stripe;
    if (width >= 2)
        for (int y = 0; y < height; ++y) at(width - 2, y) = Color32{128, 128, 128, 128};
    // The guides are written last so that they cross the stripes; a height of 64 puts them on rows
    // 19 and 38.
    for (int row : {static_cast<int>(std::floor(0.3 * height)), static_cast<int>(std::floor(0.6 * height))})
        if (row >= 0 && row < height)
            for (int x = 0; x < width; ++x) at(x, row) = guide;
}

void FpsGraphDisplayer::RedrawTexture() {
    const double now = Engine::Time::unscaledTime();
    // The first call has no last refresh and goes through. Unscaled time keeps the graph
    // refreshing while the game is frozen.
    if (_lastRefresh && now - *_lastRefresh < _settings.textureRefreshInterval) return;
    if (_mPixels.empty() || _mPixelsBg.empty()) PrepareTexture();
    // Runs past the interval check, so the average moves once per refresh, not once per frame.
    UpdateStats();
    const int width = std::max(1, _settings.sampleCount), height = std::max(1, _settings.textureHeight);
    // Restoring the background wipes the previous bars.
    std::copy(_mPixelsBg.begin(), _mPixelsBg.end(), _mPixels.begin());
    for (int i = 0; i < width; ++i) {
        const float v = _buffer[i];
        int top = -1;
        Color32 color = _plotColor;
        // Exact comparison works because markers are stored as this same constant.
        if (v == specialMarkerValue) {
            top = height - 2;
            color = _markerColor;
        } else {
            // Bars measure the time above minFrameTime. At height 100, 0.05 s gives 39 + 1 = 40
            // and fills rows 0 to 41; 0.2 s is capped at 98 and fills the column up to row 99. A
            // frame of 0.008 s gives -2, so top is -1 and nothing is painted.
            int h = static_cast<int>(std::ceil((v - minFrameTime) * _timeToPixelRatio)) + 1;
            if (h > height - 3) h = height - 2;
            top = h + 1;
        }
        for (int y = 0; y <= top && y < height; ++y) _mPixels[static_cast<size_t>(y) * width + i] = color;
    }
    _texture->SetPixels32(_mPixels);
    _texture->Apply(false, false);
    _lastRefresh = now;
}

void FpsGraphDisplayer::UpdateStats() {
    const float last = _buffer.lastAddeValue;
    const auto [shortest, longest] = _buffer.GetMinMaxFromRange();
    // A running average with a tenth of the weight on the newest sample: 0.020 followed by 0.030
    // gives 0.021. A zero average means none yet and is seeded with the last sample.
    _averageTime = (_averageTime != 0 ? _averageTime : last) * (1 - averageWeight) + last * averageWeight;
    // The longest frame is the lowest frame rate, hence "Low" goes with longest.
    _stats[0] = "Low: " + Ms(longest) + "/" + Fps(longest) + " High: " + Ms(shortest) + "/" + Fps(shortest);
    _stats[1] = "Current average  " + Fps(_averageTime) + " last time " + Ms(last) + " ";
}

std::string FpsGraphDisplayer::Ms(float seconds) {
    if (seconds == 0) return "NaN";
    // Rounds up to whole milliseconds: 0.0162 s shows as 17ms.
    return Configuration::DeviceCultureText::Format(std::ceil(seconds * 1000.0f)) + "ms";
}

std::string FpsGraphDisplayer::Fps(float seconds) {
    if (seconds == 0) return "NaN";
    // Keeps one decimal: 0.03 s gives 333.3, rounded to 333, shown as 33.3 FPS. The zero check
    // above prevents a division by zero.
    return Configuration::DeviceCultureText::Format(Engine::Mathf::RoundHalfToEven(10.0f / seconds) / 10.0f) + " FPS";
}

void FpsGraphDisplayer::DrawOverlay() {
    Engine::ImmediateGUI::DrawTexture(_currentRect, _texture);
    // The style is built on the first draw and reused by later passes.
    if (!_labelStyle) {
        Engine::GUIStyle style;
        style.fontSize = static_cast<float>(_settings.fontSize);
        style.normalTextColor = Engine::Color{1, 1, 1, _settings.opacity * 1.5f};
        style.hoverTextColor = style.normalTextColor;
        _labelStyle = style;
    }
    const float size = static_cast<float>(_settings.fontSize);
    // The lines are spaced by font size plus 3: at size 12 they start 5 and 20 pixels below the
    // rectangle's top.
    for (int k = 0; k < 2; ++k)
        Engine::ImmediateGUI::Label(Engine::Rect(_currentRect.x + 5, _currentRect.y + 5 + k * (size + 3),
                                                 _currentRect.width, size + 5),
                                    _stats[k], *_labelStyle);
}

} // namespace Vantrel::TesterGUI::FpsCounter
