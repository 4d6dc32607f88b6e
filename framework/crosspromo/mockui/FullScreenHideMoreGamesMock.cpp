/*
 * Finds a button in the object's document on Awake and, when it is clicked, tells the listeners
 * and destroys the whole object.
 */
#include "framework/crosspromo/mockui/FullScreenHideMoreGamesMock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/documents/TextElement.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::CrossPromo::MockUI {

ENGINE_REFLECT_BASES(FullScreenHideMoreGamesMock, "Vantrel.CrossPromo.MockUI.FullScreenHideMoreGamesMock",
                     BASES(::Engine::Component));

FullScreenHideMoreGamesMock::~FullScreenHideMoreGamesMock() {
    if (_button) _button->clicked.Remove(::Engine::Event<>::Handler(this, &FullScreenHideMoreGamesMock::OnButtonClicked));
}

void FullScreenHideMoreGamesMock::Awake() {
    ::Engine::Object::DontDestroyOnLoad(gameObject());
    auto* document = gameObject()->GetComponent<::Engine::UIElements::UIDocument>();
    ::Engine::UIElements::VisualElement* root = document ? document->rootVisualElement() : nullptr;
    // Null when the document, its root or the button is absent; Awake then only warns, and the
    // object stays until something else destroys it.
    _button = root ? root->Q<::Engine::UIElements::Button>() : nullptr;
    if (!_button) {
        Log::Warning("[FullScreenHideMoreGamesMock] No button to close the cover with.");
        return;
    }
    _button->clicked.Add(::Engine::Event<>::Handler(this, &FullScreenHideMoreGamesMock::OnButtonClicked));
}

void FullScreenHideMoreGamesMock::OnButtonClicked() {
    // Raised before the destroy request, so listeners run while the component still exists.
    Clicked.Invoke();
    ::Engine::Object::Destroy(gameObject());
}

} // namespace Vantrel::CrossPromo::MockUI
