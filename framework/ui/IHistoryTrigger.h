#pragma once

#include "framework/ui/IFocusable.h"

#include <functional>

namespace Vantrel::UI {

// A window that takes part in the back-navigation history.
class IHistoryTrigger : public virtual IFocusable {
public:
    virtual bool SupportsSimultaneousTransition() const = 0;
    virtual bool HidesWhenNextWindowShows() const = 0;
    // `newTopWindow` is about to show above this window: make way, then continue or fail its show.
    virtual void ReactOnShowCall(IHistoryTrigger* newTopWindow,
                                 std::function<void()> continueTransitionCallback,
                                 std::function<void()> failAction) = 0;
    // The window above is hiding: this window becomes the top of the history again.
    virtual void ReactOnHideCall(IHistoryTrigger* prevTopWindow) = 0;
};

} // namespace Vantrel::UI
