#pragma once
// Types for the JSON object writer and reader tests, registered in JsonTestTypes.cpp.
#include "engine/core/Array.h"
#include "engine/core/DateTime.h"
#include "engine/core/IDeserializationCallback.h"
#include "engine/core/ReflectAccess.h"
#include "engine/core/TimeSpan.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/ICustomJsonSerialization.h"
#include "framework/kernel/json/IGenericDataProvider.h"

#include <any>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace JsonTests {

enum class Gear { Park = 0, First = 1, Second = 2 };
// Written by name wherever it appears.
enum class Mood { Calm = 0, Angry = 1 };

struct Plain {
    ENGINE_REFLECT_ACCESS(Plain);

public:
    int a = 1;
    std::string b = "x";

private:
    int c = 3; // private and not stored
};

struct Marked {
    ENGINE_REFLECT_ACCESS(Marked);

public:
    int a = 1;
    std::string b = "x";

private:
    int c = 3; // private, marked to take part
};

struct Hidden {
    int a = 1;
    std::string b = "x"; // marked never to take part
};

struct BaseRecord {
    int base1 = 1;
};

struct DerivedRecord : BaseRecord {
    int own1 = 2;
};

// A record with one field of each kind the writer formats in its own way.
struct Record {
    ENGINE_REFLECT_ACCESS(Record);

public:
    int count = 7;
    std::string name = "car \"one\"";
    float tenth = 0.1f;
    float third = 1.0f / 3.0f;
    float notANumber = std::numeric_limits<float>::quiet_NaN();
    double thirdDouble = 1.0 / 3.0;
    float large = 123456789.0f;
    float small = 0.00001f;
    Gear gear = Gear::Second;
    Gear namedGear = Gear::First; // written by name
    Mood mood = Mood::Angry;
    int aliased = 5; // written as "n"
    bool flag = true;
    bool quotedFlag = true; // written quoted
    char16_t letter = u'A';
    Engine::DateTime when = Engine::MakeDateTime(2024, 3, 1, 12, 30, 45);
    Engine::TimeSpan span = Engine::TimeSpan(Engine::TicksPerSecond * 90061 + 5'000'000);
    Engine::Array<int, 2> grid{2, 3};
    std::vector<int> empty;
    std::map<std::string, int> scores{{"k1", 1}, {"k2", 2}};
    std::map<int, std::string> names{{1, "a"}, {2, "b"}};

private:
    int _secret = 42; // private, stored
    int _marked = 8;  // private, marked to take part
};

class Motor {
public:
    virtual ~Motor() = default;
    virtual int Power() const = 0;
    int weight = 100;
};

class Electric final : public Motor {
public:
    int Power() const override { return cells * 10; }
    int cells = 4;
};

class Petrol final : public Motor {
public:
    int Power() const override { return cylinders * 20; }
    int cylinders = 6;
};

struct Vehicle {
    std::unique_ptr<Motor> motor;
    std::vector<std::unique_ptr<Motor>> spares;
    std::shared_ptr<Motor> shared;
};

struct Link {
    int id = 0;
    std::shared_ptr<Link> next;
};

struct Numbers {
    int a = -1;
    double d = -1;
    float f = -1;
    std::string s = "unset";
    Gear gear = Gear::Park;
    std::optional<int> maybe;
    bool flag = false;
    char16_t letter = u'?';
    std::uint8_t small = 9;
    Engine::DateTime when = Engine::MakeDateTime(2000, 1, 1);
};

struct Aliases {
    int first = 0;  // also read from "second", the other field's alias
    int second = 0; // its own name wins over the alias
    int third = 0;  // aliased "x"
};

struct Collections {
    std::vector<int> list;
    Engine::Array<int> array;
    Engine::Array<int, 2> grid;
    Engine::Array<Engine::Array<int>> jagged;
    std::vector<std::any> untyped;
    std::map<int, std::string> byNumber;
    std::map<std::string, std::vector<int>> lists;
};

// Counts the reader's callback and what the fields held at that moment.
struct Finished : Engine::IDeserializationCallback {
    int value = 0;
    int callbacks = 0;
    int valueSeen = -1;
    void OnDeserialization(const void*) override {
        ++callbacks;
        valueSeen = value;
    }
};

// Written as a tree of its own making.
struct Custom : Vantrel::Serialization::Json::ICustomJsonSerialization {
    std::string text;
    std::shared_ptr<Vantrel::PropertyTree> Serialize() const override {
        auto tree = std::make_shared<Vantrel::PropertyTree>();
        tree->AddProperty("t", text);
        return tree;
    }
    void Deserialize(const std::shared_ptr<Vantrel::PropertyTree>& tree) override {
        if (auto leaf = tree->GetProperty("t")) text = "read:" + leaf->Value();
    }
};

struct Holder {
    std::shared_ptr<Vantrel::PropertyTree> data;
    Custom custom;
};

// Fields marked to live in generic data, on a type that provides none.
struct Unprovided {
    int lead = 1;  // generic data
    int middle = 2;
    int tail = 3; // generic data
};

// Member names that need escaping.
struct OddNames {
    int quoted = 1;   // written as say "hi"
    int slashed = 2;  // written as back\slash
};

// A configuration node keeping its abstract field in generic data.
class Node : public Vantrel::Serialization::Json::IGenericDataProvider {
public:
    int plain = 1;
    std::unique_ptr<Motor> motor; // only in generic data
    int generic = 0;              // marked to live in generic data

    std::shared_ptr<Vantrel::PropertyTree> tree = std::make_shared<Vantrel::PropertyTree>();

    std::shared_ptr<Vantrel::PropertyTree> GenericData() const override { return tree; }
    void MarkDirty() override {}
    void UpdateIfDirty() override {}
    std::shared_ptr<Vantrel::PropertyTree> GetGenericData(std::string_view path) const override {
        return tree->GetPropertyTree(path);
    }
    std::shared_ptr<Vantrel::PropertyTree> GetOrCreateGenericData(std::string_view path) override {
        if (auto found = tree->GetPropertyTree(path)) return found;
        auto created = std::make_shared<Vantrel::PropertyTree>();
        tree->AddPropertyTree(path, created);
        return created;
    }
};

} // namespace JsonTests
