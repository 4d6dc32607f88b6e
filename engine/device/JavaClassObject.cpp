/*
 * Makes class objects whose whole state is a name, both from C++ and through the registered
 * forName, which share ClassValue.
 */
#include "engine/device/JavaClassObject.h"

#include "engine/device/JavaBridge.h"

#include <memory>

namespace Engine {

JavaObject JavaClassObject::ClassValue(std::string name) {
    auto instance = std::make_shared<JavaClassInstance>();
    instance->name = std::move(name);
    return JavaObject::Wrap(std::string(ClassName), std::move(instance));
}

void JavaClassObject::Register() {
    JavaBridge::Register(JavaClassDefinition(std::string(ClassName))
        .Static("forName", [](const JavaArgs& args) -> JavaValue {
            // Only the argument's type is checked: the named class need not be registered, and
            // each call makes a new object, so two results for one name do not compare equal.
            if (args.empty() || !args[0].Is<std::string>())
                throw JavaException("java.lang.NullPointerException: forName(null)");
            return ClassValue(args[0].As<std::string>());
        })
        .Method("getName", [](const JavaObject& self, const JavaArgs&) -> JavaValue {
            const JavaClassInstance* type = self.Instance<JavaClassInstance>();
            return type ? JavaValue(type->name) : JavaValue();
        }));
}

} // namespace Engine
