#pragma once
// Named messages from platform code to scene objects: native code names an object, a method and one
// text argument, from any thread; at the start of the next frame the object is found by name and each
// of its components that receives messages gets it. An unknown object, or a method no component
// takes, is a logged error.
#include <string>
#include <string_view>

namespace Engine {

// A component that takes named messages implements this.
class ISceneMessageReceiver {
public:
    virtual ~ISceneMessageReceiver() = default;
    // Handles `method` with its argument; false when this receiver has no such method.
    virtual bool ReceiveMessage(std::string_view method, const std::string& text) = 0;
};

class SceneMessages {
public:
    // Any thread; delivered on the main thread at the next frame.
    static void Send(std::string objectName, std::string method, std::string text);
    // Main thread: delivers now; false when nothing took the message (the error is logged).
    static bool Deliver(std::string_view objectName, std::string_view method, const std::string& text);
};

} // namespace Engine
