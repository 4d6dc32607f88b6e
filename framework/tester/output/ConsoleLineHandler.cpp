/*
 * Builds the console's rows and decides which messages pass the text filter. BindItem looks a
 * message up in the list given to SetBuffer and fills a recycled Label through LineText and
 * LineColor. The line settings are read through a pointer on each bind, so a change shows when
 * rows are next bound.
 */
#include "framework/tester/output/ConsoleLineHandler.h"

#include "engine/core/StringFormat.h"
#include "engine/core/Utf16.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/TextUtility.h"
#include "framework/tester/styles/UIStyles.h"

#include <algorithm>

namespace Vantrel::TesterGUI::Output {

using Styles::UIStyles;

std::string ToLowerCurrentCulture(std::string_view text) {
    return Utility::TextUtility::ToCase(text, Utility::TextCaseFormat::LowerCase);
}

std::shared_ptr<VisualElement> ConsoleLineHandler::MakeItem() {
    return std::make_shared<Label>();
}

std::string ConsoleLineHandler::LineText(const ConsoleMessage& m) const {
    const auto length = static_cast<long long>(Engine::Utf16Length(m.message));
    std::string text;
    if (_config->useMessageZoom) {
        // Both values are clamped to the message. With 10 units, a start of 8 and a length of 5
        // give 2 units; a start of 20 becomes 10 and gives an empty part.
        const long long start = std::clamp<long long>(_config->zoomStart, 0, length);
        const long long count = std::clamp<long long>(std::min<long long>(length - start, _config->zoomLength), 0, length);
        text = "\u3016  " + Engine::Utf16Substring(m.message, static_cast<size_t>(start), static_cast<size_t>(count)) +
               " \u3017";
    } else if (_config->maxMessageLen >= 0 && length > _config->maxMessageLen) {
        // Lengths count UTF-16 units, not bytes. A negative maximum turns trimming off, and a
        // message of exactly the maximum stays whole.
        text = Engine::Utf16Substring(m.message, 0, static_cast<size_t>(_config->maxMessageLen)) + " (log trimmed)";
    } else {
        text = m.message;
    }
    // Added after trimming, so the number does not use up the length limit.
    if (_config->lineNumbers) text = std::to_string(m.sequenceNumber) + " " + text;
    return text;
}

Engine::Color ConsoleLineHandler::LineColor(const ConsoleMessage& m) const {
    if (!_config->enableColorFiltering) {
        switch (m.type) {
        case 2: return UIStyles::warningColor;
        case 0: return UIStyles::errorColor;
        case 4: return UIStyles::exceptionColor;
        // Asserts (1) and plain logs (3) end up here.
        default: return UIStyles::normalColor;
        }
    }
    const bool lower = _config->caseInsensitive;
    const std::string text = lower ? ToLowerCurrentCulture(m.message) : m.message;
    // The order of the presets decides: the first enabled one whose text occurs gives the colour.
    for (const Configuration::ColorFilterConfiguration& preset : _config->settings.colorFilters) {
        if (!preset.enabled) continue;
        const std::string part = lower ? ToLowerCurrentCulture(preset.filterString) : preset.filterString;
        if (text.find(part) != std::string::npos) return preset.color;
    }
    return UIStyles::dimColor;
}

void ConsoleLineHandler::BindItem(VisualElement& item, int index) {
    const int count = _list ? _list->Count() : 0;
    // The row keeps its former content when the index is past the end.
    if (index >= count) {
        Log::Error(Engine::Format("requested index {0} is larger than {1}", index, count));
        return;
    }
    auto* label = dynamic_cast<Label*>(&item);
    if (!label || index < 0) return;
    const ConsoleMessage& m = (*_list)[index];
    label->SetText(LineText(m));
    label->style().SetColor(Engine::UIElements::StyleProperty::Color, LineColor(m));
}

void ConsoleMessageFilter::SetFilters(const std::vector<std::string>& strings, bool invertFilter) {
    filterStrings = strings;
    invert = invertFilter;
}

// One matching string is enough. With "net" and "db", the message "net up" gives true, or false
// when inverted; a message matching neither gives the opposite. Only the message is lower-cased
// here, so with ignoreCase the filter strings must already be lower case.
bool ConsoleMessageFilter::ShouldDisplayMessage(const ConsoleMessage& m) const {
    const std::string text = ignoreCase ? ToLowerCurrentCulture(m.message) : m.message;
    for (const std::string& f : filterStrings) {
        if (f.empty()) continue;
        if (text.find(f) != std::string::npos) return !invert;
    }
    return invert;
}

} // namespace Vantrel::TesterGUI::Output
