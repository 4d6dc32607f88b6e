#include "framework/tester/foldouts/ElementFactory.h"

#include "engine/core/Debug.h"
#include "engine/device/Device.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/configuration/PrefsParam.h"
#include "framework/tester/styles/UIStyles.h"

#include <charconv>

namespace Vantrel::TesterGUI::Foldouts {

using Engine::UIElements::ChangeEvent;
using Engine::UIElements::FlexDirection;
using Styles::UIStyles;

ElementFactory::ElementFactory() : _content(std::make_shared<VisualElement>()) {}

ElementFactory::ElementFactory(std::string_view name) : label(name), _content(std::make_shared<VisualElement>()) {}

ElementFactory::ElementFactory(std::shared_ptr<VisualElement> element) : _content(std::move(element)) {}

ITesterGUIService* ElementFactory::Service() {
    return CoreSeam::GetService<ITesterGUIService>();
}

void ElementFactory::RunGuarded(std::string_view control, const std::function<void()>& action) {
    if (!action) return;
    std::string failure;
    try {
        action();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    const std::string message = "[TesterGUI] " + std::string(control) + " failed: " + failure;
    Log::Error(message);
    ITesterGUIService::DisplayStatus(message);
}

std::string ElementFactory::FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

std::shared_ptr<Button> ElementFactory::AddButton(std::string_view text, Action callback) {
    auto button = std::make_shared<Button>(std::string(text));
    const std::string name(text);
    button->clicked.Add([name] { ITesterGUIService::DisplayStatus(name + " clicked"); });
    if (callback) button->clicked.Add([name, callback = std::move(callback)] { RunGuarded(name, callback); });
    Add(button);
    return button;
}

std::shared_ptr<Foldout> ElementFactory::AddSubFoldout(std::string_view name) {
    return Added(GetSubFoldout(name));
}

std::shared_ptr<Label> ElementFactory::AddLabel(std::string_view text) {
    return Added(GetLabel(text));
}

std::shared_ptr<Slider> ElementFactory::AddSlider(std::string_view text) {
    return Added(GetSlider(text));
}

std::shared_ptr<VisualElement> ElementFactory::AddCopiableValue(std::string_view text, Value value) {
    return Added(GetValueLabel(text, value, true));
}

std::shared_ptr<VisualElement> ElementFactory::AddValueLabel(std::string_view text, Value value, bool copyable) {
    return Added(GetValueLabel(text, value, copyable));
}

std::shared_ptr<Foldout> ElementFactory::AddConfirmation(std::string_view foldoutName, Action confirmed) {
    return Added(GetConfirmation(foldoutName, std::move(confirmed)));
}

std::shared_ptr<Toggle> ElementFactory::AddToggle(std::string_view text, BoolAction callback, bool defaultValue) {
    return Added(GetToggle(text, std::move(callback), defaultValue));
}

std::shared_ptr<Toggle> ElementFactory::AddToggle(std::string_view text, bool defaultValue, BoolAction callback) {
    return AddToggle(text, std::move(callback), defaultValue);
}

std::shared_ptr<DropdownField> ElementFactory::AddDropdownField(std::string_view text, TextAction callback,
                                                                std::vector<std::string> choices) {
    return Added(GetDropdownField(text, std::move(callback), std::move(choices)));
}

std::shared_ptr<Button> ElementFactory::GetButton(std::string_view text, Action callback) {
    auto button = std::make_shared<Button>(std::string(text));
    if (callback)
        button->clicked.Add([name = std::string(text), callback = std::move(callback)] { RunGuarded(name, callback); });
    return button;
}

std::shared_ptr<Slider> ElementFactory::GetSlider(std::string_view text) {
    auto slider = std::make_shared<Slider>(std::string(text), 0.0f, 1.0f);
    slider->SetValueWithoutNotify(0.0f);
    if (Label* part = slider->labelElement()) part->AddToClassList(UIStyles::sliderLabelClass);
    slider->AddToClassList(UIStyles::sliderClass);
    auto valueLabel = std::make_shared<Label>(FloatText(slider->value()));
    valueLabel->AddToClassList(UIStyles::sliderValueClass);
    valueLabel->SetPickingMode(Engine::UIElements::PickingMode::Ignore);
    slider->Add(valueLabel);
    Label* shown = valueLabel.get();
    slider->valueChanged.Add([shown](const ChangeEvent<float>& change) { shown->SetText(FloatText(change.newValue)); });
    return slider;
}

std::shared_ptr<Slider> ElementFactory::GetSlider(std::string_view text, float lowValue, float highValue,
                                                  float currentValue) {
    auto slider = GetSlider(text);
    slider->SetLowValue(lowValue);
    slider->SetHighValue(highValue);
    slider->SetValue(currentValue);
    return slider;
}

std::shared_ptr<Slider> ElementFactory::GetSlider(std::string_view text, float defaultValue, FloatAction callback) {
    auto slider = GetSlider(text, 0.0f, 1.0f, defaultValue);
    if (callback)
        slider->valueChanged.Add([name = std::string(text), callback = std::move(callback)](const ChangeEvent<float>& c) {
            RunGuarded(name, [&] { callback(c.newValue); });
        });
    return slider;
}

std::shared_ptr<Slider> ElementFactory::GetSlider(std::string_view text, std::string_view prefKey, float defaultValue,
                                                  FloatAction callback) {
    auto slider = GetSlider(text);
    auto param = std::make_shared<Configuration::FloatParam>(prefKey, defaultValue);
    slider->SetValue(param->HasValue() ? param->Value() : defaultValue);
    slider->valueChanged.Add(
        [param, name = std::string(text), callback = std::move(callback)](const ChangeEvent<float>& c) {
            param->SetValue(c.newValue);
            if (callback) RunGuarded(name, [&] { callback(c.newValue); });
        });
    return slider;
}

std::shared_ptr<Foldout> ElementFactory::GetSubFoldout(std::string_view name) {
    auto foldout = std::make_shared<Foldout>(std::string(name));
    foldout->SetValueWithoutNotify(false);
    foldout->AddToClassList(UIStyles::subFoldout);
    return foldout;
}

std::shared_ptr<Label> ElementFactory::GetLabel(std::string_view text) {
    return std::make_shared<Label>(std::string(text));
}

std::shared_ptr<Toggle> ElementFactory::GetToggle(std::string_view text, BoolAction callback, bool defaultValue) {
    auto toggle = std::make_shared<Toggle>(std::string(text));
    toggle->SetValueWithoutNotify(defaultValue);
    toggle->AddToClassList(UIStyles::toggleClass);
    if (callback)
        toggle->valueChanged.Add([name = std::string(text), callback = std::move(callback)](const ChangeEvent<bool>& c) {
            RunGuarded(name, [&] { callback(c.newValue); });
        });
    return toggle;
}

std::shared_ptr<Toggle> ElementFactory::GetToggle(std::string_view text, bool defaultValue, BoolAction callback) {
    return GetToggle(text, std::move(callback), defaultValue);
}

std::shared_ptr<Toggle> ElementFactory::GetToggle(std::string_view text, std::string_view prefKey, BoolAction callback,
                                                  bool defaultValue) {
    auto param = std::make_shared<Configuration::BoolParam>(prefKey, defaultValue);
    auto toggle = GetToggle(text, std::move(callback), param->Value());
    // After the caller's callback: the new value is stored.
    toggle->valueChanged.Add([param](const ChangeEvent<bool>& c) { param->SetValue(c.newValue); });
    toggle->SetValue(param->Value());
    return toggle;
}

std::shared_ptr<DropdownField> ElementFactory::GetDropdownField(std::string_view text, TextAction callback,
                                                                std::vector<std::string> choices) {
    auto field = std::make_shared<DropdownField>(std::string(text), std::move(choices), 0);
    field->AddToClassList(UIStyles::dropdownFieldClass);
    if (callback)
        field->valueChanged.Add(
            [name = std::string(text), callback = std::move(callback)](const ChangeEvent<std::string>& c) {
                RunGuarded(name, [&] { callback(c.newValue); });
            });
    return field;
}

std::shared_ptr<Foldout> ElementFactory::AddOnOffToggle(std::string_view foldoutName, bool, Action onAction,
                                                        Action offAction) {
    auto foldout = std::make_shared<Foldout>(std::string(foldoutName));
    foldout->SetValueWithoutNotify(false);
    auto row = std::make_shared<VisualElement>();
    row->style().SetFlexDirection(FlexDirection::Row);
    auto on = GetButton("On", std::move(onAction));
    on->AddToClassList(UIStyles::onClass);
    auto off = GetButton("Off", std::move(offAction));
    off->AddToClassList(UIStyles::offClass);
    row->Add(on);
    row->Add(off);
    foldout->Add(row);
    Add(foldout);
    return foldout;
}

std::shared_ptr<Label> ElementFactory::AddValueLabel(std::string_view name) {
    return Added(GetValueLabel(name));
}

std::shared_ptr<VisualElement> ElementFactory::GetCopiableValue(std::string_view text, Value value) {
    return GetValueLabel(text, value, true);
}

std::shared_ptr<Label> ElementFactory::GetValueLabel(std::string_view name) {
    auto l = std::make_shared<Label>(std::string(name));
    l->AddToClassList(UIStyles::valueDescriptionClass);
    return l;
}

std::shared_ptr<VisualElement> ElementFactory::GetValueLabel(std::string_view text, Value value, bool copyable) {
    auto box = std::make_shared<VisualElement>();
    box->AddToClassList(UIStyles::valueBoxClass);
    auto row = std::make_shared<VisualElement>();
    row->style().SetFlexDirection(FlexDirection::Row);
    box->Add(row);
    auto name = std::make_shared<Label>(std::string(text));
    name->AddToClassList(UIStyles::dimText);
    row->Add(name);
    if (!value) {
        box->Add(GetValueLabel(NoValueText));
        return box;
    }
    box->Add(std::make_shared<Label>(std::string(*value)));
    if (copyable) {
        auto copy = GetButton("Copy", [shown = std::string(*value)] { Engine::Device::SetClipboard(shown); });
        copy->AddToClassList(UIStyles::valueCopyClass);
        row->Add(copy);
    }
    return box;
}

std::shared_ptr<Foldout> ElementFactory::GetConfirmation(std::string_view foldoutName, Action confirmed) {
    auto section = GetSubFoldout(foldoutName);
    std::weak_ptr<Foldout> weak = section;
    auto cancel = GetButton("Cancel", [weak] {
        if (auto s = weak.lock()) s->SetValue(false);
    });
    cancel->AddToClassList(UIStyles::cancelButton);
    auto confirm = GetButton("Confirm", std::move(confirmed));
    confirm->AddToClassList(UIStyles::confirmButton);
    section->Add(cancel);
    section->Add(confirm);
    return section;
}

void ElementFactory::Clear() {
    if (_content) _content->Clear();
}

void ElementFactory::Add(std::shared_ptr<VisualElement> element) {
    if (_content) _content->Add(std::move(element));
}

void ElementFactory::LogResult(std::string_view message) {
    if (logTarget) logTarget->Add(std::make_shared<Label>(std::string(message)));
    Engine::Debug::Log("[" + label + "] " + std::string(message));
}

std::shared_ptr<IElementFactory> ElementFactory::GetFactory(std::shared_ptr<VisualElement> element) {
    return std::make_shared<ElementFactory>(std::move(element));
}

std::shared_ptr<IElementFactory> ElementFactory::GetSubFactory(std::string_view name) {
    return std::make_shared<ElementFactory>(AddSubFoldout(name));
}

std::shared_ptr<IElementFactory> ElementFactory::AddSubFactory(std::string_view name) {
    std::shared_ptr<IElementFactory> sub = GetSubFactory(name);
    Add(sub->Content());
    return sub;
}

std::shared_ptr<Foldout> ElementFactory::GetToolFoldout() {
    auto foldout = std::make_shared<Foldout>(label);
    foldout->SetValueWithoutNotify(false);
    foldout->AddToClassList(UIStyles::toolbarFoldout);
    logTarget = foldout;
    return foldout;
}

FoldoutFactory::FoldoutFactory(const ITesterGUIFoldout& page) : ElementFactory(page.Name()) {
    _content = GetToolFoldout();
}

} // namespace Vantrel::TesterGUI::Foldouts
