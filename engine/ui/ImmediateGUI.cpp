/*
 * Runs the OnGUI handlers inside a private ImGui context during an overlay pass, then converts
 * ImGui's draw data into one canvas list for a UIRenderer. Handlers draw through the static
 * DrawTexture and Label, which find the running instance in `current`. Textures travel through
 * ImGui as numbers: 0 is the font atlas and n is the n-th texture queued in this pass. The queue
 * must therefore stay intact until the batches have been built.
 */
#include "engine/ui/ImmediateGUI.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UIRenderer.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace Engine {
namespace {
// After the documents (1100): the GUI draws over everything.
constexpr int PassOrder = 1200;
// The size the font is rasterised at; labels scale it.
constexpr float FontPixels = 32.0f;

// The instance whose handlers are running, set by Draw just around the OnGUI call. The static
// drawing functions depend on it.
ImmediateGUI* current = nullptr;

ImU32 ToImColor(const Color& c) {
    // Clamping keeps a bright colour from spilling into the neighbouring channel, and adding 0.5
    // rounds: 0.5 becomes 128.
    auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}
} // namespace

ImmediateGUI::ImmediateGUI(World& world) : _world(world) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    _context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::SetCurrentContext(previous);
    // The callback captures this object, so the destructor has to remove the pass before the
    // object goes away.
    _pass = world.Extension<WorldRenderer>().AddOverlayPass([this] { Draw(); }, PassOrder);
    _textures.reserve(8);
}

ImmediateGUI::~ImmediateGUI() {
    // FindExtension may return null, in which case there is no pass to remove.
    if (WorldRenderer* renderer = _world.FindExtension<WorldRenderer>()) renderer->RemovePass(_pass);
    ImGui::DestroyContext(_context);
    if (current == this) current = nullptr;
}

ImmediateGUI& ImmediateGUI::Current() {
    return World::Current().Extension<ImmediateGUI>();
}

// Builds the atlas on first use and returns at once afterwards. It works on ImGui's current
// context, so Draw switches to its own before calling.
void ImmediateGUI::EnsureFont() {
    if (_fontTexture) return;
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig config;
    config.OversampleH = config.OversampleV = 1;
    ImFont* font = nullptr;
    for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
        // The error_code overload reports a failure without throwing, so an unreadable path is
        // just passed over.
        std::error_code missing;
        if (!std::filesystem::exists(file, missing)) continue;
        font = io.Fonts->AddFontFromFileTTF(file, FontPixels, &config);
        if (font) break;
    }
    if (!font) {
        Debug::LogWarning("Immediate GUI: no system font found, using the built-in one");
        config.SizePixels = FontPixels;
        io.Fonts->AddFontDefault(&config);
    }
    // The builder has to be chosen before Build, which does the rasterising.
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    io.Fonts->Build();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    _fontTexture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
    _fontTexture->SetPixels32(
        std::span<const Color32>(reinterpret_cast<const Color32*>(pixels), static_cast<size_t>(width) * height));
    // The atlas's top row is uploaded first, at v = 0, where ImGui expects it.
    _fontTexture->Apply(false, false);
    // Zero marks the atlas when Draw reads the ids back; queued textures count from 1.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(0)));
    // Frees the atlas's pixel copy that `pixels` points into, so it must come after the upload.
    io.Fonts->ClearTexData();
}

