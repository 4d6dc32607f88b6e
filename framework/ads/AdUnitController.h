#pragma once

#include "framework/ads/AdUnitControllerBase.h"

namespace Vantrel::Advertisements {

// The controller of kind T with its events. The classes derived from it for a kind are what the ads
// service creates; each gives the unit its prepare and show paths.
template <class T> class AdUnitController : public AdUnitControllerBase<T> {
public:
    using IAdUnitController<T>::Prepare;
    using IAdUnitController<T>::Show;

    Engine::Event<>& Ready() override { return _ready; }
    Engine::Event<>& PrepareFailed() override { return _prepareFailed; }
    Engine::Event<>& WillShow() override { return _willShow; }
    Engine::Event<>& Showing() override { return _showing; }
    Engine::Event<>& ShowFailed() override { return _showFailed; }
    Engine::Event<>& Clicked() override { return _clicked; }
    Engine::Event<std::shared_ptr<T>>& Finished() override { return _finished; }

    void Prepare(const std::string& placement) override { Prepare(typename IAdUnitController<T>::PrepareCallback(), placement); }
    void Show(const std::string& placement) override { Show(typename IAdUnitController<T>::ResultCallback(), placement); }
    void Prepare() override { Prepare(std::string(DefaultPlacement)); }
    void Show() override { Show(std::string(DefaultPlacement)); }
    void Prepare(typename IAdUnitController<T>::PrepareCallback prepareCallback) override {
        Prepare(std::move(prepareCallback), std::string(DefaultPlacement));
    }
    void Show(typename IAdUnitController<T>::ResultCallback resultCallback) override {
        Show(std::move(resultCallback), std::string(DefaultPlacement));
    }

protected:
    AdUnitController() = default;

private:
    Engine::Event<> _ready;
    Engine::Event<> _prepareFailed;
    Engine::Event<> _willShow;
    Engine::Event<> _showing;
    Engine::Event<> _showFailed;
    Engine::Event<> _clicked;
    Engine::Event<std::shared_ptr<T>> _finished;
};

} // namespace Vantrel::Advertisements
