/*
 * Keeps a short log of lines with their local times and shows it in a foldout. AddToHistory
 * changes both lists under the mutex and then hands a Refresh to the main thread, which copies the
 * state under the same lock and rebuilds the labels. Until GetVisualElement has made the foldout a
 * refresh does nothing; lines logged before that are kept and appear when the page is built.
 */
#include "framework/business/EventHistory.h"

#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/tester/IElementFactory.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace Vantrel::BusinessLogic {

namespace {

// "IapRevenueTracking" becomes "Iap Revenue Tracking"; the test i > 0 keeps the first capital from
// getting a blank.
std::string Spaced(const std::string& name) {
    std::string spaced;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && name[i] >= 'A' && name[i] <= 'Z') spaced += ' ';
        spaced += name[i];
    }
    return spaced;
}

} // namespace

// Spaced reads the member, as the parameter has been moved from by then; _name must stay declared
// before _formattedName.
EventHistory::EventHistory(std::string name) : _name(std::move(name)), _formattedName(Spaced(_name)) {}

std::int64_t EventHistory::LocalNowTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t offset = local.tm_gmtoff;
    const std::int64_t ticks = duration_cast<microseconds>(now.time_since_epoch()).count() * 10;
    // At two hours ahead of UTC the offset is 7200 seconds, which adds 72,000,000,000 ticks.
    return UnixEpochTicks + ticks + offset * 10000000LL;
}

std::string EventHistory::FormatTicks(std::int64_t ticks) {
    const std::time_t seconds = static_cast<std::time_t>((ticks - UnixEpochTicks) / 10000000LL);
    std::tm time{};
    // The ticks already hold the local offset, so they are split as UTC; localtime_r would add the
    // offset twice.
    gmtime_r(&seconds, &time);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d  : %02d:%02d:%02d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return buffer;
}

void EventHistory::AddToHistory(std::string line) {
    {
        std::lock_guard lock(_mutex);
        _eventHistory.push_back(std::move(line));
        // Stamped under the lock, so a line and its time share one index in the two lists.
        _timeStamps.push_back(LocalNowTicks());
        ++_totalEvents;
        // At the 21st line the oldest line and its time go together: 20 stay, one counts as
        // removed, and the total is 21.
        while (_eventHistory.size() > static_cast<std::size_t>(HistoryLength)) {
            ++_entriesRemoved;
            _eventHistory.erase(_eventHistory.begin());
            _timeStamps.erase(_timeStamps.begin());
        }
    }
    // The lock is released by now, since Refresh takes the same mutex. The weak pointer lets a
    // queued refresh do nothing once the history is gone; it is empty unless a shared_ptr owns the
    // object.
    Utility::ThreadUtility::ExecuteOnMainThread([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->Refresh();
    });
}

std::shared_ptr<Engine::UIElements::Foldout> EventHistory::GetVisualElement(TesterGUI::IElementFactory& factory) {
    _contentsFoldout = factory.GetSubFoldout(_name);
    _elementFactory = factory.GetFactory(_contentsFoldout);
    // Needs both members set above, or it returns without filling the foldout.
    Refresh();
    return _contentsFoldout;
}

void EventHistory::Refresh() {
    if (!_contentsFoldout || !_elementFactory) return;
    std::vector<std::string> lines;
    std::vector<std::int64_t> times;
    int removed = 0;
    int total = 0;
    {
        // Working on copies keeps the mutex free while the labels are built, so logging threads do
        // not wait for the page.
        std::lock_guard lock(_mutex);
        lines = _eventHistory;
        times = _timeStamps;
        removed = _entriesRemoved;
        total = _totalEvents;
    }
    std::string title = _formattedName + " Event Log";
    if (total >= 1) {
        title += " (";
        title += std::to_string(total);
        title += ")";
    }
    _contentsFoldout->SetText(title);
    _contentsFoldout->Clear();
    if (removed > 0) {
        std::string note = "(";
        note += std::to_string(removed);
        note += " earlier entries removed)";
        _contentsFoldout->Add(_elementFactory->GetLabel(note));
    }
    if (lines.empty()) _contentsFoldout->Add(_elementFactory->GetLabel("Nothing logged yet."));
    for (std::size_t i = 0; i < lines.size(); ++i)
        _contentsFoldout->Add(_elementFactory->GetValueLabel(FormatTicks(times[i]), std::string_view(lines[i]), false));
}

std::vector<std::string> EventHistory::Lines() const {
    std::lock_guard lock(_mutex);
    return _eventHistory;
}

std::vector<std::int64_t> EventHistory::TimeStamps() const {
    std::lock_guard lock(_mutex);
    return _timeStamps;
}

int EventHistory::EntriesRemoved() const {
    std::lock_guard lock(_mutex);
    return _entriesRemoved;
}

int EventHistory::TotalEvents() const {
    std::lock_guard lock(_mutex);
    return _totalEvents;
}

} // namespace Vantrel::BusinessLogic
