#pragma once

#include "engine/core/Awaitable.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAd.h"

#include <memory>
#include <string>

namespace Engine {
class Texture2D;
}

namespace Vantrel::CrossPromo::InteractiveIconsUI {
class IconDisplay;
}

namespace Vantrel::CrossPromo::InteractiveIcons {

class IconRegistry;

// A small tappable picture of one of the maker's other games: loads its picture when shown, reports
// its impression once and hands taps to the store. Destroying it frees its app for later requests and
// releases its textures. Main thread.
class InteractiveIcon final : public IAd, public std::enable_shared_from_this<InteractiveIcon> {
public:
    InteractiveIcon(std::string id, std::string asset, CrossPromo::DisplayedAdInfo adInfo, std::weak_ptr<IconRegistry> controller);
    ~InteractiveIcon() override;

    Engine::Event<>& Shown() override { return shown; }
    Engine::Event<>& Hidden() override { return hidden; }
    Engine::Event<>& ShowFailed() override { return showFailed; }
    Engine::Event<>& Clicked() override { return clicked; }
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override;
    void Show() override;
    void Click() override;
    void Hide() override;
    void Destroy() override;
    void Impress() override;
    void AddTrackingParam(const std::string& key, const std::string& value) override;

    const std::string& Id() const { return id; }
    const std::string& Asset() const { return asset; }
    const std::string& PromotedAppId() const { return adInfo.promotedAppId; }
    bool AlreadyClicked() const { return adInfo.alreadyClicked; }
    bool IsVisible() const { return isVisible; }
    bool IsUnloaded() const { return isUnloaded; }
    // The picture to show now; null until it has loaded.
    std::shared_ptr<Engine::Texture2D> Tex() const;
    bool IsReady() const { return Tex() != nullptr; }
    InteractiveIconsUI::IconDisplay* Display() const { return iconDisplay.get(); }

private:
    void OnIconDisplayed(bool success);
    static Engine::Awaitable<void> ClickAsync(std::weak_ptr<InteractiveIcon> icon);

    std::string id;
    std::string asset;
    CrossPromo::DisplayedAdInfo adInfo;
    std::unique_ptr<InteractiveIconsUI::IconDisplay> iconDisplay;
    bool impressionTracked = false;
    std::weak_ptr<IconRegistry> controller;
    Engine::Event<> shown;
    Engine::Event<> hidden;
    Engine::Event<> showFailed;
    Engine::Event<> clicked;
    bool isVisible = false;
    bool isUnloaded = false;
};

} // namespace Vantrel::CrossPromo::InteractiveIcons
