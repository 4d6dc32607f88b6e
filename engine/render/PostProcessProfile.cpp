/*
 * Registers the profile and its three effect settings with reflection, field by field. A member
 * added to one of these structs has to be listed here as well for reflection to know it.
 */
#include "engine/render/PostProcessProfile.h"

#include "engine/core/Reflect.h"

namespace Engine {

ENGINE_REFLECT(BloomSettings, "Engine.BloomSettings", FIELD(enabled), FIELD(intensity), FIELD(threshold),
               FIELD(softKnee));
ENGINE_REFLECT(ColorGradingSettings, "Engine.ColorGradingSettings", FIELD(enabled), FIELD(postExposure),
               FIELD(contrast), FIELD(saturation), FIELD(colorFilter));
ENGINE_REFLECT(VignetteSettings, "Engine.VignetteSettings", FIELD(enabled), FIELD(color), FIELD(center),
               FIELD(intensity), FIELD(smoothness));
ENGINE_REFLECT(PostProcessProfile, "Engine.PostProcessProfile", FIELD(name), FIELD(bloom),
               FIELD(colorGrading), FIELD(vignette));

} // namespace Engine
