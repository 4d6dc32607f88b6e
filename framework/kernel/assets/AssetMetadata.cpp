#include "framework/kernel/assets/AssetMetadata.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Assets {

ENGINE_REFLECT(AssetMetadata, "Vantrel.Assets.AssetMetadata", FIELD(fileVersion), FIELD(mimeType),
               FIELD(fileExtension));

} // namespace Vantrel::Assets
