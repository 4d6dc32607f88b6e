#pragma once

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Effects::Internal {

// The serialized parameters of one effector. Every kind has the same fields; a kind's named
// parameters live at fixed positions of the five value lists.
class EffectorData {
public:
    EffectorData();
    EffectorData(const EffectorData&) = default;
    EffectorData& operator=(const EffectorData&) = default;
    virtual ~EffectorData() = default;

    // The effector component class this kind creates; the abstract effector for the base.
    virtual const Engine::TypeInfo* InstanceType() const;
    // Copies every field of another entry (deep: curve and lists).
    void InitializeWithData(const EffectorData& other);

    std::string instanceTypeClass = "EffectorData";
    bool overrideAnimationCurve = false;
    float spanStart = 0.0f;
    float spanEnd = 1.0f;
    int heightInStandardLines = 0; // authoring-tool layout
    bool isInitialized = false;    // authoring-tool state
    Engine::AnimationCurve animationCurve;
    std::vector<float> floatValues;
    std::vector<int> intValues;
    std::vector<Engine::Vector3> vectorValues;
    std::vector<std::string> stringValues;
    std::vector<Engine::Ref<Engine::Object>> objectValues;

protected:
    // Writes a parameter, growing its list to reach the position.
    template <class T> static void Put(std::vector<T>& list, size_t index, const T& value) {
        if (list.size() <= index) list.resize(index + 1);
        list[index] = value;
    }
};

} // namespace Vantrel::Effects::Internal
