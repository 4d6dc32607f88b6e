#pragma once
// A drop-down list: a caption showing the chosen option (text and optional image) and, when clicked,
// a list of every option laid out in `template` (a rectangle kept hidden until shown) drawn above the
// rest of the UI. Each option shows its text in the style of `itemText`; choosing one sets `value`,
// raises onValueChanged and closes the list, as does a press anywhere outside it.
#include "engine/core/ReflectAccess.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Image;
class RectTransform;
class Sprite;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
    ENGINE_REFLECT_ACCESS(Dropdown);

public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Dropdown();
    ~Dropdown() override;

    RectTransform* templateRect() const { return _template.get(); }
    void SetTemplate(RectTransform* value);
    Text* captionText() const { return _captionText.get(); }
    void SetCaptionText(Text* value);
    Image* captionImage() const { return _captionImage.get(); }
    void SetCaptionImage(Image* value);
    // The style options are shown in (font, size, colour, alignment).
    Text* itemText() const { return _itemText.get(); }
    void SetItemText(Text* value) { _itemText = value; }
    // Height of one option in the list.
    float itemHeight() const { return _itemHeight; }
    void SetItemHeight(float value) { _itemHeight = value > 1.0f ? value : 1.0f; }

    const std::vector<OptionData>& options() const { return _options; }
    void SetOptions(std::vector<OptionData> value);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    int value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void RefreshShownValue();

    Event<int> onValueChanged;

    void Show();
    void Hide();
    bool IsExpanded() const { return _expanded; }
    // The option objects of the open list (empty while closed).
    const std::vector<Ref<GameObject>>& items() const { return _items; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;

    // Internals of the option objects.
    void OnSelectItem(int index);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Set(int value, bool sendCallback);

    Ref<RectTransform> _template;
    Ref<Text> _captionText;
    Ref<Image> _captionImage;
    Ref<Text> _itemText;
    float _itemHeight = 20.0f;
    std::vector<OptionData> _options;
    int _value = 0;
    bool _expanded = false;
    std::vector<Ref<GameObject>> _items;
    Ref<GameObject> _blocker;
    Ref<GameObject> _list;
};

} // namespace Engine
