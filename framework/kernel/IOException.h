#pragma once

#include "engine/io/IoResult.h"
#include "framework/kernel/Exception.h"

#include <cstdint>
#include <string>

namespace Vantrel {

// A failed file-system operation: the class of the failure and its HRESULT-style code (0x8007 followed
// by the 16-bit system error number; 0x80131620 for an input/output error without a system number).
class IOException : public Exception {
public:
    static constexpr std::int32_t GenericHResult = static_cast<std::int32_t>(0x80131620u);

    explicit IOException(const std::string& message, std::int32_t hResult = GenericHResult,
                         Engine::IoError error = Engine::IoError::Other)
        : Exception(message), _hResult(hResult), _error(error) {}
    explicit IOException(const Engine::IoResult& result)
        : IOException(result.Message(), result.HResult(), result.Error()) {}

    std::int32_t HResult() const { return _hResult; }
    Engine::IoError Error() const { return _error; }

private:
    std::int32_t _hResult;
    Engine::IoError _error;
};

} // namespace Vantrel
