#pragma once
// Base of the typed metadata attached to reflected types and fields: service declarations,
// serialization markers, former names. Queries go by C++ type with dynamic_cast, so an attribute
// class derived from another also answers queries for its base.

namespace Engine {

class Attribute {
public:
    virtual ~Attribute() = default;

protected:
    Attribute() = default;
    Attribute(const Attribute&) = default;
    Attribute& operator=(const Attribute&) = default;
};

} // namespace Engine
