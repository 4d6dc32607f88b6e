#pragma once
// What reading and writing JSON over field tables share: the path of the value being handled
// ("cars[1].wheels.radius") and the warnings about values that were not taken.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class TypeInfo;

class JsonContext {
public:
    virtual ~JsonContext() = default;

    void Warn(std::string_view message);
    // Warns that the value at the current path has the wrong JSON kind for `expected` (may be null).
    void WarnMismatch(const nlohmann::json& value, const TypeInfo* expected);
    std::size_t WarningCount() const { return _warningCount; }
    const std::string& Path() const { return _path; }

    // Extends the path while a member or an item is handled.
    class PathScope {
    public:
        PathScope(JsonContext& context, std::string_view member);
        PathScope(JsonContext& context, std::size_t index);
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;
        ~PathScope() { _context._path.resize(_length); }

    private:
        JsonContext& _context;
        std::size_t _length;
    };

protected:
    // Writes the warning to stderr; the scene loader and tests route it elsewhere.
    virtual void OnWarning(std::string_view message);

private:
    std::string _path;
    std::size_t _warningCount = 0;
};

} // namespace Engine
