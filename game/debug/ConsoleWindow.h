#pragma once

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class ScrollRect;
} // namespace Engine
namespace Vantrel::UI {
class InputField;
class Label;
} // namespace Vantrel::UI

namespace Game {

// The source an entry of the debug log window comes from. `All` as the window's filter shows every
// entry; an `Always` entry passes every filter.
enum class LogType : std::int32_t { Always = 0, All = 1, Tamsol = 2, Orvik = 3 };

struct LogEntry {
    LogType type = LogType::Always;
    // The time stamp, a line break and the message.
    std::string log;
};

// The game's small debug log window: a process-wide list of time-stamped entries tagged by source,
// shown either whole (filtered by text and source) or as the newest entry matching the text, and shared
// through the share sheet as "AnalyticsLog".
class ConsoleWindow final : public Engine::Component {
public:
    // The oldest entries are dropped beyond this many.
    static constexpr std::size_t MaxLogs = 1000;

    Engine::Ref<Engine::GameObject> fullModeWindow;
    Engine::Ref<Engine::GameObject> previewModeWindow;
    Engine::Ref<Vantrel::UI::InputField> filterInput;
    Engine::Ref<Vantrel::UI::Label> fullLabel;
    Engine::Ref<Vantrel::UI::Label> previewLabel;
    Engine::Ref<Engine::ScrollRect> scrollRect;

    // Every entry in the order it was added, shared by the whole process.
    static std::vector<LogEntry>& Logs();
    // Adds an entry stamped with the local time, then refreshes the window when it is up.
    static void Log(LogType type, std::string_view log);
    // An entry's text: "HH:mm:ss tt" (hours 00 to 23, then AM or PM), a line break and the message.
    static std::string EntryText(const Engine::DateTime& localTime, std::string_view log);
    // The window, once its object has been made; null when there is none.
    static ConsoleWindow* Instance();

    // Redraws the current view.
    void Refresh();

    // Handlers of the window's controls.
    void OnFilterValueChange();
    void OnPreviewModeClick();
    void OnFullModeClick();
    void OnAllClick();
    void OnTamsolClick();
    void OnOrvikClick();
    void OnClearClick();
    void OnExportClick();

    bool FullMode() const { return _fullMode; }
    LogType CurrentType() const { return _currentType; }
    // The text last put in the full view.
    const std::string& FullText() const { return _fullText; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::string FilterText() const;
    void SetView(bool fullMode);
    Engine::Routine ScrollToNewest();

    bool _fullMode = false;
    LogType _currentType = LogType::All;
    std::string _fullText;
};

} // namespace Game
