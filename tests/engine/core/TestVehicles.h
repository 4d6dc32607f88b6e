#pragma once
// A small class hierarchy for the reflection tests: interfaces, a base at a non-zero offset under
// multiple inheritance, a private serialized field, and types registered from different files.
#include <string>

#include "engine/core/Attribute.h"
#include "engine/core/Reflect.h"
#include "engine/core/ReflectAccess.h"
#include "engine/core/TestGarage.h"

namespace Tests::Reflection {

struct DisplayNameAttribute : Engine::Attribute {
    explicit DisplayNameAttribute(std::string value) : text(std::move(value)) {}
    std::string text;
};

struct RangeAttribute : Engine::Attribute {
    RangeAttribute(float low, float high) : min(low), max(high) {}
    float min;
    float max;
};

// Derives from another attribute class: queries for the base find it.
struct ShortNameAttribute : DisplayNameAttribute {
    using DisplayNameAttribute::DisplayNameAttribute;
};

class IDrivable {
public:
    virtual ~IDrivable() = default;
    virtual float Steer() const = 0;
};

class IRaceable : public IDrivable {
public:
    virtual int Laps() const = 0;
};

class ITunable {
public:
    virtual ~ITunable() = default;
    virtual float Boost() const = 0;
};

class Vehicle {
public:
    virtual ~Vehicle() = default;

    std::string name = "vehicle";
    float mass = 1200.0f;
    const int wheels = 4;
    static int built;
};

// Vehicle is not the first base, so reaching it from a Car moves the pointer.
class Car : public IDrivable, public Vehicle, public ITunable {
    ENGINE_REFLECT_ACCESS(Car);

public:
    Car() { name = "car"; }
    float Steer() const override { return 0.5f; }
    float Boost() const override { return _topSpeed / 100.0f; }
    float TopSpeed() const { return _topSpeed; }
    void SetTopSpeed(float value) { _topSpeed = value; }

    int gears = 5;
    Tuning tuning;

private:
    float _topSpeed = 180.0f;
    int _odometer = 0; // reflected but not stored
};

class SportsCar final : public Car, public IRaceable {
public:
    float Steer() const override { return 0.9f; }
    int Laps() const override { return 3; }

    bool spoiler = true;
};

class Buggy : public Vehicle, public IDrivable {
public:
    float Steer() const override { return 0.2f; }
    float suspension = 0.3f;
};

// Named in lower case: ordinal order puts it after every upper-case name.
class kart : public Vehicle {};

class AbstractTruck : public Vehicle {
public:
    virtual float Load() const = 0;
};

// Registered here, in a header that several test files include: it still registers once.
struct HeaderRegistered {
    int value = 7;
};
ENGINE_REFLECT(HeaderRegistered, "Tests.Reflection.HeaderRegistered", FIELD(value));

} // namespace Tests::Reflection
