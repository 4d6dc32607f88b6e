/*
 * Ties the settings for turning a download into a texture to the resulting texture and to events
 * that hand listeners the request itself. The settings are taken at construction, and the texture
 * is put in later through SetLoadedTexture. Listeners hear of progress through SetProgress and of
 * completion through the RaiseFinished override.
 */
#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/assets/AssetRequest.h"

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Vantrel::Assets {

// How a downloaded image becomes a texture.
class ITextureLoadArgs {
public:
    virtual ~ITextureLoadArgs() = default;
    virtual int Format() const = 0;   // the engine's texture-format code
    virtual int MipCount() const = 0; // -1: every mip level
    virtual bool Linear() const = 0;
};

class TextureLoadArgs final : public ITextureLoadArgs {
public:
    TextureLoadArgs() = default;
    explicit TextureLoadArgs(int format) : _format(format) {}
    TextureLoadArgs(int format, int mipCount, bool linear)
        : _format(format), _mipCount(mipCount), _linear(linear) {}

    int Format() const override { return _format; }
    int MipCount() const override { return _mipCount; }
    bool Linear() const override { return _linear; }

private:
    int _format = 72;
    int _mipCount = -1;
    bool _linear = false;
};

// Virtual inheritance lets TextureRequest, which also derives from AssetRequest, hold a single
// IAssetRequest part when that base inherits it virtually too.
class ITextureRequest : public virtual IAssetRequest {
public:
    virtual const std::shared_ptr<::Engine::Texture2D>& LoadedTexture() const = 0;
    virtual void SetLoadedTexture(std::shared_ptr<::Engine::Texture2D> texture) = 0;
    // Inside request classes this name hides the class TextureLoadArgs, so code there writes
    // Assets::TextureLoadArgs to name the type.
    virtual const ITextureLoadArgs& TextureLoadArgs() const = 0;
    // Each receives the request.
    virtual ::Engine::Event<ITextureRequest&>& ProgressUpdated() = 0;
    virtual ::Engine::Event<ITextureRequest&>& Finished() = 0;
};

class TextureRequest final : public AssetRequest, public ITextureRequest {
public:
    explicit TextureRequest(std::shared_ptr<ITextureLoadArgs> loadArgs = nullptr);

    ::Engine::Event<ITextureRequest&>& ProgressUpdated() override { return _progressUpdated; }
    ::Engine::Event<ITextureRequest&>& Finished() override { return _finished; }
    void SetProgress(float value) override;

    // Gives a reference to the member itself, so a later SetLoadedTexture shows through it; copy
    // the pointer to keep a texture alive.
    const std::shared_ptr<::Engine::Texture2D>& LoadedTexture() const override { return _texture; }
    void SetLoadedTexture(std::shared_ptr<::Engine::Texture2D> texture) override {
        _texture = std::move(texture);
    }
    const ITextureLoadArgs& TextureLoadArgs() const override { return *_loadArgs; }

protected:
    void RaiseFinished() override { _finished.Invoke(*this); }

private:
    // Not null after construction, which lets TextureLoadArgs() dereference it without a check.
    std::shared_ptr<ITextureLoadArgs> _loadArgs;
    std::shared_ptr<::Engine::Texture2D> _texture;
    ::Engine::Event<ITextureRequest&> _progressUpdated;
    ::Engine::Event<ITextureRequest&> _finished;
};

} // namespace Vantrel::Assets
