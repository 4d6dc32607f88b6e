#include "framework/tester/foldouts/CustomParameters.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/tester/DefaultVisibilityAttribute.h"
#include "framework/tester/foldouts/ICustomParameter.h"

namespace Vantrel::TesterGUI {

ENGINE_REFLECT_INTERFACE(ICustomParameter, "Vantrel.TesterGUI.ICustomParameter");
ENGINE_REFLECT_BASES(CustomParameters, "Vantrel.TesterGUI.CustomParameters", BASES(ITesterGUIFoldout),
                     ATTR(DefaultVisibilityAttribute(false)));

namespace {

void Collect(Engine::GameObject& object, std::vector<ICustomParameter*>& found) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components())
        if (component && !component->IsDestroyed())
            if (auto* parameter = dynamic_cast<ICustomParameter*>(component.get())) found.push_back(parameter);
    Engine::Transform* transform = object.transform();
    for (int i = 0; transform && i < transform->childCount(); ++i)
        if (Engine::Transform* child = transform->GetChild(i)) Collect(*child->gameObject(), found);
}

} // namespace

void CustomParameters::FillContent(IElementFactory& factory) {
    std::vector<ICustomParameter*> found;
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i) {
        const Engine::Scene scene = Engine::SceneManager::GetSceneAt(i);
        if (!scene.isLoaded()) continue;
        for (Engine::GameObject* root : scene.GetRootGameObjects())
            if (root) Collect(*root, found);
    }
    for (ICustomParameter* parameter : found) {
        Engine::GameObject* object = parameter->gameObject();
        factory.AddLabel("[" + (object ? object->name() : std::string()) + "] " + parameter->ParameterName());
        const Engine::Vector2 range = parameter->Range();
        auto slider = std::make_shared<Slider>(std::string(), range.x, range.y);
        slider->SetValueWithoutNotify(parameter->Value() > range.y ? range.y : parameter->Value());
        slider->valueChanged.Add(
            [parameter](const Engine::UIElements::ChangeEvent<float>& c) { parameter->SetValue(c.newValue); });
        factory.Add(slider);
    }
    if (found.empty()) {
        factory.AddLabel("No custom parameter listeners found \n Add ParameterReceiver to the scene");
        if (std::shared_ptr<VisualElement> section = factory.Content())
            section->style().SetDisplay(Engine::UIElements::DisplayStyle::None);
    }
}

} // namespace Vantrel::TesterGUI
