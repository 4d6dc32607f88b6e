/*
 * Models Java class objects and arrays with plain C++ state: a class object is just a name, and an
 * array is a component name with a vector of values. A class object from forName or ClassValue
 * goes into newInstance, and getLength reads the array that comes out. Names are not looked up, so
 * forName takes any string.
 */
#include "engine/device/JavaArray.h"

#include "engine/device/JavaBridge.h"

#include <cstdint>
#include <memory>

namespace Engine {

JavaObject JavaArray::ClassValue(std::string name) {
    auto instance = std::make_shared<JavaClassInstance>();
    instance->name = std::move(name);
    // The object's own class is java.lang.Class; the class it stands for is kept only in the
    // instance.
    return JavaObject::Wrap(std::string(ClassClassName), std::move(instance));
}

void JavaArray::Register() {
    JavaBridge::Register(JavaClassDefinition(std::string(ClassClassName))
        .Static("forName", [](const JavaArgs& args) -> JavaValue {
            if (args.empty() || !args[0].Is<std::string>())
                throw JavaException("java.lang.NullPointerException: forName(null)");
            return ClassValue(args[0].As<std::string>());
        })
        .Method("getName", [](const JavaObject& self, const JavaArgs&) -> JavaValue {
            const JavaClassInstance* type = self.Instance<JavaClassInstance>();
            return type ? JavaValue(type->name) : JavaValue();
        }));
    JavaBridge::Register(JavaClassDefinition(std::string(ClassName))
        .Static("newInstance", [](const JavaArgs& args) -> JavaValue {
            // Any count other than two leaves this null, so the check below throws before it reads
            // args[1].
            const JavaClassInstance* component =
                args.size() == 2 ? args[0].As<JavaObject>().Instance<JavaClassInstance>() : nullptr;
            if (!component || !args[1].Is<std::int32_t>())
                throw JavaException("java.lang.IllegalArgumentException: newInstance(Class, int)");
            const std::int32_t length = args[1].As<std::int32_t>();
            // Must come before the cast to size_t, which would turn -1 into an enormous size. Zero
            // is allowed and gives an empty array.
            if (length < 0) throw JavaException("java.lang.NegativeArraySizeException: " + std::to_string(length));
            auto array = std::make_shared<JavaArrayInstance>();
            array->componentClass = component->name;
            array->elements.resize(static_cast<std::size_t>(length));
            // A component "java.lang.String" gives the class name "[Ljava.lang.String;".
            std::string arrayClass = "[L" + array->componentClass + ";";
            return JavaObject::Wrap(std::move(arrayClass), std::move(array));
        })
        .Static("getLength", [](const JavaArgs& args) -> JavaValue {
            const JavaArrayInstance* array =
                args.empty() ? nullptr : args[0].As<JavaObject>().Instance<JavaArrayInstance>();
            if (!array) throw JavaException("java.lang.IllegalArgumentException: Argument is not an array");
            return static_cast<std::int32_t>(array->elements.size());
        }));
}

} // namespace Engine
