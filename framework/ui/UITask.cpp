/*
 * Carries a queued show or hide request to its element and ends the task when the call reports.
 * Abort, a refused call and destruction while still idle all clear the element's queue flag and
 * leave the call terminated.
 */
#include "framework/ui/UITask.h"

#include "framework/ui/UIElement.h"

#include <typeinfo>

namespace Vantrel::UI {

UITask::UITask(UIElement* element) : _targetElement(element) {}

UITask::~UITask() = default;

void UITask::Abort() {
    Task::Abort();
    if (UIElement* element = targetElement()) ClearQueueFlag(*element);
    CallArgs().Terminate();
}

// The arguments are not compared: two shows of one element count as the same task even if their
// arguments differ.
bool UITask::IsTheSameAs(const Task& task) const {
    const auto* other = dynamic_cast<const UITask*>(&task);
    return other && typeid(*other) == typeid(*this) && other->targetElement() == targetElement();
}

// The callbacks sit in arguments the task itself holds, so a strong capture would form a cycle and
// keep both alive.
void UITask::FollowCall() {
    std::weak_ptr<UITask> weak = weak_from_this();
    CallArgs().AddSuccessCallback([weak] {
        if (auto task = weak.lock(); task && !task->IsFinished()) task->Success();
    });
    CallArgs().AddFailCallback([weak] {
        if (auto task = weak.lock(); task && !task->IsFinished()) task->Fail();
    });
}

void UITask::Execute() {
    Task::Execute();
    UIElement* element = targetElement();
    if (!element) {
        CallArgs().Terminate();
        Fail();
        return;
    }
    // Subscribed before the call, which may report at once.
    FollowCall();
    InvokeCall(*element);
    // A refused call ends here, and leaves no queue flag behind.
    if (CallArgs().IsTerminated) {
        // Fetched again because the call may have destroyed the element. The fail callback may
        // also have ended the task already.
        if (UIElement* target = targetElement()) ClearQueueFlag(*target);
        if (!IsFinished()) Fail();
    }
}

void UITask::ReportIfNeverRan() {
    if (CurrentState() != State::Idle) return;
    if (UIElement* element = targetElement()) ClearQueueFlag(*element);
    CallArgs().Terminate();
}

UIShowElementTask::UIShowElementTask(UIElement* element, Internal::ShowArgs args)
    : UITask(element), _args(std::move(args)) {}

UIShowElementTask::~UIShowElementTask() {
    // Must run here: in the base destructor _args is gone and CallArgs no longer dispatches to
    // this class.
    ReportIfNeverRan();
}

void UIShowElementTask::InvokeCall(UIElement& element) {
    element.InvokeShow(_args);
}

// A show cancels against a hide of the same element, not of another.
bool UIShowElementTask::WouldCancel(const Task& other) const {
    const auto* hide = dynamic_cast<const UIHideElementTask*>(&other);
    return hide && hide->targetElement() == targetElement();
}

void UIShowElementTask::ClearQueueFlag(UIElement& element) const {
    element.ClearShowQueueFlag();
}

UIHideElementTask::UIHideElementTask(UIElement* element, Internal::HideArgs args)
    : UITask(element), _args(std::move(args)) {}

UIHideElementTask::~UIHideElementTask() {
    ReportIfNeverRan();
}

void UIHideElementTask::InvokeCall(UIElement& element) {
    element.InvokeHide(_args);
}

bool UIHideElementTask::WouldCancel(const Task& other) const {
    const auto* show = dynamic_cast<const UIShowElementTask*>(&other);
    return show && show->targetElement() == targetElement();
}

void UIHideElementTask::ClearQueueFlag(UIElement& element) const {
    element.ClearHideQueueFlag();
}

} // namespace Vantrel::UI
