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

bool UITask::IsTheSameAs(const Task& task) const {
    const auto* other = dynamic_cast<const UITask*>(&task);
    return other && typeid(*other) == typeid(*this) && other->targetElement() == targetElement();
}

void UITask::FollowCall() {
    std::weak_ptr<UITask> weak = weak_from_this();
    CallArgs().AddSuccessCallback([weak] {
        if (auto task = weak.lock(); task && !task->IsFinished()) task->Success();
    });
    CallArgs().AddFailCallback([weak] {
        if (auto task = weak.lock(); task && !task->IsFinished()) task->Fail();
    });
}

UIShowElementTask::UIShowElementTask(UIElement* element, Internal::ShowArgs args)
    : UITask(element), _args(std::move(args)) {}

UIShowElementTask::~UIShowElementTask() {
    // Runs here, while the call's arguments still exist.
    if (CurrentState() == State::Idle) {
        if (UIElement* element = targetElement()) element->ClearShowQueueFlag();
        _args->Terminate();
    }
}

void UIShowElementTask::Execute() {
    Task::Execute();
    UIElement* element = targetElement();
    if (!element) {
        _args->Terminate();
        Fail();
        return;
    }
    FollowCall();
    element->InvokeShow(_args);
    // A refused call ends here, and leaves no queue flag behind.
    if (_args->IsTerminated) {
        if (UIElement* target = targetElement()) target->ClearShowQueueFlag();
        if (!IsFinished()) Fail();
    }
}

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
    if (CurrentState() == State::Idle) {
        if (UIElement* element = targetElement()) element->ClearHideQueueFlag();
        _args->Terminate();
    }
}

void UIHideElementTask::Execute() {
    Task::Execute();
    UIElement* element = targetElement();
    if (!element) {
        _args->Terminate();
        Fail();
        return;
    }
    FollowCall();
    element->InvokeHide(_args);
    if (_args->IsTerminated) {
        if (UIElement* target = targetElement()) target->ClearHideQueueFlag();
        if (!IsFinished()) Fail();
    }
}

bool UIHideElementTask::WouldCancel(const Task& other) const {
    const auto* show = dynamic_cast<const UIShowElementTask*>(&other);
    return show && show->targetElement() == targetElement();
}

void UIHideElementTask::ClearQueueFlag(UIElement& element) const {
    element.ClearHideQueueFlag();
}

} // namespace Vantrel::UI
