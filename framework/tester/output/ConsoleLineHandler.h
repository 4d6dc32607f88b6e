#pragma once
// How the console shows one captured line: its text (trimmed to the maximum length or reduced to the
// zoomed part, optionally numbered) and its colour (by severity, or by the first matching colour
// preset with the rest dimmed). Also the console's text filter.
#include "engine/math/Color.h"
#include "framework/tester/VisualElement.h"
#include "framework/tester/configuration/ConsoleConfiguration.h"
#include "framework/tester/output/MessageList.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::TesterGUI::Output {

class ConsoleLineHandler {
public:
    explicit ConsoleLineHandler(Configuration::ConsoleLineHandlerConfiguration& config) : _config(&config) {}

    void SetBuffer(const MessageList* list) { _list = list; }
    const MessageList* buffer() const { return _list; }
    std::shared_ptr<VisualElement> MakeItem();
    void BindItem(VisualElement& item, int index);

    std::string LineText(const ConsoleMessage& message) const;
    Engine::Color LineColor(const ConsoleMessage& message) const;

private:
    Configuration::ConsoleLineHandlerConfiguration* _config;
    const MessageList* _list = nullptr;
};

class ConsoleMessageFilter {
public:
    void SetFilters(const std::vector<std::string>& strings, bool invertFilter);
    bool ShouldDisplayMessage(const ConsoleMessage& message) const;

    std::vector<std::string> filterStrings;
    bool ignoreCase = false;
    bool invert = false;
};

// Text lower-cased by the current culture's rules.
std::string ToLowerCurrentCulture(std::string_view text);

} // namespace Vantrel::TesterGUI::Output
