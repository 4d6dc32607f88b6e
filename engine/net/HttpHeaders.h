#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// HTTP header fields in the order they were given; names compare without regard to case.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    // Replaces every field of that name with one field.
    void Set(std::string_view name, std::string_view value);
    // Adds a field, keeping earlier ones of the same name (response headers may repeat).
    void Add(std::string_view name, std::string_view value);
    void Remove(std::string_view name);

    bool Contains(std::string_view name) const;
    // The value of the field; several fields of one name are joined with ", " as HTTP allows.
    std::optional<std::string> Get(std::string_view name) const;

    void Clear() { _fields.clear(); }
    bool Empty() const { return _fields.empty(); }
    std::size_t Size() const { return _fields.size(); }
    std::vector<Field>::const_iterator begin() const { return _fields.begin(); }
    std::vector<Field>::const_iterator end() const { return _fields.end(); }

    static bool NameEquals(std::string_view a, std::string_view b);
    // A field name is an HTTP token; a value holds no CR, LF or NUL, which would end the field early
    // and smuggle in further header lines.
    static bool IsValidName(std::string_view name);
    static bool IsValidValue(std::string_view value);

private:
    std::vector<Field> _fields;
};

} // namespace Engine
