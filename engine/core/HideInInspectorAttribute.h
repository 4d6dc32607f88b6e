#pragma once
// Marks a serialized field that editing tools (inspectors, generated schemas) do not show.
#include "engine/core/Attribute.h"

namespace Engine {

class HideInInspectorAttribute final : public Attribute {};

} // namespace Engine
