#pragma once

#include "engine/core/FormerlyKnownAsAttribute.h"

namespace Vantrel {

// The type registry's mark of a type's former full name: stored data and configuration naming the old
// type resolve to the current one.
using FormerlyKnownAsAttribute = Engine::FormerlyKnownAsAttribute;

} // namespace Vantrel
