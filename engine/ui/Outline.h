#pragma once
// An outline: four shadow copies of the graphic, one towards each diagonal by `effectDistance`.
#include "engine/ui/Shadow.h"

namespace Engine {

class Outline : public Shadow {
public:
    void ModifyMesh(VertexHelper& vertexHelper) override;
};

} // namespace Engine
