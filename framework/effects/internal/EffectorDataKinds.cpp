/*
 * Turns a stored kind name into a new data object of the matching class by walking a fixed table
 * of names and factory functions. The object comes with its constructor defaults, so stored values
 * have to be copied in afterwards, as InitializeWithData() does.
 */
#include "framework/effects/internal/EffectorDataKinds.h"

#include "framework/effects/effectorsdata/AlphaEffectorData.h"
#include "framework/effects/effectorsdata/PlayParticleEffectorData.h"
#include "framework/effects/effectorsdata/PlaySoundEffectorData.h"
#include "framework/effects/effectorsdata/RotateEffectorData.h"
#include "framework/effects/effectorsdata/ScaleEffectorData.h"
#include "framework/effects/effectorsdata/ShakeEffectorData.h"
#include "framework/effects/effectorsdata/SlideEffectorData.h"

#include <array>
#include <utility>

namespace Vantrel::Effects::Internal {

namespace {

// Gives the classes one common function signature, so that their factories fit in the same table.
// The virtual destructor of EffectorData lets the caller delete the object through the base
// pointer.
template <class T> std::unique_ptr<EffectorData> Make() {
    return std::make_unique<T>();
}

using Factory = std::unique_ptr<EffectorData> (*)();

// A new kind needs both a row and a higher count; a count above the number of rows would leave an
// entry with an empty name and a null factory. The name must equal the one the class's constructor
// stores in instanceTypeClass.
constexpr std::array<std::pair<std::string_view, Factory>, 7> kKinds{{
    {"Vantrel.Effects.Internal.AlphaEffectorData", &Make<AlphaEffectorData>},
    {"Vantrel.Effects.Internal.PlayParticleEffectorData", &Make<PlayParticleEffectorData>},
    {"Vantrel.Effects.Internal.PlaySoundEffectorData", &Make<PlaySoundEffectorData>},
    {"Vantrel.Effects.Internal.RotateEffectorData", &Make<RotateEffectorData>},
    {"Vantrel.Effects.Internal.ScaleEffectorData", &Make<ScaleEffectorData>},
    {"Vantrel.Effects.Internal.ShakeEffectorData", &Make<ShakeEffectorData>},
    {"Vantrel.Effects.Internal.SlideEffectorData", &Make<SlideEffectorData>},
}};

} // namespace

std::unique_ptr<EffectorData> EffectorDataKinds::Create(std::string_view instanceTypeClass) {
    // The match is exact, so "ScaleEffectorData" without its namespace finds nothing, and neither
    // does the base default "EffectorData".
    for (const auto& [name, factory] : kKinds)
        if (name == instanceTypeClass) return factory();
    return nullptr;
}

} // namespace Vantrel::Effects::Internal