void ImmediateGUI::Draw() {
    // With no handlers or no surface to draw on, the pass ends before it touches ImGui or builds
    // the font.
    if (OnGUI.IsEmpty()) return;
    const RenderSurface* surface = RenderSurface::Current();
    if (!surface) return;
    const float w = static_cast<float>(surface->width()), h = static_cast<float>(surface->height());
    if (w <= 0 || h <= 0) return;

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(_context);
    EnsureFont();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(w, h);
    // ImGui wants a positive time step, and the measured one can be zero.
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    const Vector3 mouse = Input::mousePosition();
    // Input counts y up from the bottom and ImGui down from the top: at height 1080, y 1000
    // becomes 80.
    io.MousePos = ImVec2(mouse.x, h - mouse.y);
    io.MouseDown[0] = Input::GetMouseButton(0);
    _screenHeight = h;
    _textures.clear();

    ImGui::NewFrame();
    // Remembering the outer instance lets a pass that runs inside another hand `current` back
    // correctly.
    ImmediateGUI* outer = current;
    current = this;
    _inPass = true;
    ++_passes;
    // A handler's exception is logged here so that the lines after it still reset the state,
    // finish the frame and restore the previous context.
    try {
        OnGUI.Invoke();
    } catch (const std::exception& failure) {
        Debug::LogException(failure);
    }
    _inPass = false;
    current = outer;
    ImGui::Render();

    // ImGui's lists (y down from the top) as one canvas list (y up from the bottom).
    _list.Clear();
    const ImDrawData* data = ImGui::GetDrawData();
    for (int n = 0; data && n < data->CmdListsCount; ++n) {
        const ImDrawList* cmds = data->CmdLists[n];
        // ImGui's lists number their vertices from zero, so indices shift by what is already
        // merged: after a first list of 100 vertices, index 3 of the second becomes 103.
        const auto base = static_cast<std::uint32_t>(_list.vertices.size());
        for (const ImDrawVert& v : cmds->VtxBuffer) {
            UIDrawVertex out;
            out.position = Vector3(v.pos.x, h - v.pos.y, 0.0f);
            out.color = Color32{static_cast<std::uint8_t>(v.col & 0xFF), static_cast<std::uint8_t>((v.col >> 8) & 0xFF),
                                static_cast<std::uint8_t>((v.col >> 16) & 0xFF),
                                static_cast<std::uint8_t>((v.col >> 24) & 0xFF)};
            out.uv0 = Vector2(v.uv.x, v.uv.y);
            out.uv1 = Vector2(0.0f, 0.0f);
            _list.vertices.push_back(out);
        }
        for (const ImDrawCmd& cmd : cmds->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            UIDrawBatch batch;
            const auto id = static_cast<size_t>(reinterpret_cast<std::intptr_t>(cmd.TextureId));
            // Id 2 means _textures[1]. An id beyond the queue leaves the batch without a texture.
            if (id == 0) batch.texture = _fontTexture;
            else if (id <= _textures.size()) batch.texture = _textures[id - 1];
            batch.indexStart = static_cast<int>(_list.indices.size());
            batch.indexCount = static_cast<int>(cmd.ElemCount);
            batch.clipping = true;
            // Flipping y swaps the edges, so the lower edge becomes the origin: at height 600, a
            // clip from 100 to 150 starts at 450 and is 50 high.
            batch.clipRect = Rect(cmd.ClipRect.x, h - cmd.ClipRect.w, cmd.ClipRect.z - cmd.ClipRect.x,
                                  cmd.ClipRect.w - cmd.ClipRect.y);
            for (unsigned int i = 0; i < cmd.ElemCount; ++i)
                _list.indices.push_back(base + cmd.VtxOffset + cmds->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)]);
            _list.batches.push_back(std::move(batch));
        }
    }
    ++_list.version;
    ImGui::SetCurrentContext(previous);

    if (!_renderer) _renderer = std::make_unique<UIRenderer>();
    // The projection maps one unit to one pixel with y up from the bottom, matching the flipped
    // vertices.
    _renderer->Draw(_list, Matrix4x4::Ortho(0.0f, w, 0.0f, h, -10000.0f, 10000.0f), false);
    _textures.clear();
}

// Outside a running OnGUI pass the call does nothing.
void ImmediateGUI::DrawTexture(const Rect& screenRect, const std::shared_ptr<Texture>& texture) {
    if (current && current->_inPass) current->DrawTextureHere(screenRect, texture);
}

void ImmediateGUI::Label(const Rect& screenRect, std::string_view text, const GUIStyle& style) {
    if (current && current->_inPass) current->LabelHere(screenRect, text, style);
}

void ImmediateGUI::DrawTextureHere(const Rect& r, const std::shared_ptr<Texture>& texture) {
    if (!texture) return;
    // Queued before the id is taken, so the first texture gets 1 and never collides with the
    // atlas's 0. The queue also keeps the texture alive until Draw has built its batches.
    _textures.push_back(texture);
    const auto id = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(_textures.size()));
    // A texture's row 0 is its bottom (v = 0): the rectangle's top takes v = 1.
    ImGui::GetForegroundDrawList()->AddImage(id, ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                                             ImVec2(0, 1), ImVec2(1, 0));
}

void ImmediateGUI::LabelHere(const Rect& r, std::string_view text, const GUIStyle& style) {
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    // The right and bottom edges are excluded, so labels that touch don't both light up.
    const bool hover = mouse.x >= r.x && mouse.x < r.x + r.width && mouse.y >= r.y && mouse.y < r.y + r.height;
    const ImVec4 clip(r.x, r.y, r.x + r.width, r.y + r.height);
    // The wrap width of 0 keeps the text from wrapping, and the clip cuts off whatever runs past
    // the rectangle.
    ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), style.fontSize, ImVec2(r.x, r.y),
                                            ToImColor(hover ? style.hoverTextColor : style.normalTextColor),
                                            text.data(), text.data() + text.size(), 0.0f, &clip);
}

} // namespace Engine
