#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace Engine {

// What went wrong with a file-system operation, in the classes the framework's file layer tells apart.
enum class IoError {
    None,
    FileNotFound,
    DirectoryNotFound,
    AccessDenied,
    DiskFull,
    OutOfMemory,
    SharingViolation,
    AlreadyExists,
    ReadOnly, // a read-only location: the streaming-assets folder or a read-only file system
    InvalidPath,
    Other,
};

// The outcome of a file-system operation: success, or the class of the failure with the system's error
// code and a message naming the operation and the path.
class IoResult {
public:
    IoResult() = default;

    static IoResult Failure(IoError error, std::string message, std::error_code code = {});
    // Classifies a system error number (errno) met while doing `operation` on `path`.
    static IoResult FromErrno(int error, std::string_view operation, const std::filesystem::path& path);
    static IoResult FromErrorCode(std::error_code code, std::string_view operation,
                                  const std::filesystem::path& path);

    bool Ok() const { return _error == IoError::None; }
    explicit operator bool() const { return Ok(); }
    IoError Error() const { return _error; }
    std::error_code Code() const { return _code; }
    const std::string& Message() const { return _message; }

    // The failure as a 32-bit HRESULT-style code, 0x8007 followed by the 16-bit Windows error number of
    // the same meaning (0x80070070 for a full disk, 0x80070005 for access denied); 0 on success.
    std::int32_t HResult() const { return _hresult; }

private:
    IoError _error = IoError::None;
    std::error_code _code;
    std::string _message;
    std::int32_t _hresult = 0;
};

} // namespace Engine
