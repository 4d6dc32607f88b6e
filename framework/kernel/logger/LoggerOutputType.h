#pragma once

#include "framework/kernel/logger/ILoggerOutput.h"

#include "engine/core/TypeInfo.h"

#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace Vantrel::FilteredLogger {

// Names the class of output a configuration writes to and creates instances of it.
// A default-constructed value names no type; such a configuration writes nowhere.
class LoggerOutputType {
public:
    LoggerOutputType() = default;

    template <class T>
    requires std::derived_from<T, ILoggerOutput> && std::default_initializable<T>
    static LoggerOutputType Of() {
        return LoggerOutputType(typeid(T),
                                [] { return std::unique_ptr<ILoggerOutput>(std::make_unique<T>()); });
    }
    // A registered output class, created through the type registry (as configuration names it).
    static LoggerOutputType Of(const Engine::TypeInfo& type) {
        LoggerOutputType result(type.CppType(), nullptr);
        result._reflected = &type;
        return result;
    }

    bool IsValid() const { return _valid; }
    std::unique_ptr<ILoggerOutput> Create() const;

    bool operator==(const LoggerOutputType& other) const {
        return _valid == other._valid && (!_valid || _type == other._type);
    }

private:
    using Factory = std::unique_ptr<ILoggerOutput> (*)();
    LoggerOutputType(std::type_index type, Factory create) : _valid(true), _type(type), _create(create) {}

    bool _valid = false;
    std::type_index _type = typeid(void);
    Factory _create = nullptr;
    const Engine::TypeInfo* _reflected = nullptr;
};

} // namespace Vantrel::FilteredLogger
