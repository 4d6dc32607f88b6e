#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::TesterGUI {
class IElementFactory;
}
namespace Engine::UIElements {
class Foldout;
}

namespace Vantrel::BusinessLogic {

// The last lines a tracker logged, with their local times, for the module's tester page. Lines come
// from the thread of an impression and from the main thread; the page is built and refreshed on the
// main thread.
class EventHistory : public std::enable_shared_from_this<EventHistory> {
public:
    static constexpr int HistoryLength = 20;
    // Ticks (100 ns) from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t UnixEpochTicks = 621355968000000000LL;

    explicit EventHistory(std::string name);

    // Any thread. Keeps the line with the current local time and queues a refresh of the page.
    void AddToHistory(std::string line);
    // Main thread. A new sub-foldout for the page, filled now and refreshed as lines come.
    std::shared_ptr<Engine::UIElements::Foldout> GetVisualElement(TesterGUI::IElementFactory& factory);

    const std::string& Name() const { return _name; }
    // The name with a blank before each inner capital ("Ad Impression Tracking").
    const std::string& FormattedName() const { return _formattedName; }
    std::vector<std::string> Lines() const;
    std::vector<std::int64_t> TimeStamps() const;
    int EntriesRemoved() const;
    int TotalEvents() const;

    // "yyyy-MM-dd  : HH:mm:ss" for a local time in ticks.
    static std::string FormatTicks(std::int64_t ticks);
    static std::int64_t LocalNowTicks();

private:
    void Refresh();

    std::string _name;
    std::string _formattedName;
    mutable std::mutex _mutex;
    std::vector<std::string> _eventHistory;
    std::vector<std::int64_t> _timeStamps;
    int _entriesRemoved = 0;
    int _totalEvents = 0;
    // Main thread only.
    std::shared_ptr<Engine::UIElements::Foldout> _contentsFoldout;
    // A factory of the history's own, over its foldout: the page's factory lasts only while the page
    // is built.
    std::shared_ptr<TesterGUI::IElementFactory> _elementFactory;
};

} // namespace Vantrel::BusinessLogic
