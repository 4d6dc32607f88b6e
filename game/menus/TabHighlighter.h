#pragma once
// A row of effect buttons as a tab bar with one highlighted tab. A click on a tab highlights it and
// raises OnChange (when it changed) and OnElementClick (always); SetActiveIndex moves the highlight
// from code. A highlighted tab shows its highlight sprite or colour, its extra objects and extra
// effects; a tab button with highlightOnClick is switched off while it is current, so a click on the
// current tab does not reach it.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Sprite;
} // namespace Engine
namespace Vantrel::Effects {
class Effect;
}
namespace Vantrel::UI {
class Label;
}

namespace Game {

class AnimatedEffectButton;

class TabHighlighter final : public Engine::Component {
public:
    // One tab.
    struct Element {
        Engine::Ref<AnimatedEffectButton> button;
        Engine::Ref<Engine::Image> icon;         // optional
        Engine::Ref<Vantrel::UI::Label> label;   // optional
        // A tab whose button is not interactable becomes current without the highlighted look.
        bool checkInteractable = false;
        std::shared_ptr<Engine::Sprite> highlightSprite; // optional, for the icon
        Engine::Color highlightColor{242.0f / 255.0f, 223.0f / 255.0f, 35.0f / 255.0f, 1.0f};
        std::vector<Engine::Ref<Vantrel::Effects::Effect>> extraEffects;
        std::vector<Engine::Ref<Engine::GameObject>> extraObjects;

        // Set when the bar initializes.
        int _index = -1;
        TabHighlighter* _tab = nullptr;
        Engine::Color _neutralColor{1.0f, 1.0f, 1.0f, 1.0f};
        std::shared_ptr<Engine::Sprite> _neutralSprite;
        Engine::Color _neutralLabelColor{1.0f, 1.0f, 1.0f, 1.0f};
        Engine::Delegate<void()> _onClick;
    };

    // The tab index, when the current tab changed (with invokeEvent).
    Engine::Event<int> OnChange;
    // The tab index of every tab click, also of the current tab.
    Engine::Event<int> OnElementClick;

    std::vector<Element> elements;
    // The tab highlighted at the first initialization; -1 for none.
    int defaultIndex = -1;

    int CurrentIndex() const { return _currentIndex; }
    // Highlights a tab; an index outside the list or the current one changes nothing.
    void SetActiveIndex(int btnIndex, bool invokeEvent);
    // Sets every tab button's interactable flag.
    void SetInteractable(bool active);
    // Once: prepares every tab, then highlights the default one.
    void Init();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitElement(Element& element, int index);
    void OnTabClick(int index);
    static void ResetHighlight(Element& element);
    static void SetHighlight(Element& element);

    int _currentIndex = -1;
    bool _initialized = false;
};

} // namespace Game
