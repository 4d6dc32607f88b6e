#include "framework/tester/foldouts/BasicInspectorFoldout.h"

#include "engine/core/Component.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/RangeAttribute.h"
#include "engine/core/Reflect.h"
#include "engine/core/ReflectMethods.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StringFormat.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/WriteContext.h"
#include "framework/tester/DefaultVisibilityAttribute.h"
#include "framework/tester/foldouts/ElementFactory.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <typeindex>

namespace Vantrel::TesterGUI {

ENGINE_REFLECT_BASES(BasicInspectorFoldout, "Vantrel.TesterGUI.BasicInspectorFoldout", BASES(ITesterGUIFoldout),
                     ATTR(DefaultVisibilityAttribute(false)));

namespace {

using Engine::UIElements::ChangeEvent;

int ChildCount(const Engine::GameObject& object) {
    return object.transform() ? object.transform()->childCount() : 0;
}

// What a field that is neither a number nor a switch shows: its value's text, empty for none.
std::string ValueText(const Engine::FieldInfo& field, const void* object) {
    Engine::WriteContext context;
    const nlohmann::json value = field.WriteJson(object, context);
    if (value.is_null()) return "";
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

// Finds the inspected object as one type of its class sees it; null once the object is destroyed.
using ObjectResolver = std::function<void*()>;

// The registered methods of the type and of its bases, each called on the object as that type sees it.
void AddMethods(IElementFactory& factory, const Engine::TypeInfo& type, const ObjectResolver& resolve) {
    for (const Engine::MethodInfo* method : Engine::MethodTable::Of(type)) {
        factory.AddButton(method->Name(), [method, resolve] {
            if (void* object = resolve()) method->Invoke(object);
        });
    }
    for (const Engine::BaseInfo& base : type.Bases()) {
        const Engine::TypeInfo* baseType = base.Type();
        if (!baseType || base.IsInterface()) continue;
        AddMethods(factory, *baseType, [resolve, cast = base.UpcastFunction()]() -> void* {
            void* object = resolve();
            return object ? cast(object) : nullptr;
        });
    }
}

} // namespace

void BasicInspectorFoldout::FillContent(IElementFactory& factory) {
    std::vector<Engine::Scene> scenes;
    for (int i = 0; i < Engine::SceneManager::sceneCount(); ++i) {
        const Engine::Scene scene = Engine::SceneManager::GetSceneAt(i);
        if (scene.isLoaded()) scenes.push_back(scene);
    }
    const auto addRoots = [](IElementFactory& into, const Engine::Scene& scene) {
        for (Engine::GameObject* root : scene.GetRootGameObjects())
            if (root) AddObject(into, *root, Engine::Format("{0} ({1})", root->name(), ChildCount(*root)));
    };
    if (scenes.size() == 1) {
        addRoots(factory, scenes.front());
        return;
    }
    for (const Engine::Scene& scene : scenes) {
        std::shared_ptr<IElementFactory> sceneFactory = factory.GetSubFactory(scene.name());
        addRoots(*sceneFactory, scene);
    }
}

void BasicInspectorFoldout::AddObject(IElementFactory& factory, Engine::GameObject& object, std::string title) {
    std::shared_ptr<IElementFactory> objectFactory = factory.GetSubFactory(title);
    auto foldout = std::dynamic_pointer_cast<Foldout>(objectFactory->Content());
    if (!foldout) return;
    // The scene object may be gone by the time the tester opens the foldout.
    Engine::Ref<Engine::GameObject> target(&object);
    Foldout* shown = foldout.get();
    foldout->valueChanged.Add([shown, target](const ChangeEvent<bool>& c) {
        if (!c.newValue || shown->childCount() > 0 || !target) return;
        Foldouts::ElementFactory into(shown->shared_from_this());
        FillObject(into, *target);
    });
}

void BasicInspectorFoldout::FillObject(IElementFactory& factory, Engine::GameObject& object) {
    Engine::Ref<Engine::GameObject> target(&object);
    factory.AddToggle("Active:", object.activeSelf(), [target](bool active) {
        if (target) target->SetActive(active);
    });
    const auto& components = object.components();
    std::shared_ptr<IElementFactory> componentsFactory = factory.GetSubFactory(
        Engine::Format("[Components on {0} ({1})]", object.name(), static_cast<int>(components.size())));
    for (const auto& component : components)
        if (component && !component->IsDestroyed()) FillComponent(*componentsFactory, *component);
    const int children = ChildCount(object);
    if (children == 0) return;
    factory.AddLabel("Children:");
    for (int i = 0; i < children; ++i) {
        Engine::Transform* child = object.transform()->GetChild(i);
        if (!child || !child->gameObject()) continue;
        Engine::GameObject& childObject = *child->gameObject();
        AddObject(factory, childObject, Engine::Format("- {0} ({1})", childObject.name(), ChildCount(childObject)));
    }
}

void BasicInspectorFoldout::FillComponent(IElementFactory& factory, Engine::Component& component) {
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Get(std::type_index(typeid(component)));
    const std::string className = type ? std::string(type->Name()) : std::string(typeid(component).name());
    std::shared_ptr<IElementFactory> section = factory.GetSubFactory("[" + className + "] (Component)");
    if (!type) return;
    // Field entries and methods take the object as its own type.
    Engine::Ref<Engine::Component> target(&component);
    const ObjectResolver resolve = [target]() -> void* { return target ? dynamic_cast<void*>(target.get()) : nullptr; };
    void* object = resolve();
    const Engine::TypeInfo* floatType = Engine::TypeOf<float>();
    const Engine::TypeInfo* intType = Engine::TypeOf<int>();
    const Engine::TypeInfo* boolType = Engine::TypeOf<bool>();
    for (const Engine::FieldInfo* field : type->Fields()) {
        if (!field->IsPublic() || field->IsStatic()) continue;
        const Engine::TypeInfo* fieldType = field->FieldType();
        if (fieldType && (fieldType == floatType || fieldType == intType)) {
            std::shared_ptr<Slider> slider = section->AddSlider(field->Name());
            if (const auto* range = field->GetAttribute<Engine::RangeAttribute>()) {
                slider->SetLowValue(range->min);
                slider->SetHighValue(range->max);
            }
            const bool isInt = fieldType == intType;
            slider->valueChanged.Add([field, resolve, isInt](const ChangeEvent<float>& c) {
                void* owner = resolve();
                if (!owner) return;
                if (isInt) {
                    field->Set(owner, std::any(static_cast<int>(c.newValue)));
                } else {
                    field->Set(owner, std::any(c.newValue));
                }
            });
        } else if (fieldType && fieldType == boolType) {
            const bool current = std::any_cast<bool>(field->Get(object));
            section->AddToggle(field->Name(), current, [field, resolve](bool value) {
                if (void* owner = resolve()) field->Set(owner, std::any(value));
            });
        } else {
            section->AddLabel(Engine::Format("{0}: {1}", field->Name(), ValueText(*field, object)));
        }
    }
    AddMethods(*section, *type, resolve);
}

} // namespace Vantrel::TesterGUI
