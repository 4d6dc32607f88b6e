/*
 * Fills in default load arguments when none are given, and raises the progress event after passing
 * the value to the base class.
 */
#include "framework/kernel/assets/TextureRequest.h"

#include "engine/render/Texture2D.h"

namespace Vantrel::Assets {

TextureRequest::TextureRequest(std::shared_ptr<ITextureLoadArgs> loadArgs)
    : _loadArgs(loadArgs ? std::move(loadArgs) : std::make_shared<Assets::TextureLoadArgs>()) {}

void TextureRequest::SetProgress(float value) {
    AssetRequest::SetProgress(value);
    _progressUpdated.Invoke(*this);
}

} // namespace Vantrel::Assets
