#pragma once
// A group of console filter options in a sub-foldout: an "Enabled" switch and one remembered check box
// per option (checked by default); the selected strings count only while the group is enabled. Two
// kinds: the colour presets ("Custom colors") and the text filters, with a custom text of their own.
#include "framework/tester/IElementFactory.h"
#include "framework/tester/configuration/ConsoleConfiguration.h"
#include "framework/tester/output/OutputPanel.h"

#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::TesterGUI::Foldouts {

class FilterSubFoldout : public Output::IVisualElement {
public:
    explicit FilterSubFoldout(IElementFactory& factory) : factory(&factory) {}

    virtual std::vector<std::string> GetFilterOptions() = 0;
    virtual std::string Name() const = 0;
    std::shared_ptr<VisualElement> GetVisualElement() override;

    // The selected strings while enabled, else none.
    std::vector<std::string> CurrentFilter() const { return enabled ? currentFilter : std::vector<std::string>{}; }

    Engine::Event<> onChanged;
    std::shared_ptr<Foldout> content;
    std::shared_ptr<Toggle> enableToggle;
    std::vector<std::shared_ptr<Toggle>> createdToggles;
    bool enabled = false;
    IElementFactory* factory;
    std::vector<std::string> currentFilter;
    bool defaultFilterValue = true;

protected:
    // Runs after the base has handled a change of "Enabled".
    virtual void OnEnabledChanged(bool) {}
    // Runs when an option's check box changes, before onChanged is raised.
    virtual void OnOptionChanged(size_t /*index*/, bool /*value*/) {}
    void Append(const std::string& text);
    void RemoveFirst(const std::string& text);
};

class ColorSubFilter final : public FilterSubFoldout {
public:
    ColorSubFilter(IElementFactory& factory, Configuration::ConsoleLineHandlerConfiguration& config)
        : FilterSubFoldout(factory), config(&config) {}
    std::vector<std::string> GetFilterOptions() override;
    std::string Name() const override { return "Custom colors"; }
    std::shared_ptr<VisualElement> GetVisualElement() override;

    Configuration::ConsoleLineHandlerConfiguration* config;

protected:
    void OnEnabledChanged(bool value) override;
    void OnOptionChanged(size_t index, bool value) override;

private:
    // The preset of each option toggle (index into colorFilters), or none.
    std::vector<std::optional<size_t>> _presetOfToggle;
};

class StringFilter final : public FilterSubFoldout {
public:
    StringFilter(IElementFactory& factory, Configuration::ConsoleLineHandlerConfiguration& config, std::string label)
        : FilterSubFoldout(factory), config(&config), label(std::move(label)) {}
    std::vector<std::string> GetFilterOptions() override;
    std::string Name() const override { return "Preconfigured Filters"; }
    std::shared_ptr<VisualElement> GetVisualElement() override;

    Configuration::ConsoleLineHandlerConfiguration* config;
    std::string label;
    std::shared_ptr<Toggle> useCustomToggle;
    std::shared_ptr<Engine::UIElements::TextField> customField;

protected:
    void OnEnabledChanged(bool value) override;
};

} // namespace Vantrel::TesterGUI::Foldouts
