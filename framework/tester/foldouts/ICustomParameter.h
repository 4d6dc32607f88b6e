#pragma once
// A scene component that offers one tunable number to the tester overlay's "Custom Params" page.
#include "engine/math/Vector2.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace Vantrel::TesterGUI {

class ICustomParameter {
public:
    virtual ~ICustomParameter() = default;
    virtual std::string ParameterName() const = 0;
    virtual float Value() const = 0;
    virtual void SetValue(float value) = 0;
    // x the low end, y the high end.
    virtual Engine::Vector2 Range() const = 0;
    // The scene object the parameter sits on (its name is shown).
    virtual Engine::GameObject* gameObject() const = 0;
};

} // namespace Vantrel::TesterGUI
