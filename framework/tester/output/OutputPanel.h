#pragma once
// The tester overlay's log console. It captures every message the engine logs on the main thread into
// a bounded live list (messages from other threads are dropped before anything is touched) and shows
// the list in a virtualized list view: lines bound at most once per frame, and not while hidden.
// Filters, colours, zoom and numbering come from the shared line configuration; what it did is
// reported on the overlay's status line.
#include "engine/core/DateTime.h"
#include "engine/core/Debug.h"
#include "framework/tester/IElementFactory.h"
#include "framework/tester/configuration/ConsoleConfiguration.h"
#include "framework/tester/output/ConsoleLineHandler.h"
#include "framework/tester/output/MessageList.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::TesterGUI {
class ITesterGUIService;
}

namespace Vantrel::TesterGUI::Output {

// An object shown by one element of the overlay.
class IVisualElement {
public:
    virtual ~IVisualElement() = default;
    virtual std::shared_ptr<VisualElement> GetVisualElement() = 0;
};

struct OutputPanelOptions {
    // The "Auto Scroll" toggle in the top bar.
    bool showAutoScrollOnMain = false;
    // Nothing is captured.
    bool disableTesterGUI = false;
};

class OutputPanel final : public IVisualElement {
public:
    using Options = OutputPanelOptions;

    OutputPanel(std::shared_ptr<IElementFactory> factory, Configuration::ConsoleConfiguration settings = {},
                Options options = {});
    ~OutputPanel() override;
    OutputPanel(const OutputPanel&) = delete;
    OutputPanel& operator=(const OutputPanel&) = delete;

    // Subscribes to the engine's log and the per-frame update, and to the overlay's visibility.
    void Setup();
    // The same, following the given overlay service's visibility.
    void Setup(ITesterGUIService* service);
    void Teardown();

    void HandleLog(std::string_view message, std::string_view stackTrace, Engine::LogType type);
    void OnUpdate();

    std::shared_ptr<VisualElement> GetVisualElement() override { return content; }
    void SetConsoleContainer(std::shared_ptr<VisualElement> element) { container = std::move(element); }
    bool IsVisible() const;
    void SetIsVisible(bool value);
    void OnVisibilityChanged(bool visible) { isVisible = visible; }

    void Refresh() { refreshRequested = true; }
    void RefreshItems();
    void Clear();
    bool ClearMost();
    void SetFilters(const std::vector<std::string>& filters, bool inverted);
    void SetFilterEnabled(bool value);
    void SetListView(const MessageList& list);
    const MessageList& GetList() const;
    void SetFrameVisible(bool visible);
    void DisplayStatusViaService(std::string_view message);

    // The live list: one per process, emptied and given the configured cap by each console.
    static MessageList& allMessages();

    // Recording: a text file in the persistent-data folder, "Log " (starting with the live list) or
    // "Partial " (from now on) + the local time "yy-MM-dd HH-mm-ss" + ".log", every captured message
    // written and flushed as it arrives. A name already taken gets " (2)", " (3)"... before ".log".
    void StartRecordingLog(bool previous);
    void StopRecordingLog();
    // At application quit: the open recording ends with "Log closed normally".
    void Finish();
    bool isRecording() const { return logWriter != nullptr; }
    const std::string& recordingPath() const { return _recordingPath; }
    // Replay: the file's lines in place of the live list; live capture goes on.
    void OpenFile(const std::string& path);
    void StartLiveFeed();
    static std::string RecordingFileName(bool previous, const Engine::DateTime& localTime);

    MessageList filteredMessages;
    MessageList fileMessages{std::vector<std::string>{}};
    MessageList filteredFileMessages{std::vector<std::string>{}};
    ConsoleMessageFilter filter;
    Configuration::ConsoleLineHandlerConfiguration lineConfig;
    ConsoleLineHandler lineHandler;
    std::shared_ptr<IElementFactory> factory;

    std::shared_ptr<VisualElement> content;
    std::shared_ptr<Engine::UIElements::ListView> listView;
    std::shared_ptr<VisualElement> container;
    // The "Console" page's section, set by the overlay when it builds that page.
    std::shared_ptr<Foldout> consoleFoldout;

    bool autoScroll = true;
    bool scrollNeeded = false;
    bool refreshRequested = false;
    bool filtersEnabled = false;
    bool liveFeed = true;
    bool isVisible = true;
    int messageSequenceNumber = 0;

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logWriter{nullptr, &std::fclose};

private:
    void MoreClicked();
    void WriteLine(std::string_view text);
    void HookFinish();
    std::string _recordingPath;
    bool _finishHooked = false;
    Options _options;
    const MessageList* _shown = nullptr;
    ITesterGUIService* _service = nullptr;
    // The update event subscribed to (left without asking the framework, which may be going away).
    Engine::Event<>* _update = nullptr;
    bool _subscribed = false;
};

} // namespace Vantrel::TesterGUI::Output
