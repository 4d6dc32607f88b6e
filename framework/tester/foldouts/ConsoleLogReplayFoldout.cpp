#include "framework/tester/foldouts/ConsoleLogReplayFoldout.h"

#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/StringFormat.h"
#include "engine/core/WallClock.h"
#include "engine/io/Directories.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/tester/DefaultVisibilityAttribute.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/TesterGUIService.h"
#include "framework/tester/styles/UIStyles.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <filesystem>

namespace Vantrel::TesterGUI::Foldouts {

ENGINE_REFLECT_BASES(ConsoleLogReplayFoldout, "Vantrel.TesterGUI.Foldouts.ConsoleLogReplayFoldout",
                     BASES(ITesterGUIFoldout), ATTR(DefaultVisibilityAttribute(false)));

using Engine::UIElements::Length;
using Engine::UIElements::StyleProperty;
using Styles::UIStyles;

namespace {
Output::OutputPanel* Console() {
    auto* service = dynamic_cast<TesterGUIService*>(CoreSeam::GetService<ITesterGUIService>());
    return service ? service->console() : nullptr;
}
} // namespace

std::string ConsoleLogReplayFoldout::GeneralDateTime(const Engine::DateTime& t) {
    const std::string& name = Metadata::SystemLocaleProvider::CultureInfo().Name();
    if (name.empty())
        return Engine::Format("{0:00}/{1:00}/{2:0000} {3:00}:{4:00}:{5:00}", t.Month(), t.Day(), t.Year(), t.Hour(),
                              t.Minute(), t.Second());
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale =
        icu::Locale::forLanguageTag(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())), status);
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale));
    if (U_FAILURE(status) || !format) return Engine::Format("{0}", t.Year());
    // The wall-clock fields as they stand, read by ICU as UTC.
    format->setTimeZone(*icu::TimeZone::getGMT());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    icu::UnicodeString text;
    format->format(static_cast<UDate>(ms), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

void ConsoleLogReplayFoldout::FillContent(IElementFactory& factory) {
    foldout = std::dynamic_pointer_cast<Foldout>(factory.Content());
    if (!foldout) return;
    factory.AddLabel("Record control");

    auto recordAll = factory.GetButton(RecordAllButtonLabel, nullptr);
    auto record = factory.GetButton(RecordButtonLabel, nullptr);
    auto stop = factory.GetButton(StopButtonLabel, nullptr);
    auto marker = factory.GetButton(LogMarkerButtonLabel, nullptr);
    auto live = factory.GetButton(LiveButtonLabel, nullptr);
    recordAll->AddToClassList(UIStyles::confirmButton);
    record->AddToClassList(UIStyles::confirmButton);
    live->AddToClassList(UIStyles::cancelButton);
    for (const auto& button : {recordAll, record, stop, marker, live}) factory.Add(button);
    stop->SetEnabled(false);
    marker->SetEnabled(false);
    live->SetEnabled(false);

    Button* a = recordAll.get();
    Button* r = record.get();
    Button* s = stop.get();
    Button* m = marker.get();
    Button* l = live.get();
    auto startRecording = [a, r, s, m](bool previous) {
        a->SetEnabled(false);
        r->SetEnabled(false);
        s->SetEnabled(true);
        m->SetEnabled(true);
        if (Output::OutputPanel* console = Console()) console->StartRecordingLog(previous);
        Engine::Debug::Log(StartedWritingLog);
    };
    recordAll->clicked.Add([startRecording] { startRecording(true); });
    record->clicked.Add([startRecording] { startRecording(false); });
    stop->clicked.Add([a, r, s, m] {
        if (Output::OutputPanel* console = Console()) {
            console->StopRecordingLog();
            console->StartLiveFeed();
        }
        a->SetEnabled(true);
        r->SetEnabled(true);
        s->SetEnabled(false);
        m->SetEnabled(false);
    });
    marker->clicked.Add([] {
        Engine::Debug::Log(Engine::Format("[Manual log marker placed] {0}", GeneralDateTime(Engine::WallClock::Now())));
    });
    live->clicked.Add([] {
        if (Output::OutputPanel* console = Console()) console->StartLiveFeed();
    });

    auto files = factory.GetSubFoldout("Log files");
    const std::filesystem::path folder = Engine::Directories::PersistentDataPath();
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".log") found.push_back(it->path());
    std::sort(found.begin(), found.end());
    for (const std::filesystem::path& path : found) {
        const std::string name = path.filename().string();
        const std::string full = path.string();
        auto button = factory.GetButton(name, [full, l] {
            ITesterGUIService::DisplayStatus(Engine::Format("Loading {0}", full));
            if (Output::OutputPanel* console = Console()) console->OpenFile(full);
            l->SetEnabled(true);
        });
        button->style()
            .SetFloat(StyleProperty::FontSize, name.size() > 20 ? 9.0f : 11.0f)
            .SetLength(StyleProperty::MarginLeft, Length::Px(-30));
        files->Add(button);
    }
    files->Add(factory.GetLabel(
        Engine::Format("Found {0} *.log files in {1}", static_cast<int>(found.size()), folder.string())));
    files->SetValueWithoutNotify(found.size() < 10);
    factory.Add(files);
}

} // namespace Vantrel::TesterGUI::Foldouts
