#pragma once
// The UI highlighter: a HUD-layer window under the key "Highlighter" whose mask darkens the screen while
// chosen UI objects are lifted above it, each drawn by a canvas of its own with a high sorting order, so
// that a menu tutorial can point at one button. A lifted object that is not active yet is lifted once it
// becomes active. Menus ask Highlighting to hold back other prompts while something is highlighted.
#include "engine/core/Object.h"
#include "framework/ui/HudWindow.h"

#include <algorithm>
#include <vector>

namespace Engine {
class Canvas;
class GameObject;
} // namespace Engine

namespace Game {

class AlphaAnim;

class Highlighter final : public Vantrel::UI::HudWindow {
public:
    static constexpr const char* Key = "Highlighter";

    Engine::Ref<AlphaAnim> mask; // the darkening layer
    int sortingOrder = 1000;

    // The window "Highlighter" of the UI service, fetched once and kept (or, without one, the highlighter
    // that woke last); null when there is none.
    static Highlighter* Instance();

    void Highlight(Engine::GameObject* target);
    void CancelHighlight(Engine::GameObject* target);
    // At least one object is highlighted.
    // Whether an object is lifted; one destroyed meanwhile no longer counts.
    static bool Highlighting() {
        return std::any_of(s_highlightingObjects.begin(), s_highlightingObjects.end(),
                           [](const Engine::Ref<Engine::GameObject>& entry) { return entry.get() != nullptr; });
    }

    // Forgets every highlight without touching the objects (tests).
    static void ResetStaticState();

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct SavedCanvas {
        Engine::Ref<Engine::Canvas> canvas;
        int sortingOrder = 0;
        bool overrideSorting = false;
    };

    void PrepareCanvas(Engine::Canvas* canvas);
    static SavedCanvas* Saved(const Engine::Canvas* canvas);

    // Canvases of highlighted objects that were not active yet.
    static inline std::vector<Engine::Ref<Engine::Canvas>> s_pendingCanvas;
    // The canvases the objects had already, with their sorting before the highlight.
    static inline std::vector<SavedCanvas> s_originalCanvas;
    static inline std::vector<Engine::Ref<Engine::GameObject>> s_highlightingObjects;
};

} // namespace Game
