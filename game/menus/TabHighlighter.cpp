/*
 * Keeps one tab of a bar highlighted and reports changes. Init records each element's neutral
 * look, puts it in that state and hooks its button; after that, clicks and outside calls both go
 * through SetActiveIndex. That method resets the old tab, highlights the new one and raises
 * OnChange, while OnElementClick reports clicks only.
 */
#include "game/menus/TabHighlighter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/effects/Effect.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AnimatedEffectButton.h"

namespace Game {

ENGINE_REFLECT(TabHighlighter::Element, "Game.TabHighlighter+Element", FIELD(button), FIELD(icon), FIELD(label),
               FIELD(checkInteractable), FIELD(highlightSprite), FIELD(highlightColor), FIELD(extraEffects),
               FIELD(extraObjects));
ENGINE_REFLECT_BASES(TabHighlighter, "Game.TabHighlighter", BASES(Engine::Component), FIELD(elements),
                     FIELD(defaultIndex));

void TabHighlighter::Awake() {
    Init();
}

// Elements that Init never reached have no stored delegate and are skipped.
void TabHighlighter::OnDestroy() {
    for (Element& element : elements)
        if (element.button && element._onClick) element.button->onClick.Remove(element._onClick);
}

// Runs from Awake or from the first SetActiveIndex, whichever comes first. The flag is set before
// the work because SetActiveIndex calls back into Init; set later, a default index would recurse
// without end.
void TabHighlighter::Init() {
    if (_initialized) return;
    _initialized = true;
    for (std::size_t i = 0; i < elements.size(); ++i) InitElement(elements[i], static_cast<int>(i));
    if (defaultIndex >= 0) SetActiveIndex(defaultIndex, true);
}

// The neutral colours and sprite must be read before ResetHighlight, which writes them back to the
// icon and label.
void TabHighlighter::InitElement(Element& element, int index) {
    if (element.icon) {
        element._neutralColor = element.icon->color();
        element._neutralSprite = element.icon->sprite();
    }
    if (element.label) element._neutralLabelColor = element.label->color();
    ResetHighlight(element);
    element._tab = this;
    element._index = index;
    if (element.button) {
        // Kept in the element so that OnDestroy can hand the same delegate to Remove.
        element._onClick = Engine::Delegate<void()>([this, index] { OnTabClick(index); });
        element.button->onClick.Add(element._onClick);
    }
}

// Clicking the current tab again raises OnElementClick but not OnChange; on a real change OnChange
// comes first.
void TabHighlighter::OnTabClick(int index) {
    SetActiveIndex(index, true);
    OnElementClick.Invoke(index);
}

// Ignores the current index and those out of range, such as 2 in a bar of two. If this is the
// first call, Init selects the default first: with defaultIndex 1, SetActiveIndex(2, false) raises
// OnChange for 1 and then moves to 2 silently.
void TabHighlighter::SetActiveIndex(int btnIndex, bool invokeEvent) {
    Init();
    if (btnIndex < 0 || btnIndex >= static_cast<int>(elements.size()) || btnIndex == _currentIndex) return;
    if (_currentIndex >= 0) ResetHighlight(elements[static_cast<std::size_t>(_currentIndex)]);
    SetHighlight(elements[static_cast<std::size_t>(btnIndex)]);
    // Stored before the event, so a listener that calls SetActiveIndex already starts from the new
    // tab.
    _currentIndex = btnIndex;
    if (invokeEvent) OnChange.Invoke(btnIndex);
}

void TabHighlighter::SetInteractable(bool active) {
    for (Element& element : elements)
        if (element.button) element.button->SetInteractable(active);
}

// Restores both colour and sprite, so it needn't know which of them the highlight changed.
void TabHighlighter::ResetHighlight(Element& element) {
    if (element.button && element.button->highlightOnClick) {
        // Enabling resets its effects; they then play back from there.
        element.button->SetEnabled(true);
        element.button->PlayReverse();
    }
    if (element.icon) {
        element.icon->SetColor(element._neutralColor);
        element.icon->SetSprite(element._neutralSprite);
    }
    if (element.label) element.label->SetColor(element._neutralLabelColor);
    for (const auto& object : element.extraObjects)
        if (object) object->SetActive(false);
    for (const auto& effect : element.extraEffects)
        if (effect) effect->PlayReverse();
}

void TabHighlighter::SetHighlight(Element& element) {
    if (element.checkInteractable && element.button && !element.button->interactable()) return;
    if (element.button && element.button->highlightOnClick) {
        // Off, it takes no clicks: the current tab is not pressed again.
        element.button->SetEnabled(false);
        element.button->Skip();
    }
    if (element.icon) {
        // A highlight sprite replaces the tint: the icon then keeps its neutral colour, while the
        // label still takes the highlight colour.
        if (element.highlightSprite)
            element.icon->SetSprite(element.highlightSprite);
        else
            element.icon->SetColor(element.highlightColor);
    }
    if (element.label) element.label->SetColor(element.highlightColor);
    for (const auto& object : element.extraObjects)
        if (object) object->SetActive(true);
    for (const auto& effect : element.extraEffects)
        if (effect) effect->Play();
}

} // namespace Game
