#pragma once

#include "engine/core/Object.h"
#include "framework/kernel/worker/Task.h"
#include "framework/ui/internal/UICallArgs.h"

#include <memory>

namespace Vantrel::UI {

class UIElement;

// A show or hide request waiting in the hierarchy's command queue. A request that never runs (the
// queue dropped it, cancelled it against its opposite, or its element is gone) still reports: its
// call fails and the element's queue flag is cleared.
class UITask : public Worker::Task, public std::enable_shared_from_this<UITask> {
public:
    explicit UITask(UIElement* element);
    ~UITask() override;

    UIElement* targetElement() const { return _targetElement.get(); }
    bool IsValidTask() override { return targetElement() != nullptr; }
    void Abort() override;
    bool WouldCancel(const Task&) const override { return false; }
    bool IsTheSameAs(const Task& task) const override;
    // Hands the call to the element; a call the element refuses ends the task with failure.
    void Execute() override;

protected:
    virtual Internal::UICallArgs& CallArgs() const = 0;
    virtual void ClearQueueFlag(UIElement& element) const = 0;
    virtual void InvokeCall(UIElement& element) = 0;
    // Ends the task when the call reports.
    void FollowCall();
    // For the destructors of the concrete tasks, while the call's arguments still exist: a task that
    // never ran fails its call and clears the element's queue flag.
    void ReportIfNeverRan();

    ::Engine::Ref<UIElement> _targetElement;
};

class UIShowElementTask final : public UITask {
public:
    UIShowElementTask(UIElement* element, Internal::ShowArgs args);
    ~UIShowElementTask() override;

    const Internal::ShowArgs& args() const { return _args; }
    bool WouldCancel(const Task& other) const override;

protected:
    Internal::UICallArgs& CallArgs() const override { return *_args; }
    void ClearQueueFlag(UIElement& element) const override;
    void InvokeCall(UIElement& element) override;

private:
    Internal::ShowArgs _args;
};

class UIHideElementTask final : public UITask {
public:
    UIHideElementTask(UIElement* element, Internal::HideArgs args);
    ~UIHideElementTask() override;

    const Internal::HideArgs& args() const { return _args; }
    bool WouldCancel(const Task& other) const override;

protected:
    Internal::UICallArgs& CallArgs() const override { return *_args; }
    void ClearQueueFlag(UIElement& element) const override;
    void InvokeCall(UIElement& element) override;

private:
    Internal::HideArgs _args;
};

} // namespace Vantrel::UI
