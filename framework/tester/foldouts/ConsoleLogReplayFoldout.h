#pragma once
// The "Console Log Files" page (hidden unless the configuration shows it): records the console to a
// file, full or from now on, places markers in the log, and lists the recorded files; a file's button
// replays it in the console until "Switch to live console".
#include "framework/tester/ITesterGUIFoldout.h"

#include "engine/core/DateTime.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::TesterGUI::Foldouts {

class ConsoleLogReplayFoldout final : public ITesterGUIFoldout {
public:
    static constexpr std::string_view RecordAllButtonLabel = "Save current and record";
    static constexpr std::string_view RecordButtonLabel = "Record from now on";
    static constexpr std::string_view StopButtonLabel = "Stop and back to live";
    static constexpr std::string_view LogMarkerButtonLabel = "Log a marker";
    static constexpr std::string_view LiveButtonLabel = "Switch to live console";
    static constexpr std::string_view StartedWritingLog = "Started writing log";

    std::string Name() const override { return "Console Log Files"; }
    void FillContent(IElementFactory& factory) override;

    // The current culture's general date and time ("G"): short date, long time.
    static std::string GeneralDateTime(const Engine::DateTime& localTime);

    std::shared_ptr<Foldout> foldout;
};

} // namespace Vantrel::TesterGUI::Foldouts
