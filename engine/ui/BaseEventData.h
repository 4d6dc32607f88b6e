#pragma once
// What UI event handlers receive: the event system and input module it came through, the selected
// object, and whether a handler used it up (used events stop navigation and further handling).
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace Engine {

class BaseInputModule;
class EventSystem;
class GameObject;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem) : _eventSystem(eventSystem) {}
    virtual ~BaseEventData() = default;

    bool used() const { return _used; }
    void Use() { _used = true; }
    virtual void Reset() { _used = false; }

    EventSystem* eventSystem() const { return _eventSystem; }
    BaseInputModule* currentInputModule() const;
    GameObject* selectedObject() const;
    void SetSelectedObject(GameObject* value);

private:
    EventSystem* _eventSystem;
    bool _used = false;
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// A navigation move (arrow keys, a stick).
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    const Vector2& moveVector() const { return _moveVector; }
    void SetMoveVector(const Vector2& value) { _moveVector = value; }
    MoveDirection moveDir() const { return _moveDir; }
    void SetMoveDir(MoveDirection value) { _moveDir = value; }

private:
    Vector2 _moveVector;
    MoveDirection _moveDir = MoveDirection::None;
};

} // namespace Engine
