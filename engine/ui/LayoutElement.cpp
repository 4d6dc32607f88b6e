/*
 * Stores changed layout settings and requests a new layout only when a value really differs, so
 * assigning the same size again costs no rebuild.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflect.h"

#include "engine/ui/LayoutRebuilder.h"

namespace Engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    if (_ignoreLayout == value) return;
    _ignoreLayout = value;
    SetDirty();
}

void LayoutElement::SetLayoutPriority(int value) {
    if (_layoutPriority == value) return;
    _layoutPriority = value;
    SetDirty();
}

void LayoutElement::Set(float& field, float value) {
    if (field == value) return;
    field = value;
    SetDirty();
}

// There is no check for being active, so OnDisable and changes to a disabled element still mark
// the layout.
void LayoutElement::SetDirty() {
    if (!gameObject()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

ENGINE_REFLECT_BASES(LayoutElement, "Engine.LayoutElement", BASES(UIBehaviour), SERIALIZED_FIELD(_ignoreLayout),
                     SERIALIZED_FIELD(_minWidth), SERIALIZED_FIELD(_minHeight), SERIALIZED_FIELD(_preferredWidth),
                     SERIALIZED_FIELD(_preferredHeight), SERIALIZED_FIELD(_flexibleWidth), SERIALIZED_FIELD(_flexibleHeight),
                     SERIALIZED_FIELD(_layoutPriority));

} // namespace Engine
