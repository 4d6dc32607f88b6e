#pragma once

#include "engine/core/Event.h"
#include "framework/ui/IWindow.h"
#include "framework/ui/UIElement.h"

#include <functional>
#include <string>

namespace Engine {
class Canvas;
class CanvasGroup;
} // namespace Engine

namespace Vantrel::UI {

// The base of every window: a unique key, a group, a canvas and render order inside the window
// hierarchy, and the hierarchy notifications of each show and hide step.
class Window : public UIElement, public virtual IWindow {
public:
    std::string alternativeCanvas;
    std::string groupIdentifier;
    std::string key;
    bool useWindowPool = false;

    ::Engine::Event<> PostHiddenInHierarchyCompleted;

    ~Window() override;

    int HierarchyPower() const override { return 1; }
    const std::string& Key() const override { return key; }
    const std::string& SourceScene() const override { return sourceScene; }
    void SetSourceScene(std::string scene) { sourceScene = std::move(scene); }
    int RenderLayer() const override { return 0; }
    int RenderOffset() const override { return 0; }
    const std::string& Group() const override { return groupIdentifier; }
    ::Engine::Event<const std::string&, const std::string&>& KeyChanged() override { return keyChanged; }
    ::Engine::Canvas* Canvas() const { return canvas; }
    void SetCanvas(::Engine::Canvas* value) { canvas = value; }
    ::Engine::CanvasGroup* CanvasGroup() const { return canvasGroup; }
    bool UseWindowPool() const { return useWindowPool; }
    bool IsInstance() const { return isInstance; }
    bool IsPoolOrigin() const { return useWindowPool && !isInstance; }
    // Set once on a copy made by a window pool.
    void MarkAsPoolInstance() { isInstance = true; }

    // For a pool origin, a freshly taken instance as T (null, reported, when none can be made); for
    // any other window, the window itself as T.
    template <class T> T* GetNewWindowInstance() { return dynamic_cast<T*>(NewWindowInstance()); }
    // For a pool origin, the newest instance still in use as T (null when none is); for any other
    // window, the window itself as T.
    template <class T> T* GetLastWindowInstance() { return dynamic_cast<T*>(LastWindowInstance()); }

    using UIElement::Disable;
    using UIElement::Enable;
    using UIElement::Hide;
    using UIElement::Show;
    void Show(const Internal::ShowArgs& args) override;
    void Hide(const Internal::HideArgs& args) override;
    void Enable(const Internal::EnableArgs& args) override;

    void Drop(std::function<void()> callback) override;
    // Hides at once, outside the queue and without the history reacting; `callback` runs either way.
    void DropInternal(std::function<void()> callback);

    // Changes the key when the hierarchy accepts it.
    void SetKey(const std::string& newKey);
    // Changes the key without asking the hierarchy.
    void SetKeyInternal(const std::string& newKey);
    // The hierarchy is going away before the window.
    void DetachFromHierarchy(const Hierarchy* hierarchy) {
        if (ParentHierarchy() == hierarchy) SetParentHierarchy(nullptr);
    }

protected:
    Window() = default;
    void OnDestroy() override;

    void LogElementEvent(std::string_view message) override;
    void ShowFailed(const Internal::ShowArgs& args) override;
    void HideFailed(const Internal::HideArgs& args) override;
    void HideSuccessful(const Internal::HideArgs& args) override;
    void OnWillShow() override;
    void OnWillHide() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnShown() override;
    void OnHidden() override;
    void InitializeInternal() override;
    void BindToHierarchyInternal(Hierarchy* hierarchy, int layer, bool resetWindowPosition) override;

private:
    Window* NewWindowInstance();
    Window* LastWindowInstance();

    ::Engine::Event<const std::string&, const std::string&> keyChanged;
    std::string sourceScene;
    ::Engine::Canvas* canvas = nullptr;
    ::Engine::CanvasGroup* canvasGroup = nullptr;
    bool isInstance = false;
};

} // namespace Vantrel::UI
