#pragma once
// Types for the reflection and JSON object tests, registered in ReflectionTestTypes.cpp under the
// modules "Game" and "Core" so that their qualified names read like stored data.
#include "engine/core/Array.h"
#include "engine/core/ReflectAccess.h"

#include <string>
#include <vector>

namespace A::C {

// Once stored as A.B.Item of the module Game.
struct Item {
    int id = 0;
};

// Once named A.B.Old in Game, and before that A.B.Plain (a marker without a module).
struct Renamed {
    std::string label;
};

} // namespace A::C

namespace A::B {

// A class template of the module Core that kept its name.
template <class T> struct Box { T content{}; };

// Once stored as A.B.Crate, Core (a marker on the template: every instantiation carries it).
template <class T> struct Bin { T content{}; };

template <class T> struct LabelledBox : Box<T> { std::string tag; };

struct Holder {
    Engine::Array<A::C::Renamed> renamedArray; // makes "A.C.Renamed[]" known
    std::vector<A::C::Item> items;
};

} // namespace A::B

namespace Shapes {

class IShape {
public:
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};

class IRounded {
public:
    virtual ~IRounded() = default;
    virtual float Radius() const = 0;
};

class Shape : public IShape {
public:
    int layer = 0;
};

class Polygon : public Shape {};

class Circle final : public Shape, public IRounded {
public:
    int Corners() const override { return 0; }
    float Radius() const override { return radius; }
    float radius = 1.0f;
};

class Square : public Polygon {
public:
    int Corners() const override { return 4; }
    float side = 1.0f;
};

class Triangle final : public Polygon {
public:
    int Corners() const override { return 3; }
};

} // namespace Shapes
