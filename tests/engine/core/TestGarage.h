#pragma once
// Records for the JSON tests: a nested struct with lists, maps, an optional value, an enumeration,
// a polymorphic owned object and handles to objects and resources.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ReferenceTraits.h"

namespace Tests::Reflection {

class Vehicle;

enum class Drivetrain { Front = 0, Rear = 1, AllWheel = 4 };

struct Tuning {
    float grip = 1.0f;
    std::vector<float> gearRatios{3.5f, 2.1f};
};

// A handle to another object of the test world, written as {"ref": id}.
template <class T> struct TestRef { T* target = nullptr; };

struct Skin {
    std::string colour = "red";
};

// A handle to a loaded resource, written as {"resource": path}.
template <class T> struct TestAsset { T* resource = nullptr; };

struct Garage {
    Garage();
    Garage(Garage&&) noexcept;
    Garage& operator=(Garage&&) noexcept;
    ~Garage();

    std::string owner = "nobody";
    int slots = 2;
    Drivetrain preferred = Drivetrain::Rear;
    std::vector<Tuning> setups;
    std::map<std::string, int> bestLaps;
    std::map<std::string, std::vector<float>> sectorTimes;
    std::optional<int> sponsorId;
    Tuning current;
    std::unique_ptr<Vehicle> showcase;
    std::vector<std::int16_t> codes;
    TestRef<Vehicle> rival;
    TestAsset<Skin> skin;
};

} // namespace Tests::Reflection

template <class T> struct Engine::ObjectReferenceTraits<Tests::Reflection::TestRef<T>> {
    using Target = T;
    static T* Pointer(const Tests::Reflection::TestRef<T>& handle) { return handle.target; }
    static Tests::Reflection::TestRef<T> FromPointer(T* object) { return {object}; }
};

template <class T> struct Engine::ResourceReferenceTraits<Tests::Reflection::TestAsset<T>> {
    using Target = T;
    static T* Pointer(const Tests::Reflection::TestAsset<T>& handle) { return handle.resource; }
    static Tests::Reflection::TestAsset<T> FromPointer(T* resource) { return {resource}; }
};
