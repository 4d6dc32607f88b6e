/*
 * Builds the open list in Show and takes it apart in Hide, with _expanded telling which of the two
 * may act. Show puts a full-canvas blocker under the root canvas and one object per option under
 * the template; these hold a Ref back to the dropdown and call OnSelectItem or Hide when pressed.
 * The template outlives the list: it is only switched on and off, while items and blocker are
 * destroyed. Changes to options, value or caption objects reach the screen through
 * RefreshShownValue.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Reflect.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace Engine {

namespace {

// Draws the open list (and the blocker under it) above everything else of the canvas.
constexpr int ListSortingOrder = 30000;

// One option of an open list.
class DropdownItem final : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    Ref<Dropdown> owner;
    int index = 0;
    void OnPointerClick(PointerEventData& eventData) override {
        if (eventData.button() == PointerEventData::InputButton::Left) Choose();
    }
    void OnSubmit(BaseEventData&) override { Choose(); }
    void OnCancel(BaseEventData&) override {
        if (Dropdown* d = owner.get()) d->Hide();
    }

private:
    void Choose() {
        if (Dropdown* d = owner.get()) d->OnSelectItem(index);
    }
};

// A press outside the open list closes it.
class DropdownBlocker final : public UIBehaviour, public IPointerClickHandler {
public:
    Ref<Dropdown> owner;
    // Unlike an item, the blocker takes a click of any button, so a right click outside closes the
    // list too.
    void OnPointerClick(PointerEventData&) override {
        if (Dropdown* d = owner.get()) d->Hide();
    }
};

} // namespace

Dropdown::Dropdown() = default;
Dropdown::~Dropdown() = default;

void Dropdown::Awake() {
    Selectable::Awake();
    if (RectTransform* t = _template.get()) t->gameObject()->SetActive(false);
}

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas, not under this object, so without this call it
    // would stay there and go on catching presses after the dropdown is disabled.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetTemplate(RectTransform* value) {
    _template = value;
    // A template assigned while a list is open is left as it is; Hide closes the list through
    // _list, which still names the old one.
    if (value && !_expanded) value->gameObject()->SetActive(false);
}

void Dropdown::SetCaptionText(Text* value) {
    _captionText = value;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* value) {
    _captionImage = value;
    RefreshShownValue();
}

void Dropdown::SetOptions(std::vector<OptionData> value) {
    _options = std::move(value);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) _options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    // Reset directly rather than through Set, so listeners of onValueChanged hear nothing.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool sendCallback) {
    // With three options, 7 becomes 2 and -4 becomes 0. The inner max keeps the upper bound at 0
    // for an empty list, since std::clamp needs its bounds in order.
    value = std::clamp(value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
    if (value == _value) return;
    _value = value;
    // Value and caption are up to date before the callback, so a listener reading value() gets the
    // new one.
    RefreshShownValue();
    if (sendCallback) onValueChanged.Invoke(_value);
}

// SetOptions can leave _value beyond the end of the options, so the index is checked here; the
// caption is then emptied and its image disabled.
void Dropdown::RefreshShownValue() {
    const OptionData* option =
        _value >= 0 && _value < static_cast<int>(_options.size()) ? &_options[static_cast<size_t>(_value)] : nullptr;
    if (Text* caption = _captionText.get()) caption->SetText(option ? option->text : std::string());
    if (Image* image = _captionImage.get()) {
        image->SetSprite(option ? option->image : nullptr);
        image->SetEnabled(option && option->image);
    }
}

void Dropdown::Show() {
    RectTransform* templ = _template.get();
    // These tests come before anything is created, so a refused call leaves no blocker behind, and
    // _expanded keeps a second call from building a second list.
    if (!IsActive() || !IsInteractable() || _expanded || !templ) return;
    Canvas* own = GetComponentInParent<Canvas>();
    Canvas* root = own ? own->rootCanvas() : nullptr;
    if (!root) return;

    // A blocker over the whole canvas, just under the list, closes the list on a press elsewhere.
    RectTransform* blocker = RectTransform::Create("Blocker", root->transform());
    blocker->Set(Vector2::zero(), Vector2::one(), {0.5f, 0.5f}, Vector2::zero(), Vector2::zero());
    Canvas* blockerCanvas = blocker->gameObject()->AddComponent<Canvas>();
    blockerCanvas->SetOverrideSorting(true);
    blockerCanvas->SetSortingOrder(ListSortingOrder - 1);
    blocker->gameObject()->AddComponent<GraphicRaycaster>();
    blocker->gameObject()->AddComponent<Image>()->SetColor(Color::clear());
    blocker->gameObject()->AddComponent<DropdownBlocker>()->owner = this;
    _blocker = blocker->gameObject();

    templ->gameObject()->SetActive(true);
    // The canvas added at the first opening stays on the template, so later openings skip this. A
    // template with a canvas of its own keeps that canvas's sorting.
    if (!templ->GetComponent<Canvas>()) {
        Canvas* listCanvas = templ->gameObject()->AddComponent<Canvas>();
        listCanvas->SetOverrideSorting(true);
        listCanvas->SetSortingOrder(ListSortingOrder);
        templ->gameObject()->AddComponent<GraphicRaycaster>();
    }
    _list = templ->gameObject();

    const Text* style = _itemText.get();
    for (size_t i = 0; i < _options.size(); ++i) {
        RectTransform* item = RectTransform::Create("Item " + std::to_string(i) + ": " + _options[i].text, templ->transform());
        // Each row starts one item height below the last: at the default height of 20, item 2
        // starts at -40, and three options make the list 60 tall below.
        item->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -static_cast<float>(i) * _itemHeight}, {0.0f, _itemHeight});
        Image* background = item->gameObject()->AddComponent<Image>();
        background->SetColor(Color::white());
        DropdownItem* handler = item->gameObject()->AddComponent<DropdownItem>();
        handler->owner = this;
        handler->index = static_cast<int>(i);
        handler->SetTargetGraphic(background);
        RectTransform* label = RectTransform::Create("Item Label", item->transform());
        label->Set(Vector2::zero(), Vector2::one(), {0.5f, 0.5f}, Vector2::zero(), {-10.0f, 0.0f});
        Text* text = label->gameObject()->AddComponent<Text>();
        if (style) {
            text->SetFont(style->font());
            text->SetFontSize(style->fontSize());
            text->SetFontStyle(style->fontStyle());
            text->SetColor(style->color());
            text->SetAlignment(style->alignment());
        } else {
            text->SetColor(Color::black());
            text->SetAlignment(TextAnchor::MiddleLeft);
        }
        text->SetRaycastTarget(false);
        text->SetText(_options[i].text);
        _items.emplace_back(item->gameObject());
    }
    templ->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _itemHeight * static_cast<float>(_options.size()));
    _expanded = true;
}

void Dropdown::Hide() {
    if (!_expanded) return;
    // Cleared first, so a Hide that comes in while the objects below are being taken apart returns
    // at once.
    _expanded = false;
    for (const Ref<GameObject>& item : _items)
        if (item) Object::Destroy(item.get());
    _items.clear();
    if (GameObject* blocker = _blocker.get()) Object::Destroy(blocker);
    _blocker = nullptr;
    if (GameObject* list = _list.get()) list->SetActive(false);
    _list = nullptr;
}

void Dropdown::OnSelectItem(int index) {
    // Does nothing for the option already chosen, but the list closes either way. Listeners run
    // while the list is still open.
    Set(index, true);
    Hide();
    // Hide destroys the item that was chosen, so the selection goes back to the dropdown. While
    // another selection is being made, SetSelectedGameObject would only log an error.
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button() == PointerEventData::InputButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}

void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

ENGINE_REFLECT(Dropdown::OptionData, "Engine.Dropdown.OptionData", FIELD(text), FIELD(image));
ENGINE_REFLECT_BASES(Dropdown, "Engine.Dropdown", BASES(Selectable), SERIALIZED_FIELD(_template),
                     SERIALIZED_FIELD(_captionText), SERIALIZED_FIELD(_captionImage), SERIALIZED_FIELD(_itemText),
                     SERIALIZED_FIELD(_itemHeight), SERIALIZED_FIELD(_options), SERIALIZED_FIELD(_value));

} // namespace Engine
