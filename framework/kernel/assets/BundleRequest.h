#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/assets/AssetRequest.h"

#include <cstdint>
#include <memory>

namespace Engine {
class AssetBundle;
}

namespace Vantrel::Assets {

class IBundleRequest : public virtual IAssetRequest {
public:
    virtual const std::shared_ptr<::Engine::AssetBundle>& Bundle() const = 0;
    virtual void SetBundle(std::shared_ptr<::Engine::AssetBundle> bundle) = 0;
    // Each receives the request.
    virtual ::Engine::Event<IBundleRequest&>& ProgressUpdated() = 0;
    virtual ::Engine::Event<IBundleRequest&>& Finished() = 0;
};

// The load of an asset bundle; its resources load through Engine::Resources once it is done.
class BundleRequest final : public AssetRequest, public IBundleRequest {
public:
    ::Engine::Event<IBundleRequest&>& ProgressUpdated() override { return _progressUpdated; }
    ::Engine::Event<IBundleRequest&>& Finished() override { return _finished; }
    void SetProgress(float value) override;

    const std::shared_ptr<::Engine::AssetBundle>& Bundle() const override { return _bundle; }
    void SetBundle(std::shared_ptr<::Engine::AssetBundle> bundle) override { _bundle = std::move(bundle); }

    // The lowest bundle version the load accepts (a configured variant's required version); 0: any.
    std::uint32_t RequiredVersion() const { return _requiredVersion; }
    void SetRequiredVersion(std::uint32_t version) { _requiredVersion = version; }

protected:
    void RaiseFinished() override { _finished.Invoke(*this); }

private:
    std::shared_ptr<::Engine::AssetBundle> _bundle;
    std::uint32_t _requiredVersion = 0;
    ::Engine::Event<IBundleRequest&> _progressUpdated;
    ::Engine::Event<IBundleRequest&> _finished;
};

} // namespace Vantrel::Assets
