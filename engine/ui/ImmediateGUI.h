#pragma once
// The immediate-mode GUI pass: once per frame, after the canvases and the documents have drawn, the
// world's GUI raises OnGUI, and what its handlers ask for (textures over screen rectangles, labels) is
// drawn over everything else. Dear ImGui builds the geometry (one context, fed with the engine's
// mouse), the font is rasterised by FreeType from the system's fonts, and the result is drawn through
// the UI renderer on OpenGL ES. Rectangles are in screen pixels with y growing downwards from the top.
// Frames without handlers do no GUI work at all.
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasDrawList.h"

#include <memory>
#include <string_view>
#include <vector>

struct ImGuiContext;

namespace Engine {

class Texture;
class Texture2D;
class UIRenderer;
class World;

// How a label's text looks: its size in pixels and its colour, normally and under the mouse.
struct GUIStyle {
    float fontSize = 13.0f;
    Color normalTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color hoverTextColor{1.0f, 1.0f, 1.0f, 1.0f};
};

class ImmediateGUI {
public:
    explicit ImmediateGUI(World& world);
    ~ImmediateGUI();
    ImmediateGUI(const ImmediateGUI&) = delete;
    ImmediateGUI& operator=(const ImmediateGUI&) = delete;

    // The current world's GUI, made on first use.
    static ImmediateGUI& Current();

    // Raised once per frame in the GUI pass; the drawing calls below are valid only inside it.
    Event<> OnGUI;

    // The texture stretched over the rectangle.
    static void DrawTexture(const Rect& screenRect, const std::shared_ptr<Texture>& texture);
    // The text from the rectangle's top left, clipped to the rectangle.
    static void Label(const Rect& screenRect, std::string_view text, const GUIStyle& style);

    // Passes in which OnGUI was raised (tests).
    long long guiPasses() const { return _passes; }

private:
    void Draw();
    void EnsureFont();
    void DrawTextureHere(const Rect& screenRect, const std::shared_ptr<Texture>& texture);
    void LabelHere(const Rect& screenRect, std::string_view text, const GUIStyle& style);

    World& _world;
    int _pass = 0;
    ImGuiContext* _context = nullptr;
    std::shared_ptr<Texture2D> _fontTexture;
    // The textures drawn in this frame; ImGui knows them by their index + 1 (0 is the font).
    std::vector<std::shared_ptr<Texture>> _textures;
    CanvasDrawList _list;
    std::unique_ptr<UIRenderer> _renderer;
    float _screenHeight = 0.0f;
    bool _inPass = false;
    long long _passes = 0;
};

} // namespace Engine
