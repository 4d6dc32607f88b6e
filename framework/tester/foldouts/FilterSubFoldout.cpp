#include "framework/tester/foldouts/FilterSubFoldout.h"

#include "engine/core/Debug.h"
#include "framework/kernel/logger/Log.h"
#include "framework/tester/configuration/PrefsParam.h"

#include <algorithm>

namespace Vantrel::TesterGUI::Foldouts {

using Configuration::BoolParam;
using Configuration::StringParam;
using Engine::UIElements::ChangeEvent;
using Engine::UIElements::Length;
using Engine::UIElements::Position;
using Engine::UIElements::StyleProperty;

void FilterSubFoldout::Append(const std::string& text) {
    if (std::find(currentFilter.begin(), currentFilter.end(), text) == currentFilter.end()) currentFilter.push_back(text);
}

void FilterSubFoldout::RemoveFirst(const std::string& text) {
    auto it = std::find(currentFilter.begin(), currentFilter.end(), text);
    if (it != currentFilter.end()) currentFilter.erase(it);
}

std::shared_ptr<VisualElement> FilterSubFoldout::GetVisualElement() {
    content = factory->GetSubFoldout(Name());
    enableToggle = factory->GetToggle("Enabled", nullptr, false);
    content->Add(enableToggle);
    content->Add(factory->GetLabel("Filters:"));
    for (const std::string& option : GetFilterOptions()) {
        auto stored = std::make_shared<BoolParam>(option + Name(), defaultFilterValue);
        auto toggle = factory->GetToggle(option, nullptr, stored->Value());
        createdToggles.push_back(toggle);
        toggle->SetEnabled(false);
        if (stored->Value()) currentFilter.push_back(option);
        const size_t index = createdToggles.size() - 1;
        toggle->valueChanged.Add([this, option, stored, index](const ChangeEvent<bool>& c) {
            const bool on = c.newValue;
            OnOptionChanged(index, on);
            const bool present = std::find(currentFilter.begin(), currentFilter.end(), option) != currentFilter.end();
            if (on && !present) currentFilter.push_back(option);
            else if (!on && present) RemoveFirst(option);
            stored->SetValue(on);
            onChanged.Invoke();
        });
        content->Add(toggle);
    }
    enableToggle->valueChanged.Add([this](const ChangeEvent<bool>& c) {
        enabled = c.newValue;
        for (const auto& toggle : createdToggles) {
            toggle->SetEnabled(enabled);
            if (toggle->value()) Append(toggle->label());
            else RemoveFirst(toggle->label());
        }
        onChanged.Invoke();
        OnEnabledChanged(c.newValue);
    });
    return content;
}

std::vector<std::string> ColorSubFilter::GetFilterOptions() {
    std::vector<std::string> options;
    if (!config) {
        Log::Error("[TesterGUI] no config");
        return options;
    }
    for (const auto& preset : config->settings.colorFilters) options.push_back(preset.filterString);
    return options;
}

std::shared_ptr<VisualElement> ColorSubFilter::GetVisualElement() {
    FilterSubFoldout::GetVisualElement();
    auto& presets = config->settings.colorFilters;
    if (presets.empty()) {
        content->Add(factory->GetLabel("No color filtering presets found."));
        content->Add(factory->GetLabel("Please add color filters in config node"));
        enableToggle->SetDisplay(Engine::UIElements::DisplayStyle::None);
        return content;
    }
    _presetOfToggle.assign(createdToggles.size(), std::nullopt);
    for (size_t t = 0; t < createdToggles.size(); ++t) {
        const auto& toggle = createdToggles[t];
        auto preset = std::find_if(presets.begin(), presets.end(),
                                   [&](const auto& p) { return p.filterString == toggle->label(); });
        if (preset == presets.end()) continue;
        auto swatch = std::make_shared<VisualElement>();
        swatch->style()
            .SetColor(StyleProperty::BackgroundColor, preset->color)
            .SetLength(StyleProperty::Width, Length::Px(10))
            .SetLength(StyleProperty::Top, Length::Px(1))
            .SetLength(StyleProperty::Bottom, Length::Px(1))
            .SetPosition(Position::Absolute)
            .SetLength(StyleProperty::Left, Length::Px(2));
        toggle->Add(swatch);
        toggle->style().SetLength(StyleProperty::PaddingLeft, Length::Px(20));
        const size_t index = static_cast<size_t>(preset - presets.begin());
        presets[index].enabled = toggle->value();
        _presetOfToggle[t] = index;
    }
    return content;
}

void ColorSubFilter::OnOptionChanged(size_t t, bool value) {
    // Before the group's change reaches the page, so the list shows the new colours at once.
    if (t < _presetOfToggle.size() && _presetOfToggle[t] && *_presetOfToggle[t] < config->settings.colorFilters.size())
        config->settings.colorFilters[*_presetOfToggle[t]].enabled = value;
}

void ColorSubFilter::OnEnabledChanged(bool value) {
    const auto& presets = config->settings.colorFilters;
    const bool anyEnabled = std::any_of(presets.begin(), presets.end(), [](const auto& p) { return p.enabled; });
    enabled = value && anyEnabled;
    config->enableColorFiltering = enabled;
    onChanged.Invoke();
}

std::vector<std::string> StringFilter::GetFilterOptions() {
    std::vector<std::string> options;
    if (!config) return options;
    for (const std::string& text : config->settings.predefinedFilters)
        if (!text.empty()) options.push_back(text);
    return options;
}

std::shared_ptr<VisualElement> StringFilter::GetVisualElement() {
    FilterSubFoldout::GetVisualElement();
    content->SetText(label);
    auto stored = std::make_shared<StringParam>("Custom Filter");
    useCustomToggle = factory->GetToggle("Use Custom Filter", nullptr, false);
    useCustomToggle->style().SetLength(StyleProperty::Left, Length::Px(4));
    useCustomToggle->SetEnabled(false);
    customField = std::make_shared<Engine::UIElements::TextField>("Custom:");
    customField->SetValueWithoutNotify(stored->Value());
    customField->SetEnabled(false);
    content->Add(useCustomToggle);
    content->Add(customField);
    useCustomToggle->valueChanged.Add([this](const ChangeEvent<bool>& c) {
        onChanged.Invoke();
        const std::string& text = customField->value();
        if (!text.empty()) {
            if (c.newValue) Append(text);
            else RemoveFirst(text);
        }
        onChanged.Invoke();
    });
    customField->valueChanged.Add([this, stored](const ChangeEvent<std::string>& c) {
        useCustomToggle->SetValueWithoutNotify(!c.newValue.empty());
        if (!c.newValue.empty()) Append(c.newValue);
        if (!c.previousValue.empty()) RemoveFirst(c.previousValue);
        onChanged.Invoke();
        stored->SetValue(c.newValue);
    });
    return content;
}

void StringFilter::OnEnabledChanged(bool value) {
    const std::string& text = customField->value();
    if (useCustomToggle->value() && !text.empty()) Append(text);
    useCustomToggle->SetEnabled(value);
    customField->SetEnabled(value);
}

} // namespace Vantrel::TesterGUI::Foldouts
