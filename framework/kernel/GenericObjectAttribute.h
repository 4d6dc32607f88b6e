#pragma once

#include "engine/core/Attribute.h"

namespace Vantrel {

// On a field of an object that provides generic data (a configuration node): the field's value lives
// in the owner's generic data tree, not in the field.
class GenericObjectAttribute final : public Engine::Attribute {};

} // namespace Vantrel
