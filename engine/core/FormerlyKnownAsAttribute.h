#pragma once
// Marks a type with a name it was stored under before a rename or a move to another module, so
// stored data and configuration that still carry the old name find the current type. The name is a
// full name, optionally followed by ", " and a module name ("Game.OldCar" or "Game.OldCar, game").
// Not inherited by derived types. A type may carry several.
#include <string>
#include <utility>

#include "engine/core/Attribute.h"

namespace Engine {

class FormerlyKnownAsAttribute final : public Attribute {
public:
    explicit FormerlyKnownAsAttribute(std::string previousName) : _previousName(std::move(previousName)) {}

    const std::string& PreviousName() const { return _previousName; }

private:
    std::string _previousName;
};

} // namespace Engine
