#include "framework/kernel/assets/BundleRequest.h"

#include "engine/io/AssetBundle.h"

namespace Vantrel::Assets {

void BundleRequest::SetProgress(float value) {
    AssetRequest::SetProgress(value);
    _progressUpdated.Invoke(*this);
}

} // namespace Vantrel::Assets
