#pragma once

#include "framework/effects/effectors/Effector.h"
#include "framework/effects/internal/RenderInfo.h"

#include <memory>

namespace Vantrel::Effects {

// Base of the effectors that write through a render target of their own object.
class RendererEffector : public Effector {
public:
    // The object's canvas group, else its UI graphic, else its renderer; null (logged) when it has
    // none, tried again at the next use.
    Internal::RenderInfo* Renderer();

protected:
    std::unique_ptr<Internal::RenderInfo> renderer;
};

} // namespace Vantrel::Effects
