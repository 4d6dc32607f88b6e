#pragma once

#include "framework/ui/FocusableWindow.h"
#include "framework/ui/IHistoryTrigger.h"

#include <functional>

namespace Vantrel::UI {

// A full screen that takes part in the back-navigation history.
class StandardWindow : public FocusableWindow, public virtual IHistoryTrigger {
public:
    bool supportsSimultaneousTransition = false;

    int HierarchyPower() const override { return 2; }
    bool SupportsSimultaneousTransition() const override { return supportsSimultaneousTransition; }
    bool HidesWhenNextWindowShows() const override { return true; }
    void ReactOnShowCall(IHistoryTrigger* newTopWindow, std::function<void()> continueTransitionCallback,
                         std::function<void()> failAction) override;
    void ReactOnHideCall(IHistoryTrigger* prevTopWindow) override;

protected:
    void RunExecuteShow(const Internal::ShowArgs& args) override;
    void ShowFailed(const Internal::ShowArgs& args) override;
    void ShowSuccessful(const Internal::ShowArgs& args) override;
    void ExecuteHide(const Internal::HideArgs& args) override;
    void HideFailed(const Internal::HideArgs& args) override;
    void HideSuccessful(const Internal::HideArgs& args) override;

private:
    void ReportHideToHistory(const Internal::HideCallArgs& args);
    bool historyHidePending = false;
};

} // namespace Vantrel::UI
