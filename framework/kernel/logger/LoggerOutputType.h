#pragma once

#include "framework/kernel/logger/ILoggerOutput.h"

#include <concepts>
#include <memory>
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
        return LoggerOutputType(&typeid(T),
                                [] { return std::unique_ptr<ILoggerOutput>(std::make_unique<T>()); });
    }

    bool IsValid() const { return _type != nullptr; }
    std::unique_ptr<ILoggerOutput> Create() const { return _create ? _create() : nullptr; }

    bool operator==(const LoggerOutputType& other) const {
        return _type == other._type || (_type && other._type && *_type == *other._type);
    }

private:
    using Factory = std::unique_ptr<ILoggerOutput> (*)();
    LoggerOutputType(const std::type_info* type, Factory create) : _type(type), _create(create) {}

    const std::type_info* _type = nullptr;
    Factory _create = nullptr;
};

} // namespace Vantrel::FilteredLogger
