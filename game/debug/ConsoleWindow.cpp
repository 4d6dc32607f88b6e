/*
 * Collects time-stamped log entries in one process-wide list and draws them in a window. Log()
 * works without a window: it stores the entry and redraws only if the registered instance is
 * active. The control handlers change the view, the source filter or the list, and then call
 * Refresh, which reads all of that state again and fills either the full or the preview label.
 * Awake registers the instance and OnDestroy releases it.
 */
#include "game/debug/ConsoleWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Label.h"
#include "game/flow/Services.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Game {

ENGINE_REFLECT_ENUM(LogType, "Game.LogType", VALUE(Always), VALUE(All), VALUE(Tamsol), VALUE(Orvik));
ENGINE_REFLECT(LogEntry, "Game.LogEntry", FIELD(type), FIELD(log));
ENGINE_REFLECT_BASES(ConsoleWindow, "Game.ConsoleWindow", BASES(Engine::Component), FIELD(fullModeWindow),
                     FIELD(previewModeWindow), FIELD(filterInput), FIELD(fullLabel), FIELD(previewLabel),
                     FIELD(scrollRect));

namespace {

Engine::Ref<ConsoleWindow> s_instance;

// The window's controls call its handlers by name.
[[maybe_unused]] const bool s_commandsRegistered = [] {
    // The compiler checks the method pointers but not the strings, so a renamed handler needs its
    // string kept in step with the controls that use it.
    auto& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&ConsoleWindow::OnFilterValueChange>("Game.ConsoleWindow", "OnFilterValueChange");
    registry.Register<&ConsoleWindow::OnPreviewModeClick>("Game.ConsoleWindow", "OnPreviewModeClick");
    registry.Register<&ConsoleWindow::OnFullModeClick>("Game.ConsoleWindow", "OnFullModeClick");
    registry.Register<&ConsoleWindow::OnAllClick>("Game.ConsoleWindow", "OnAllClick");
    registry.Register<&ConsoleWindow::OnTamsolClick>("Game.ConsoleWindow", "OnTamsolClick");
    registry.Register<&ConsoleWindow::OnOrvikClick>("Game.ConsoleWindow", "OnOrvikClick");
    registry.Register<&ConsoleWindow::OnClearClick>("Game.ConsoleWindow", "OnClearClick");
    registry.Register<&ConsoleWindow::OnExportClick>("Game.ConsoleWindow", "OnExportClick");
    return true;
}();

bool IsBlank(std::string_view text) {
    // Empty text counts as blank too. The unsigned char parameter matters because isspace is
    // undefined for negative values, which bytes of non-ASCII text can be.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool MatchesText(const LogEntry& entry, std::string_view filter) {
    // The search is case-sensitive and covers the time stamp as well, so "PM" finds every entry
    // made from noon on.
    return IsBlank(filter) || entry.log.find(filter) != std::string::npos;
}

bool PassesSource(const LogEntry& entry, LogType filter) {
    return filter == LogType::All || entry.type == LogType::Always || entry.type == filter;
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

std::vector<LogEntry>& ConsoleWindow::Logs() {
    static std::vector<LogEntry> logs;
    return logs;
}

std::string ConsoleWindow::EntryText(const Engine::DateTime& localTime, std::string_view log) {
    const int hour = localTime.Hour();
    char stamp[16];
    // The stamp takes 11 characters and a terminator, for example "14:05:09 PM", and so fits the
    // 16 bytes.
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d %s", hour, localTime.Minute(), localTime.Second(),
                  hour < 12 ? "AM" : "PM");
    std::string text(stamp);
    text += '\n';
    text += log;
    return text;
}

void ConsoleWindow::Log(LogType type, std::string_view log) {
    std::vector<LogEntry>& logs = Logs();
    // Makes room before adding: at 1000 entries it drops 1000 - 1000 + 1 = 1, and the push brings
    // the list back to 1000.
    if (logs.size() >= MaxLogs) logs.erase(logs.begin(), logs.begin() + static_cast<std::ptrdiff_t>(logs.size() - MaxLogs + 1));
    logs.push_back({type, EntryText(Engine::WallClock::Now(), log)});
    // A hidden window is skipped here; OnEnable redraws it with whatever was added meanwhile.
    if (ConsoleWindow* window = s_instance.get(); window && window->gameObject()->activeInHierarchy()) window->Refresh();
}

ConsoleWindow* ConsoleWindow::Instance() {
    return s_instance.get();
}

void ConsoleWindow::Awake() {
    s_instance = this;
}

void ConsoleWindow::OnEnable() {
    Refresh();
}

void ConsoleWindow::OnDestroy() {
    // If a newer window has registered itself since, destroying this one must not unregister it.
    if (s_instance.get() == this) s_instance = nullptr;
}

std::string ConsoleWindow::FilterText() const {
    return filterInput ? filterInput->text() : std::string();
}

void ConsoleWindow::Refresh() {
    const std::string filter = FilterText();
    const std::vector<LogEntry>& logs = Logs();
    if (_fullMode) {
        SetShown(fullModeWindow, true);
        SetShown(previewModeWindow, false);
        _fullText.clear();
        for (const LogEntry& entry : logs) {
            if (!MatchesText(entry, filter) || !PassesSource(entry, _currentType)) continue;
            _fullText += entry.log;
            _fullText += "\n\n";
        }
        if (fullLabel) fullLabel->SetTextDirectly(_fullText);
        // Position 0 is the end that shows the newest entry. The view follows new entries only
        // when it is already there, so a reader who has scrolled away keeps their place.
        if (scrollRect && scrollRect->verticalNormalizedPosition() <= 0.0f && gameObject()->activeInHierarchy())
            StartRoutine(ScrollToNewest());
        return;
    }
    SetShown(fullModeWindow, false);
    SetShown(previewModeWindow, true);
    // Searching backwards stops at the newest match. The source filter plays no part in this view.
    const auto newest = std::find_if(logs.rbegin(), logs.rend(),
                                     [&filter](const LogEntry& entry) { return MatchesText(entry, filter); });
    if (previewLabel) previewLabel->SetTextDirectly(newest == logs.rend() ? std::string() : newest->log);
}

Engine::Routine ConsoleWindow::ScrollToNewest() {
    Engine::GameObject* label = fullLabel ? fullLabel->gameObject() : nullptr;
    if (label) label->SetActive(false);
    co_yield Engine::Wait::NextFrame();
    if (fullLabel) fullLabel->gameObject()->SetActive(true);
    co_yield Engine::Wait::Seconds(0.1);
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(0.0f);
}

void ConsoleWindow::SetView(bool fullMode) {
    _fullMode = fullMode;
    Refresh();
}

void ConsoleWindow::OnFilterValueChange() {
    Refresh();
}

void ConsoleWindow::OnPreviewModeClick() {
    SetView(false);
}

void ConsoleWindow::OnFullModeClick() {
    SetView(true);
}

void ConsoleWindow::OnAllClick() {
    _currentType = LogType::All;
    Refresh();
}

void ConsoleWindow::OnTamsolClick() {
    _currentType = LogType::Tamsol;
    Refresh();
}

void ConsoleWindow::OnOrvikClick() {
    _currentType = LogType::Orvik;
    Refresh();
}

void ConsoleWindow::OnClearClick() {
    Logs().clear();
    Refresh();
}

void ConsoleWindow::OnExportClick() {
    // Shares the text built by the latest refresh of the full view, with the filters that applied
    // then.
    Services::OpenSharePanel("AnalyticsLog", _fullText);
}

} // namespace Game
