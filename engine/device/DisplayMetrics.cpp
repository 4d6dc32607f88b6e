/*
 * Answers a chain of Java calls that ends in the screen's pixel density: activity, window manager,
 * display, then a metrics object the caller made and passes in. Only the metrics object carries
 * state; the window manager and display objects are empty and made anew on each call. The density
 * is read when getMetrics runs, so a metrics object keeps those values until it is passed in
 * again.
 */
#include "engine/device/DisplayMetrics.h"

#include "engine/device/JavaObject.h"
#include "engine/device/JavaValue.h"
#include "engine/render/Screen.h"

#include <atomic>
#include <memory>
#include <string>

namespace Engine {

namespace {

class MetricsInstance final : public JavaInstance {
public:
    // Zero until getMetrics fills them. They are atomic because a field may be read on one thread
    // while another fills the object.
    std::atomic<float> xdpi{0.0f};
    std::atomic<float> ydpi{0.0f};
};

class WindowManagerInstance final : public JavaInstance {};
class DisplayInstance final : public JavaInstance {};

} // namespace

float DisplayMetrics::Dpi() {
    // Read once, so the value tested is the value returned: 326 stays 326, while 0 or a negative
    // value gives 96.
    const float dpi = Screen::dpi();
    return dpi > 0.0f ? dpi : DefaultDpi;
}

JavaClassDefinition DisplayMetrics::AddTo(JavaClassDefinition activity) {
    return activity.Method("getWindowManager", [](const JavaObject&, const JavaArgs&) -> JavaValue {
        return JavaObject::Wrap(std::string(WindowManagerClassName), std::make_shared<WindowManagerInstance>());
    });
}

void DisplayMetrics::Register() {
    JavaBridge::Register(JavaClassDefinition(std::string(WindowManagerClassName))
                             .Method("getDefaultDisplay", [](const JavaObject&, const JavaArgs&) -> JavaValue {
                                 return JavaObject::Wrap(std::string(DisplayClassName), std::make_shared<DisplayInstance>());
                             }));
    JavaBridge::Register(JavaClassDefinition(std::string(DisplayClassName))
                             .Method("getMetrics", [](const JavaObject&, const JavaArgs& args) -> JavaValue {
                                 if (args.empty()) throw JavaException("java.lang.NullPointerException");
                                 // An object whose state is not a MetricsInstance gives null here
                                 // and ends in the same exception as a missing argument.
                                 auto* metrics = args[0].As<JavaObject>().Instance<MetricsInstance>();
                                 if (!metrics) throw JavaException("java.lang.NullPointerException");
                                 const float dpi = Dpi();
                                 metrics->xdpi = dpi;
                                 metrics->ydpi = dpi;
                                 // The result travels through the argument, so the call itself
                                 // answers an empty value.
                                 return {};
                             }));
    JavaBridge::Register(JavaClassDefinition(std::string(ClassName))
                             .Constructor([](const JavaArgs&) -> std::shared_ptr<JavaInstance> {
                                 return std::make_shared<MetricsInstance>();
                             })
                             .Field("xdpi", [](const JavaObject& self) -> JavaValue {
                                 auto* metrics = self.Instance<MetricsInstance>();
                                 return metrics ? metrics->xdpi.load() : 0.0f;
                             })
                             .Field("ydpi", [](const JavaObject& self) -> JavaValue {
                                 auto* metrics = self.Instance<MetricsInstance>();
                                 return metrics ? metrics->ydpi.load() : 0.0f;
                             }));
}

} // namespace Engine
