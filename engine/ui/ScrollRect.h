#pragma once
#include "engine/ui/UIBehaviour.h"
namespace Engine {
class ScrollRect : public UIBehaviour {
public:
    RectTransform* content() const { return nullptr; }
};
} // namespace Engine
