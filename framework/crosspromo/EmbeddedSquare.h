#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class GameObject;
class RenderTexture;
class VideoPlayer;
} // namespace Engine

namespace Vantrel::CrossPromo {

// A campaign's video creation played into a render texture of the game's own UI, on a video player
// added to a host object. Reports impressions and clicks through the service, and can move on to the
// next creation of its placement by itself. Single-use: once hidden it refuses everything. Main
// thread (Show hops there from any thread).
class EmbeddedSquare final : public IAd, public std::enable_shared_from_this<EmbeddedSquare> {
public:
    using HideHandler = std::function<void(EmbeddedSquare&)>;

    EmbeddedSquare(std::string assetUrl, bool isVideo, CrossPromo::DisplayedAdInfo adInfo);
    ~EmbeddedSquare() override;

    bool AutoExecuteImpression = true;
    bool AutoDisplayNextCreation = true;
    bool LoopCreationInManualMode = true;

    Engine::Event<>& Shown() override { return shown; }
    Engine::Event<>& Hidden() override { return hidden; }
    Engine::Event<>& ShowFailed() override { return showFailed; }
    Engine::Event<>& Clicked() override { return clicked; }
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override { return currentlyDisplayedAdInfo; }
    // Not supported: a square needs its texture and host (the three-argument form).
    void Show() override;
    void Show(std::shared_ptr<Engine::RenderTexture> targetTexture, Engine::GameObject* host,
              HideHandler hideElementDisplayingAdHandler);
    void Click() override;
    void Hide() override;
    void Destroy() override { Hide(); }
    // Only while AutoExecuteImpression is off: reports one impression.
    void Impress() override;
    void AddTrackingParam(const std::string& key, const std::string& value) override;

    const std::string& AssetUrl() const { return assetUrl; }
    bool IsVideo() const { return isVideo; }
    bool IsDestroyed() const { return isDestroyed; }
    Engine::VideoPlayer* VideoPlayer() const;
    // Moves to the next creation after `delaySeconds` of real time (at once for 0 or less).
    void DelayedNext(float delaySeconds);

private:
    bool CanBeUsed() const;
    void ShowInternal();
    void OnLoopPointReached(Engine::VideoPlayer* player);
    void Next();
    void ExecuteImpression();
    static Engine::Awaitable<void> WaitForClick(std::weak_ptr<EmbeddedSquare> square, Engine::Awaitable<bool> task);
    static Engine::Awaitable<void> NextAfter(std::weak_ptr<EmbeddedSquare> square, int milliseconds);

    std::string assetUrl;
    bool isVideo = true;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> currentlyDisplayedAdInfo;
    bool isDestroyed = false;
    Engine::Event<> shown;
    Engine::Event<> hidden;
    Engine::Event<> showFailed;
    Engine::Event<> clicked;
    Engine::Ref<Engine::VideoPlayer> videoPlayer;
    Engine::Ref<Engine::GameObject> host;
    std::shared_ptr<Engine::RenderTexture> renderTexture;
    HideHandler hideElementDisplayingAd;
    std::optional<Engine::Awaitable<bool>> currentClickTask;
    Engine::Delegate<void(Engine::VideoPlayer*)> loopPointHandler;
    std::optional<Engine::Delegate<void()>> nextOnClick;
};

} // namespace Vantrel::CrossPromo
