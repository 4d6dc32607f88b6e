#pragma once

#include "engine/core/Component.h"

namespace Tamsol::KTA {

// A sample of the wrapper's use: tracks one event and reads, resets and reads again an A/B group.
class KTASample final : public Engine::Component {
protected:
    void Start() override;
};

} // namespace Tamsol::KTA
