/*
 * Routes a named message to the components of one scene object: Send moves the strings into a task
 * for the main thread, and Deliver finds the object, collects its receivers and calls them in
 * turn.
 */
#include "engine/device/SceneMessages.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"

#include <utility>
#include <vector>

namespace Engine {

void SceneMessages::Send(std::string objectName, std::string method, std::string text) {
    MainThreadQueue::Instance().Post([objectName = std::move(objectName), method = std::move(method),
                                      text = std::move(text)] { Deliver(objectName, method, text); });
}

bool SceneMessages::Deliver(std::string_view objectName, std::string_view method, const std::string& text) {
    GameObject* object = GameObject::Find(objectName);
    if (object == nullptr) {
        Debug::LogError("Message '" + std::string(method) + "' for an object that does not exist: '" +
                        std::string(objectName) + "'");
        return false;
    }
    // Collected before the first call, so a receiver that changes the object's component list does
    // not disturb the loop over it.
    std::vector<ISceneMessageReceiver*> receivers;
    for (const auto& component : object->components())
        if (!component->IsDestroyed())
            if (auto* receiver = dynamic_cast<ISceneMessageReceiver*>(component.get())) receivers.push_back(receiver);
    bool taken = false;
    for (ISceneMessageReceiver* receiver : receivers) {
        try {
            // The call stands left of ||, so later receivers still get the message after one has
            // taken it.
            taken = receiver->ReceiveMessage(method, text) || taken;
        } catch (const std::exception& e) {
            // A throw counts as taken: the exception is logged without a second error about a
            // missing receiver, and the remaining receivers still run.
            taken = true;
            Debug::LogException(e);
        }
    }
    if (!taken)
        Debug::LogError("No receiver of message '" + std::string(method) + "' on object '" + std::string(objectName) + "'");
    return taken;
}

} // namespace Engine
