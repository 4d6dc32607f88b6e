#pragma once

#include "framework/effects/internal/EffectData.h"

#include <memory>

namespace Vantrel::Effects::Internal {

// A shareable effect definition: several effects that point at one container play the same data.
struct EffectDataContainer {
    std::unique_ptr<EffectData> data;
};

} // namespace Vantrel::Effects::Internal
