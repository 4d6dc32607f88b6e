/*
 * Ties documents to the world's frame: enabling one builds its panel and registers it with the
 * panel system, and disabling or destroying it undoes both. Once a frame the system sorts the
 * documents, offers the pointer events to their panels, then updates the panels and builds their
 * draw lists; the overlay pass only draws those lists. Sorting comes first because input walks the
 * list from its end (top-most) and drawing from its start. The system holds raw pointers, so a
 * document must be removed before its panel goes.
 */
#include "engine/ui/documents/UIDocument.h"

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/documents/LayoutTemplate.h"

#include <algorithm>

namespace Engine::UIElements {
namespace {
// Before the canvases' update, after LateUpdate code.
constexpr int LateFrameOrder = 900;
// After the canvases: documents draw over them.
constexpr int PassOrder = 1100;
} // namespace

ENGINE_REFLECT_BASES(UIDocument, "Engine.UIElements.UIDocument", BASES(Component));

UIDocument::UIDocument() = default;

// There is still a panel here only when OnDisable has not run since the last enable. Members are
// alive in this body, so Remove can still read the panel and drop its captures.
UIDocument::~UIDocument() {
    if (_panel && World::HasCurrent())
        if (PanelSystem* system = World::Current().FindExtension<PanelSystem>()) system->Remove(this);
}

void UIDocument::SetPanelSettings(std::shared_ptr<PanelSettings> settings) {
    _panelSettings = std::move(settings);
    if (_panel) _panel->SetSettings(_panelSettings);
}

// Only stores the path: a tree already cloned stays, and the new template is used from the next
// OnEnable.
void UIDocument::SetVisualTreeAsset(std::string path) {
    _visualTreeAsset = std::move(path);
}

void UIDocument::OnEnable() {
    _panel = std::make_unique<Panel>(_panelSettings);
    if (!_visualTreeAsset.empty())
        if (std::shared_ptr<LayoutTemplate> layout = LayoutTemplate::Load(_visualTreeAsset))
            layout->CloneTree(_panel->visualTree());
    PanelSystem::Current().Add(this);
}

// Remove has to run before the reset: it finds captures by the document's panel, which is null
// afterwards.
void UIDocument::OnDisable() {
    if (World::HasCurrent())
        if (PanelSystem* system = World::Current().FindExtension<PanelSystem>()) system->Remove(this);
    _panel.reset();
}

PanelSystem::PanelSystem(World& world) : _world(world) {
    _hook = world.AddHook(FramePhase::LateFrame, [this] { Update(); }, LateFrameOrder);
    _pass = world.Extension<WorldRenderer>().AddOverlayPass([this] { Draw(); }, PassOrder);
    _documents.reserve(8);
    _events.reserve(16);
    _captured.reserve(4);
    _consumed.reserve(8);
}

// The hook and the pass both capture this, so neither may outlive the system.
PanelSystem::~PanelSystem() {
    _world.RemoveHook(_hook);
    if (WorldRenderer* renderer = _world.FindExtension<WorldRenderer>()) renderer->RemovePass(_pass);
}

PanelSystem& PanelSystem::Current() {
    return World::Current().Extension<PanelSystem>();
}

void PanelSystem::Add(UIDocument* document) {
    if (std::find(_documents.begin(), _documents.end(), document) == _documents.end()) _documents.push_back(document);
}

void PanelSystem::Remove(UIDocument* document) {
    std::erase(_documents, document);
    if (Panel* panel = document->panel())
        std::erase_if(_captured, [&](const auto& c) { return c.second == panel; });
}

// Goes by pointer id alone: one used event marks the pointer until the next Update clears the
// list.
bool PanelSystem::IsPointerConsumed(int pointerId) const {
    return std::find(_consumed.begin(), _consumed.end(), pointerId) != _consumed.end();
}

// Compares the settings' order first, then the document's own, with missing settings counting as
// 0: (0, 5) is drawn before (1, -3), so the second ends on top. Equal pairs keep their order
// because only a strictly smaller one moves down.
void PanelSystem::Sort() {
    auto order = [](const UIDocument* d) {
        const float settings = d->panelSettings() ? d->panelSettings()->sortingOrder : 0.0f;
        return std::pair{settings, d->sortingOrder()};
    };
    // Insertion sort: stable and allocation free.
    for (size_t i = 1; i < _documents.size(); ++i)
        for (size_t j = i; j > 0 && order(_documents[j]) < order(_documents[j - 1]); --j)
            std::swap(_documents[j], _documents[j - 1]);
}

void PanelSystem::Update() {
    Sort();
    _events.clear();
    _consumed.clear();
    (_source ? *_source : static_cast<IPointerInputSource&>(_engineInput)).ReadPointerEvents(_events);
    for (const PointerInput& input : _events) {
        auto captured = std::find_if(_captured.begin(), _captured.end(),
                                     [&](const auto& c) { return c.first == input.pointerId; });
        bool used = false;
        if (captured != _captured.end()) {
            Panel* panel = captured->second;
            // The release still goes to the capturing panel, but the capture ends first; the panel
            // was copied out because erasing invalidates the iterator.
            if (input.kind == PointerInput::Kind::Up || input.kind == PointerInput::Kind::Cancel)
                _captured.erase(captured);
            used = panel->DispatchPointer(input);
        } else {
            for (size_t i = _documents.size(); i-- > 0 && !used;) {
                Panel* panel = _documents[i]->panel();
                if (!panel || !_documents[i]->isActiveAndEnabled()) continue;
                used = panel->DispatchPointer(input);
                if (used && input.kind == PointerInput::Kind::Down) _captured.push_back({input.pointerId, panel});
            }
        }
        if (used && !IsPointerConsumed(input.pointerId)) _consumed.push_back(input.pointerId);
    }
    for (size_t i = 0; i < _documents.size(); ++i)
        if (Panel* panel = _documents[i]->panel()) {
            panel->Update();
            panel->BuildDrawList();
        }
}

void PanelSystem::Draw() {
    const RenderSurface* surface = RenderSurface::Current();
    if (!surface) return;
    const float w = static_cast<float>(surface->width()), h = static_cast<float>(surface->height());
    const Matrix4x4 viewProjection = Matrix4x4::Ortho(0.0f, w, 0.0f, h, -10000.0f, 10000.0f);
    if (!_renderer) _renderer = std::make_unique<UIRenderer>();
    UIRenderer& renderer = *_renderer;
    for (UIDocument* document : _documents)
        if (Panel* panel = document->panel(); panel && document->isActiveAndEnabled())
            renderer.Draw(panel->drawList(), viewProjection, false);
}

} // namespace Engine::UIElements
