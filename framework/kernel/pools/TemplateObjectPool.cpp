#include "framework/kernel/pools/TemplateObjectPool.h"

#include "engine/io/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Vantrel {

TemplateObjectPool<void>::TemplateObjectPool(Engine::GameObject* templateObject, bool applyTemplateScale,
                                             Callbacks callbacks)
    : TemplateObjectPool(templateObject, nullptr, applyTemplateScale, std::move(callbacks)) {}

TemplateObjectPool<void>::TemplateObjectPool(Engine::GameObject* templateObject, Engine::GameObject* parent,
                                             bool applyTemplateScale, Callbacks callbacks)
    : _templateObject(templateObject), _parent(parent ? parent->transform() : nullptr),
      _applyScale(applyTemplateScale), _callbacks(std::move(callbacks)) {
    if (!_templateObject) {
        Exceptions::Throw(
            ArgumentException("TemplateObjectPool requires template that is not a null reference."));
    }
}

TemplateObjectPool<void>::TemplateObjectPool(std::string_view resourcePath, bool applyTemplateScale,
                                             Callbacks callbacks)
    : TemplateObjectPool(resourcePath, nullptr, applyTemplateScale, std::move(callbacks)) {}

TemplateObjectPool<void>::TemplateObjectPool(std::string_view resourcePath, Engine::GameObject* parent,
                                             bool applyTemplateScale, Callbacks callbacks)
    : _prefab(Engine::Resources::Load<Engine::Prefab>(resourcePath)),
      _parent(parent ? parent->transform() : nullptr), _applyScale(applyTemplateScale),
      _callbacks(std::move(callbacks)) {
    if (_prefab == nullptr) {
        Exceptions::Throw(ArgumentException("Resource Load Exception. The resource under " +
                                            std::string(resourcePath) + " can't be found!"));
    }
}

Engine::Ref<Engine::GameObject> TemplateObjectPool<void>::CreateElement() {
    Engine::GameObject* copy = nullptr;
    Engine::Vector3 templateScale = Engine::Vector3::one();
    if (_templateObject) {
        copy = Engine::Instantiate(_templateObject.get(), Engine::Vector3::zero(),
                                   Engine::Quaternion::identity());
        templateScale = _templateObject->transform()->localScale();
    } else if (_prefab != nullptr) {
        copy = Engine::Instantiate(*_prefab, Engine::Vector3::zero(), Engine::Quaternion::identity());
        const auto& scale = _prefab->root().find("scale");
        if (scale != _prefab->root().end() && scale->is_array() && scale->size() == 3 &&
            (*scale)[0].is_number()) {
            templateScale = {(*scale)[0].get<float>(), (*scale)[1].get<float>(), (*scale)[2].get<float>()};
        }
    }
    if (copy == nullptr) return {};
    if (_parent) copy->transform()->SetParent(_parent.get(), false);
    if (_applyScale) copy->transform()->SetLocalScale(templateScale);
    if (_callbacks.objectCreated) _callbacks.objectCreated(copy);
    return copy;
}

void TemplateObjectPool<void>::DestroyElement(Engine::Ref<Engine::GameObject> element) {
    if (!element) return;
    if (_callbacks.willDestroyObject) _callbacks.willDestroyObject(element.get());
    Engine::Object::Destroy(element.get());
}

void TemplateObjectPool<void>::OnObjectTaken(Engine::Ref<Engine::GameObject> element) {
    if (element && _callbacks.objectTaken) _callbacks.objectTaken(element.get());
}

void TemplateObjectPool<void>::OnObjectReturned(Engine::Ref<Engine::GameObject> element) {
    if (element && _callbacks.objectReturned) _callbacks.objectReturned(element.get());
}

std::string TemplateObjectPool<void>::TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    auto lastSeparator = name.rfind("::");
    return lastSeparator == std::string::npos ? name : name.substr(lastSeparator + 2);
}

} // namespace Vantrel
