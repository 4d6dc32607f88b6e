/*
 * Captures log messages into a shared list and shows that list, an opened file, or a filtered copy
 * of either in one list view. HandleLog stores each message and sets flags; OnUpdate later turns
 * the flags into at most one refresh or scroll per frame. SetListView picks the list on display,
 * steered by liveFeed and filtersEnabled. Setup and Teardown pair the subscriptions, while
 * recording to a file runs beside all this through logWriter.
 */
#include "framework/tester/output/OutputPanel.h"

#include "engine/core/StringFormat.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/io/Directories.h"
#include "engine/ui/documents/Panel.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/tester/ITesterGUIService.h"
#include "framework/tester/TesterGUIDocumentHandler.h"
#include "framework/tester/foldouts/ElementFactory.h"
#include "framework/tester/output/StatusDisplayer.h"
#include "framework/tester/styles/UIStyles.h"

#include <filesystem>
#include <fstream>

namespace Vantrel::TesterGUI::Output {

using Engine::Color;
using Engine::UIElements::DisplayStyle;
using Engine::UIElements::Length;
using Engine::UIElements::Position;
using Engine::UIElements::StyleProperty;
using Styles::UIStyles;

namespace {
// One list serves every panel and is created on first use. The sizes here hold only until a
// panel's constructor calls Reset with its own settings.
std::unique_ptr<MessageList>& AllMessagesSlot() {
    static std::unique_ptr<MessageList> list = std::make_unique<MessageList>(3000, 100);
    return list;
}
} // namespace

MessageList& OutputPanel::allMessages() {
    return *AllMessagesSlot();
}

OutputPanel::OutputPanel(std::shared_ptr<IElementFactory> elementFactory, Configuration::ConsoleConfiguration settings,
                         Options options)
    : filteredMessages(settings.bufferLength, settings.bufferRemoveChunk), lineHandler(lineConfig),
      factory(elementFactory ? std::move(elementFactory) : std::make_shared<Foldouts::ElementFactory>()),
      content(std::make_shared<VisualElement>()), _options(options) {
    lineConfig.maxMessageLen = settings.maxMessageLen;
    // Reset empties the shared list, so lines captured before this panel was built are dropped.
    AllMessagesSlot()->Reset(settings.bufferLength, settings.bufferRemoveChunk);
    // The settings are moved last because the lines above still read from them.
    lineConfig.settings = std::move(settings);

    // The top bar: the "Auto Scroll" toggle (when configured), "More" and "Clear".
    auto top = std::make_shared<VisualElement>("consoleTop");
    top->style()
        .SetFlexDirection(Engine::UIElements::FlexDirection::Row)
        .SetLength(StyleProperty::Height, Length::Px(40))
        .SetOverflow(Engine::UIElements::Overflow::Hidden);
    if (_options.showAutoScrollOnMain) {
        auto toggle = std::make_shared<Toggle>("Auto Scroll");
        // Sets the tick without raising valueChanged, so autoScroll keeps its own initial value
        // until the user clicks.
        toggle->SetValueWithoutNotify(true);
        toggle->valueChanged.Add([this](const Engine::UIElements::ChangeEvent<bool>& c) { autoScroll = c.newValue; });
        toggle->style()
            .SetPosition(Position::Absolute)
            .SetLength(StyleProperty::Right, Length::Px(93.6f))
            .SetLength(StyleProperty::Width, Length::Px(180))
            .SetLength(StyleProperty::MarginTop, Length::Px(2))
            .SetLength(StyleProperty::PaddingLeft, Length::Px(2))
            .SetLength(StyleProperty::PaddingRight, Length::Px(2))
            .SetLength(StyleProperty::PaddingTop, Length::Px(2))
            .SetLength(StyleProperty::PaddingBottom, Length::Px(2))
            .SetFloat(StyleProperty::Opacity, 0.7f)
            .SetColor(StyleProperty::BackgroundColor, Color{0, 0, 0, 0.4f})
            .SetFloat(StyleProperty::Scale, 0.7f);
        top->Add(toggle);
    }
    auto more = factory->GetButton("More", [this] { MoreClicked(); });
    more->style()
        .SetPosition(Position::Absolute)
        .SetLength(StyleProperty::Right, Length::Px(0))
        .SetLength(StyleProperty::Width, Length::Px(50))
        .SetLength(StyleProperty::MarginRight, Length::Px(54));
    more->AddToClassList(UIStyles::valueCopyClass);
    top->Add(more);
    auto clear = factory->GetButton("Clear", [this] { Clear(); });
    clear->style()
        .SetPosition(Position::Absolute)
        .SetLength(StyleProperty::Right, Length::Px(0))
        .SetLength(StyleProperty::Width, Length::Px(50))
        .SetLength(StyleProperty::MarginRight, Length::Px(2));
    clear->AddToClassList(UIStyles::valueCopyClass);
    top->Add(clear);
    content->Add(top);

    listView = std::make_shared<Engine::UIElements::ListView>();
    listView->selectionType = Engine::UIElements::SelectionType::None;
    listView->virtualizationMethod = Engine::UIElements::CollectionVirtualizationMethod::DynamicHeight;
    listView->makeItem = [this] { return lineHandler.MakeItem(); };
    listView->bindItem = [this](VisualElement& item, int index) { lineHandler.BindItem(item, index); };
    // The count is read through _shown on each request, so changing the displayed list takes no
    // new callbacks.
    listView->itemsSource = [this] { return _shown ? _shown->Count() : 0; };
    // The view starts on the live messages, unfiltered.
    SetListView(allMessages());
    listView->style()
        .SetLength(StyleProperty::Height, Length::Percent(100))
        .SetFloat(StyleProperty::FlexGrow, 1.0f);
    listView->AddToClassList(UIStyles::outputPanel);
    content->Add(listView);
}

OutputPanel::~OutputPanel() {
    // Once the world is gone the engine host may be too (at the end of the process): its update event
    // is left alone.
    if (!Engine::World::HasCurrent()) _update = nullptr;
    Teardown();
    // Teardown leaves the quit handler in place, so it is removed here, and only when HookFinish
    // really added it.
    if (_finishHooked)
        if (TesterGUIDocumentHandler* handler = TesterGUIDocumentHandler::Existing())
            handler->OnApplicationQuitEvent.Remove({this, &OutputPanel::Finish});
}

void OutputPanel::Setup() {
    Setup(CoreSeam::GetService<ITesterGUIService>());
}

// Can be called again: _subscribed guards the log and update events, and the service is handled
// separately. A first call with a null service can be followed by one that supplies it; after that
// the first service is kept.
void OutputPanel::Setup(ITesterGUIService* service) {
    if (!_options.disableTesterGUI && !_subscribed) {
        _subscribed = true;
        Engine::Debug::logMessageReceived.Add({this, &OutputPanel::HandleLog});
        _update = &CoreSeam::Update();
        _update->Add({this, &OutputPanel::OnUpdate});
    }
    if (_service) return;
    _service = service;
    if (_service) _service->OnVisibilityChanged().Add({this, &OutputPanel::OnVisibilityChanged});
}

// Undoes Setup and clears its markers, so Setup can subscribe again afterwards. A running
// recording is not touched.
void OutputPanel::Teardown() {
    if (_subscribed) {
        _subscribed = false;
        Engine::Debug::logMessageReceived.Remove({this, &OutputPanel::HandleLog});
        if (_update) _update->Remove({this, &OutputPanel::OnUpdate});
        _update = nullptr;
    }
    if (_service) {
        _service->OnVisibilityChanged().Remove({this, &OutputPanel::OnVisibilityChanged});
        _service = nullptr;
    }
}

void OutputPanel::HandleLog(std::string_view message, std::string_view stackTrace, Engine::LogType type) {
    // The engine raises this on the logging thread; only main-thread messages are shown.
    if (!Utility::ThreadUtility::IsMainThread()) return;
    ConsoleMessage m;
    // Only exceptions carry their stack trace into the list, on the lines below the message.
    m.message = type == Engine::LogType::Exception && !stackTrace.empty()
                    ? std::string(message) + "\n" + std::string(stackTrace)
                    : std::string(message);
    m.type = static_cast<int>(type);
    // Numbered before filtering, so a filtered view shows the same numbers as the full one, with
    // gaps.
    m.sequenceNumber = ++messageSequenceNumber;
    // The file receives the bare message, without the stack trace added above.
    if (logWriter) WriteLine(message);
    // This copy has to be made before the next line moves the message away.
    if (filtersEnabled && filter.ShouldDisplayMessage(m)) filteredMessages.Add(m);
    allMessages().Add(std::move(m));
    // While a file is on display, messages are still collected but the view is not refreshed for
    // them.
    if (liveFeed) refreshRequested = true;
    if (autoScroll) scrollNeeded = true;
}

void OutputPanel::OnUpdate() {
    // The flags stay set while the panel is hidden, so the first visible update catches up with
    // everything that arrived meanwhile.
    if (!isVisible) return;
    bool bound = false;
    // Scrolling takes the place of RefreshItems in this frame; bound keeps the rows from being
    // refreshed a second time.
    if (scrollNeeded && autoScroll && refreshRequested) {
        listView->ScrollToItem(listView->itemCount() - 1);
        bound = true;
    }
    // Dropped even when no scroll took place. A message arriving while a file is shown sets no
    // refresh, so its scroll request ends here and the file view does not jump.
    scrollNeeded = false;
    if (refreshRequested) {
        refreshRequested = false;
        if (!bound) listView->RefreshItems();
    }
}

// A panel without a container counts as visible. Otherwise either style saying None is enough to
// call it hidden, so the answer does not wait for the resolved style to follow an inline change.
bool OutputPanel::IsVisible() const {
    if (!container) return true;
    return container->resolvedStyle().display != DisplayStyle::None &&
           !container->inlineStyle().Holds(DisplayStyle::None);
}

void OutputPanel::SetIsVisible(bool value) {
    // OnUpdate goes by this field, so it is set even when there is no container to show or hide.
    isVisible = value;
    if (container) container->SetDisplay(value ? DisplayStyle::Flex : DisplayStyle::None);
}

void OutputPanel::RefreshItems() {
    listView->RefreshItems();
}

// Empties the live lists only; an opened file stays loaded, and numbering carries on from the last
// message.
void OutputPanel::Clear() {
    allMessages().Clear();
    filteredMessages.Clear();
    refreshRequested = true;
}

// Drops the oldest two thirds of the live list, rounded down: 30 messages lose 20 and keep 10, 100
// lose 66 and keep 34. Below 30 nothing happens and the result is false.
bool OutputPanel::ClearMost() {
    MessageList& all = allMessages();
    const int n = all.Count();
    if (n < 30) return false;
    all.RemoveRange(0, 2 * n / 3);
    refreshRequested = true;
    return true;
}

void OutputPanel::SetFilters(const std::vector<std::string>& filters, bool inverted) {
    std::vector<std::string> reduced;
    // The filter lower-cases only the messages when ignoring case, so its strings must be lowered
    // before they are handed over.
    if (lineConfig.caseInsensitive) {
        for (const std::string& f : filters)
            if (!f.empty()) reduced.push_back(ToLowerCurrentCulture(f));
    } else {
        reduced = filters;
    }
    filter.SetFilters(reduced, inverted);
    // An empty set of strings switches filtering off and brings back the unfiltered list.
    SetFilterEnabled(!filter.filterStrings.empty());
}

void OutputPanel::SetFilterEnabled(bool value) {
    filtersEnabled = value;
    // Must be in step with the configuration before the loop below asks the filter about any
    // message.
    filter.ignoreCase = lineConfig.caseInsensitive;
    if (!value) {
        DisplayStatusViaService("Filters disabled. ");
        SetListView(liveFeed ? allMessages() : fileMessages);
        return;
    }
    // Both choices are references to existing lists, not copies; SetListView keeps the address of
    // what it is given.
    const MessageList& source = liveFeed ? allMessages() : fileMessages;
    MessageList& target = liveFeed ? filteredMessages : filteredFileMessages;
    // The filtered list is rebuilt from its source, since its old content may come from other
    // filter strings. From then on HandleLog adds to the live one message by message.
    target.Clear();
    for (const ConsoleMessage& m : source.list)
        if (filter.ShouldDisplayMessage(m)) target.Add(m);
    SetListView(target);
    std::string joined;
    for (size_t i = 0; i < filter.filterStrings.size(); ++i) {
        if (i) joined += ", ";
        joined += filter.filterStrings[i];
    }
    DisplayStatusViaService(Engine::Format("Filtered {0} vs {1} ({2})", filteredMessages.Count(),
                                           allMessages().Count(), joined));
}

// Keeps only the address, so the list must stay alive while it is shown; the callers here pass
// members or the shared list. The count callback and the line handler are switched together, so
// row indexes and rows refer to the same list. The view itself is refreshed by a later OnUpdate.
void OutputPanel::SetListView(const MessageList& list) {
    _shown = &list;
    lineHandler.SetBuffer(&list);
    refreshRequested = true;
}

// Makes the same choice from liveFeed and filtersEnabled as the callers of SetListView.
const MessageList& OutputPanel::GetList() const {
    if (liveFeed) return filtersEnabled ? filteredMessages : allMessages();
    return filtersEnabled ? filteredFileMessages : fileMessages;
}

void OutputPanel::SetFrameVisible(bool visible) {
    // Channels above 1 draw at full intensity: an opaque red frame.
    const float width = visible ? 2.0f : 0.0f;
    // Hiding sets the widths to 0 and leaves the colour and the top margin in place.
    listView->style()
        .SetColor(StyleProperty::BorderColor, Color{7, 0, 0, 7})
        .SetFloat(StyleProperty::BorderLeftWidth, width)
        .SetFloat(StyleProperty::BorderRightWidth, width)
        .SetFloat(StyleProperty::BorderTopWidth, width)
        .SetFloat(StyleProperty::BorderBottomWidth, width)
        .SetLength(StyleProperty::MarginTop, Length::Px(2));
}

void OutputPanel::DisplayStatusViaService(std::string_view message) {
    ITesterGUIService::DisplayStatus(message);
}

void OutputPanel::MoreClicked() {
    try {
        // Thrown to reach the handler below, so a click without that page ends as an error in the
        // log.
        if (!consoleFoldout) throw InvalidOperationException("There is no Console page.");
        consoleFoldout->SetValue(!consoleFoldout->value());
        // Climbs from the foldout to its nearest enclosing scroll view and scrolls only that one.
        for (VisualElement* e = consoleFoldout->parent(); e; e = e->parent())
            if (auto* scroll = dynamic_cast<Engine::UIElements::ScrollView*>(e)) {
                scroll->ScrollTo(consoleFoldout.get());
                break;
            }
    } catch (const std::exception& failure) {
        Log::Error("[ TesterGUI:GetConsoleTop] Exception " + std::string(failure.what()));
    }
}

// Each part has two digits, so the year 2031 gives 31 and hour 9 gives 09. StartRecordingLog
// relies on the name ending in the four characters ".log".
std::string OutputPanel::RecordingFileName(bool previous, const Engine::DateTime& t) {
    return Engine::Format("{0}{1:00}-{2:00}-{3:00} {4:00}-{5:00}-{6:00}.log", previous ? "Log " : "Partial ",
                          t.Year() % 100, t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
}

// With previous set, the messages captured so far are written first; otherwise the file starts
// empty. In both cases HandleLog appends new ones from then on.
void OutputPanel::StartRecordingLog(bool previous) {
    if (logWriter) {
        DisplayStatusViaService("Already in record");
        // A recording in progress is let go and a new file is begun, rather than the call being
        // refused.
        logWriter.reset();
    }
    const std::filesystem::path folder = Engine::Directories::PersistentDataPath();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // A recording never replaces a file: a taken name gets a number before ".log".
    const std::string name = RecordingFileName(previous, Engine::WallClock::Now());
    std::filesystem::path path = folder / name;
    const std::string stem = name.substr(0, name.size() - 4);
    // If "Log x.log" exists, "Log x (2).log" is tried, then "(3)" and so on. An error during the
    // check counts as not existing, which ends the loop.
    for (int n = 2; std::filesystem::exists(path, ignored); ++n)
        path = folder / Engine::Format("{0} ({1}).log", stem, n);
    // Binary mode writes the bytes unchanged, so lines end in a single newline on every platform.
    logWriter.reset(std::fopen(path.c_str(), "wb"));
    if (!logWriter) {
        Log::Error("[TesterGUI] Could not write the log file " + path.string());
        return;
    }
    _recordingPath = path.string();
    // Hooked once a file is open, so that Finish can add its closing line when the application
    // quits.
    HookFinish();
    int written = 0;
    if (previous)
        for (const ConsoleMessage& m : allMessages().list) {
            WriteLine(m.message);
            ++written;
        }
    DisplayStatusViaService(
        Engine::Format("Wrote {0} messages to {1}, will carry on writing", written, path.filename().string()));
}

// Adds the quit handler once, however many recordings are started. Without a document handler the
// flag stays false, and the next recording tries again.
void OutputPanel::HookFinish() {
    if (_finishHooked) return;
    if (TesterGUIDocumentHandler* handler = TesterGUIDocumentHandler::Instance()) {
        handler->OnApplicationQuitEvent.Add({this, &OutputPanel::Finish});
        _finishHooked = true;
    }
}

void OutputPanel::WriteLine(std::string_view text) {
    if (!logWriter) return;
    std::fwrite(text.data(), 1, text.size(), logWriter.get());
    std::fputc('\n', logWriter.get());
    // Flushing after each line hands it to the system at once, so an abrupt end of the process
    // does not lose lines held in the stdio buffer.
    std::fflush(logWriter.get());
}

// Ends the file without the closing line that Finish writes, so that line marks a file closed by
// quitting.
void OutputPanel::StopRecordingLog() {
    if (logWriter) {
        logWriter.reset();
        DisplayStatusViaService("Stopped recording log.");
    } else {
        DisplayStatusViaService("Was stopped already.");
    }
}

// Runs when the application quits; without an open recording it does nothing.
void OutputPanel::Finish() {
    if (!logWriter) return;
    WriteLine("Log closed normally");
    logWriter.reset();
}

void OutputPanel::OpenFile(const std::string& path) {
    std::error_code ignored;
    // The error code overload does not throw: a missing path, a folder or a failed lookup gives
    // false, and the current view stays as it was.
    if (!std::filesystem::is_regular_file(path, ignored)) {
        Log::Error("File not found: " + path);
        return;
    }
    Log::Info("Opening file: " + path);
    std::vector<std::string> lines;
    std::ifstream file(path, std::ios::binary);
    for (std::string line; std::getline(file, line);) {
        // Binary reading leaves the carriage return of Windows line endings in the line, so it is
        // cut off here; files with plain newlines pass unchanged.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    fileMessages = MessageList(lines);
    // From here HandleLog goes on filling the live lists without refreshing the view.
    liveFeed = false;
    // The active filter applies to the new file as well, and its earlier filtered lines must be
    // cleared first.
    if (filtersEnabled) {
        filteredFileMessages.Clear();
        for (const ConsoleMessage& m : fileMessages.list)
            if (filter.ShouldDisplayMessage(m)) filteredFileMessages.Add(m);
        SetListView(filteredFileMessages);
    } else {
        SetListView(fileMessages);
    }
}

void OutputPanel::StartLiveFeed() {
    liveFeed = true;
    // Runs the whole filter again over the live messages, because the strings may have changed
    // while a file was shown and filteredMessages could then mix results of old and new ones.
    if (filtersEnabled) SetFilterEnabled(true);
    else SetListView(allMessages());
    DisplayStatusViaService("Live feed started");
}

} // namespace Vantrel::TesterGUI::Output
