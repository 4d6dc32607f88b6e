#pragma once

namespace Vantrel::Effects {

// What the effects need of a UI element: only to recognise one. An effect group drives the
// transition effects below its element down to, not into, the next component that implements this,
// so a nested element's effects stay its own. The window framework's UI elements implement it.
class IEffectsElement {
public:
    virtual ~IEffectsElement() = default;
};

} // namespace Vantrel::Effects
